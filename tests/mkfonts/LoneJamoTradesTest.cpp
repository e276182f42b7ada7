// Trading strokes between a lone jamo's glyph and the glyphs it is drawn
// with, so that the jamo alone looks like itself while the syllables keep
// their score.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "FontCatalog.h"
#include "FontDir.h"
#include "GlyphFixture.h"
#include "LoneJamoTrades.h"
#include "Pieces.h"
#include "SyllableSlots.h"

namespace {

// ㄴ and ㄷ before ㅏ, with the end of their bottom bar left to ㅏ's glyph,
// as a fit does when every initial of the set shares it: ㅏ alone shows a
// dot. The samples are the syllables as they compose.
struct Scene {
    HangulGlyphs glyphs{};
    std::array<int, 3> na = SlotsOf(JamoOfSyllable(U'나'));
    std::array<int, 3> da = SlotsOf(JamoOfSyllable(U'다'));
    std::array<int, 3> ni = SlotsOf(JamoOfSyllable(U'니'));
    std::vector<LoneJamo> lone;

    Cell& At(int slot) { return glyphs[static_cast<std::size_t>(slot)]; }

    Scene() {
        Line(At(na[0]), 2, 2, 2, 10); // ㄴ
        Line(At(na[0]), 2, 10, 7, 10);
        Line(At(da[0]), 2, 2, 8, 2); // ㄷ
        Line(At(da[0]), 2, 2, 2, 10);
        Line(At(da[0]), 2, 10, 7, 10);
        Line(At(na[1]), 11, 1, 11, 13); // ㅏ
        Line(At(na[1]), 12, 7, 13, 7);
        Line(At(ni[1]), 11, 1, 11, 13); // ㅣ
        Cell n = At(na[0]);
        Cell d = At(da[0]);
        Line(n, 8, 10, 8, 10);
        Line(d, 8, 10, 8, 10);
        lone = {{na[0], n}, {da[0], d}, {na[1], At(na[1])}, {ni[1], At(ni[1])}};
        SetInk(At(na[1]), 8, 10, true);
    }
};

TEST(LoneJamoTrades, TheStrokeEndGoesBackToTheInitialsAndNoSyllableChanges) {
    Scene s;
    const Cell vowel = s.At(s.na[1]);
    const std::vector<FitSample> samples = {{s.na, ComposeSlots(s.glyphs, s.na)},
                                            {s.da, ComposeSlots(s.glyphs, s.da)}};
    EXPECT_GT(TradeStrokesForLoneJamo(samples, s.lone, {}, s.glyphs, {}), 0);
    for (const auto& sample : samples) {
        EXPECT_EQ(ComposeSlots(s.glyphs, sample.slots), sample.target);
    }
    EXPECT_FALSE(Ink(s.At(s.na[1]), 8, 10));
    EXPECT_TRUE(Ink(s.At(s.na[0]), 8, 10));
    EXPECT_TRUE(Ink(s.At(s.da[0]), 8, 10));
    Cell stemAndBar = vowel;
    SetInk(stemAndBar, 8, 10, false);
    EXPECT_EQ(s.At(s.na[1]), stemAndBar);
}

TEST(LoneJamoTrades, ATradeThatCostsTheSyllablesMoreThanTheJamoGainsIsNotMade) {
    // Here the source's lone ㄴ has no such stroke end, nor has the common 니:
    // ㄴ should not take it, and the common 나 would lose it if ㅏ gave it up.
    // ㄷ may take it: 다 has it anyway.
    Scene s;
    s.lone[0].target = s.At(s.na[0]);
    const std::vector<FitSample> samples = {{s.na, ComposeSlots(s.glyphs, s.na), 50.0},
                                            {s.da, ComposeSlots(s.glyphs, s.da)},
                                            {s.ni, ComposeSlots(s.glyphs, s.ni), 50.0}};
    const HangulGlyphs before = s.glyphs;
    EXPECT_EQ(TradeStrokesForLoneJamo(samples, s.lone, {}, s.glyphs, {}), 0);
    EXPECT_EQ(s.glyphs, before);

    // Where 나 and 니 are as rare as 다, the lone ㅏ is worth a pixel of 나.
    std::vector<FitSample> rare = samples;
    rare[0].weight = 1.0;
    rare[2].weight = 1.0;
    EXPECT_EQ(TradeStrokesForLoneJamo(rare, s.lone, {}, s.glyphs, {}), 1);
    EXPECT_FALSE(Ink(s.At(s.na[1]), 8, 10));
    EXPECT_FALSE(Ink(s.At(s.na[0]), 8, 10));
    EXPECT_TRUE(Ink(s.At(s.da[0]), 8, 10));
    EXPECT_EQ(ComposeSlots(s.glyphs, s.ni), rare[2].target);
}

TEST(LoneJamoTrades, StrayPiecesThatStretchTheShapeAlikeGoTogether) {
    // Two dots left of ㅏ in one column: without either the shape is as wide
    // as before, so neither alone pays for the pixel 나 loses.
    Scene s;
    SetInk(s.At(s.na[1]), 8, 10, false);
    SetInk(s.At(s.na[1]), 6, 4, true);
    SetInk(s.At(s.na[1]), 6, 8, true);
    s.lone[0].target = s.At(s.na[0]);
    s.lone[1].target = s.At(s.da[0]);
    std::vector<FitSample> samples;
    for (const auto& slots : {s.na, s.da, s.ni}) {
        samples.push_back({slots, ComposeSlots(s.glyphs, slots)});
    }
    EXPECT_EQ(TradeStrokesForLoneJamo(samples, s.lone, {}, s.glyphs, {}), 1);
    Cell stemAndBar{};
    Line(stemAndBar, 11, 1, 11, 13);
    Line(stemAndBar, 12, 7, 13, 7);
    EXPECT_EQ(s.At(s.na[1]), stemAndBar);
    EXPECT_EQ(ComposeSlots(s.glyphs, s.ni), samples[2].target);
}

TEST(LoneJamoTrades, AJamosOwnPieceStays) {
    // A foot of ㅏ that 나 and 다 show and 니 and 디 do not is ㅏ's own, though
    // it stands apart from its stem and the lone ㅏ would look better without.
    Scene s;
    const auto di = SlotsOf(JamoOfSyllable(U'디'));
    SetInk(s.At(s.na[1]), 14, 14, true);
    SetInk(s.At(s.na[1]), 8, 10, false);
    std::vector<FitSample> samples;
    for (const auto& slots : {s.na, s.da, s.ni, di}) {
        samples.push_back({slots, ComposeSlots(s.glyphs, slots)});
    }
    const HangulGlyphs before = s.glyphs;
    EXPECT_EQ(TradeStrokesForLoneJamo(samples, s.lone, {}, s.glyphs, {}), 0);
    EXPECT_EQ(s.glyphs, before);
}

TEST(LoneJamoTrades, KeptSyllablesComposeAsTheyDid) {
    // A stray pixel of ㅏ that 나 has and 다 and 타 lack: giving it up pays,
    // and only a 나 that must keep its picture makes ㄴ take it.
    for (const bool keep : {false, true}) {
        Scene s;
        const auto ta = SlotsOf(JamoOfSyllable(U'타'));
        s.At(ta[0]) = s.At(s.da[0]);
        Line(s.At(ta[0]), 2, 6, 7, 6);
        SetInk(s.At(s.na[1]), 5, 0, true);
        Cell daTarget = ComposeSlots(s.glyphs, s.da);
        SetInk(daTarget, 5, 0, false);
        Cell taTarget = ComposeSlots(s.glyphs, ta);
        SetInk(taTarget, 5, 0, false);
        const Cell naPicture = ComposeSlots(s.glyphs, s.na);
        const std::vector<FitSample> samples = {
            {s.na, naPicture}, {s.da, daTarget}, {ta, taTarget}};
        const std::vector<int> kept = keep ? std::vector<int>{0} : std::vector<int>{};
        TradeStrokesForLoneJamo(samples, s.lone, kept, s.glyphs, {});
        EXPECT_FALSE(Ink(s.At(s.na[1]), 5, 0)) << keep;
        EXPECT_EQ(ComposeSlots(s.glyphs, s.da), daTarget) << keep;
        EXPECT_EQ(ComposeSlots(s.glyphs, s.na) == naPicture, keep) << keep;
    }
}

TEST(LoneJamoTrades, AForbiddenPixelIsNeverInked) {
    Scene s;
    const std::vector<FitSample> samples = {{s.na, ComposeSlots(s.glyphs, s.na)},
                                            {s.da, ComposeSlots(s.glyphs, s.da)}};
    std::vector<Cell> forbidden(HangulGlyphCount);
    SetInk(forbidden[static_cast<std::size_t>(s.na[0])], 8, 10, true);
    TradeStrokesForLoneJamo(samples, s.lone, {}, s.glyphs, {}, forbidden);
    EXPECT_FALSE(Ink(s.At(s.na[0]), 8, 10));
    EXPECT_EQ(ComposeSlots(s.glyphs, s.da), samples[1].target);
}

// A simple vowel typed alone is one stroke, or strokes that touch: a piece
// apart is a stroke of the initials it is drawn with. The faces whose fit
// still leaves one are named with the vowels concerned.
TEST(HangulFiles, SimpleLoneVowelsAreOnePiece) {
    struct Known {
        std::string_view file;
        std::u32string_view vowels;
    };
    constexpr Known StillStray[] = {{"HANGUL.FNT", U"ㅗㅡ"}, {"HANHWP.FNT", U"ㅗ"}};
    for (const auto& face : catalog::HangulFaces) {
        const auto set = FontSetWith(std::string(face.file));
        for (const char32_t v : std::u32string_view(U"ㅏㅑㅓㅕㅗㅛㅜㅠㅡㅣ")) {
            bool known = false;
            for (const auto& k : StillStray) {
                known = known || (k.file == face.file && k.vowels.find(v) != k.vowels.npos);
            }
            if (!known) {
                EXPECT_EQ(PiecesOf(DrawnCell(*set, v), Touching::EdgesOrCorners).size(), 1u)
                    << face.file << " " << ToUtf8(std::u32string(1, v));
            }
        }
    }
}

} // namespace
