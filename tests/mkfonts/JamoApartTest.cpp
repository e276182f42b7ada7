// Keeping the strokes that tell two jamo of a set apart.
#include <gtest/gtest.h>

#include "JamoApart.h"
#include "LookAlike.h"
#include "Pieces.h"
#include "TickFixture.h"

namespace {

TEST(KeepJamoApart, TheGlyphThatLostItsStrokeTakesBackTheSourcesPixels) {
    auto b = OnePixelApart();
    ASSERT_LE(NearestPair(b), LookAlikeReach.front());
    EXPECT_GT(KeepJamoApart(b.samples, AllFree(), b.glyphs, {}), 0);
    EXPECT_GT(NearestPair(b), LookAlikeReach.back());
    const TickStrokes v = VowelStrokes();
    // Only the source's own tick came in; ㅔ and the initials kept theirs.
    EXPECT_EQ(b.glyphs[Ye], v.stems | v.upperTick | v.lowerTick);
    EXPECT_EQ(b.glyphs[E], OnePixelApart().glyphs[E]);
    for (const int initial : Initials) {
        EXPECT_EQ(b.glyphs[static_cast<std::size_t>(initial)],
                  OnePixelApart().glyphs[static_cast<std::size_t>(initial)]);
    }
}

TEST(KeepJamoApart, WhereTheLackingGlyphIsHeldTheOtherGivesUpItsPixels) {
    // ㅖ may not change; ㅔ has drawn ㅖ's tick but for one pixel.
    auto b = OnePixelApart();
    const TickStrokes v = VowelStrokes();
    b.glyphs[Ye] = v.stems | v.upperTick | v.lowerTick;
    Cell most{};
    Line(most, 6, 9, 9, 9);
    b.glyphs[E] = v.stems | v.upperTick | most;
    SlotMask free = AllFree();
    free.reset(Ye);
    EXPECT_GT(KeepJamoApart(b.samples, free, b.glyphs, {}), 0);
    EXPECT_EQ(b.glyphs[Ye], v.stems | v.upperTick | v.lowerTick);
    EXPECT_EQ(b.glyphs[E], v.stems | v.upperTick);
}

TEST(KeepJamoApart, PairsTheSourceDrawsAsNearStayAsTheyAre) {
    // The source's own ㅔ and ㅖ a pixel apart: there is no stroke to keep.
    auto b = OnePixelApart();
    for (auto& s : b.samples) {
        s.target = ComposeSlots(b.glyphs, s.slots);
    }
    const auto before = b.glyphs;
    EXPECT_EQ(KeepJamoApart(b.samples, AllFree(), b.glyphs, {}), 0);
    EXPECT_EQ(b.glyphs, before);
}

TEST(KeepJamoApart, NoGlyphInksItsForbiddenPixels) {
    auto b = OnePixelApart();
    std::vector<Cell> forbidden(HangulGlyphCount);
    forbidden[Ye] = VowelStrokes().lowerTick;
    const auto before = b.glyphs;
    KeepJamoApart(b.samples, AllFree(), b.glyphs, {}, forbidden);
    EXPECT_EQ(b.glyphs[Ye], before[Ye]);
}

TEST(KeepJamoApart, TheSyllablesWeighedMoreCanKeepTheirPictures) {
    auto b = OnePixelApart();
    b.samples[1].weight = 4.0; // ㄴ with ㅖ, as everyday prose weighs
    const Cell before = ComposeSlots(b.glyphs, b.samples[1].slots);
    JamoApartOptions options;
    options.keepWeighty = true;
    KeepJamoApart(b.samples, AllFree(), b.glyphs, {}, {}, {}, options);
    EXPECT_EQ(ComposeSlots(b.glyphs, b.samples[1].slots), before);
}

TEST(KeepJamoApart, AJamoTypedAloneGetsNoPieceApart) {
    // ㅖ's own tick stands a pixel off its stem in the source: taken alone
    // it would be a stroke apart from the rest of lone ㅖ. ㅔ's syllables
    // differ from ㅖ's by a dot of ㅔ's own.
    auto b = OnePixelApart();
    const TickStrokes v = VowelStrokes();
    Cell offTheStem{};
    Line(offTheStem, 5, 9, 9, 9);
    Cell dot{};
    Line(dot, 12, 14, 12, 14);
    b.glyphs[Ye] = v.stems | v.upperTick;
    b.glyphs[E] = v.stems | v.upperTick | dot;
    for (auto& s : b.samples) {
        s.target = b.glyphs[static_cast<std::size_t>(s.slots[0])] |
                   (s.slots[1] == Ye ? v.stems | v.upperTick | offTheStem : b.glyphs[E]);
    }
    const auto pieces = [](const Cell& c) { return PiecesOf(c, Touching::EdgesOrCorners).size(); };
    const auto free = b;
    auto freeGlyphs = free.glyphs;
    KeepJamoApart(free.samples, AllFree(), freeGlyphs, {});
    ASSERT_GT(pieces(freeGlyphs[Ye]), pieces(b.glyphs[Ye])) << "the fixture no longer tries it";
    SlotMask lone;
    lone.set(Ye);
    KeepJamoApart(b.samples, AllFree(), b.glyphs, {}, {}, lone);
    EXPECT_EQ(pieces(b.glyphs[Ye]), pieces(v.stems | v.upperTick));
}

// ㅜ and ㅡ before a final: the source sets ㅜ's bar a row higher, and the
// face's initials, which ㅜ and ㅡ share, hold the bar on both rows.
constexpr int U = VowelGlyphBase + 3 * VowelsPerSet + 14;
constexpr int Eu = VowelGlyphBase + 3 * VowelsPerSet + 19;
constexpr int Nieun = FinalGlyphBase + 3 * FinalsPerSet + 4;
constexpr std::array<int, 3> InitialsOverBars{6 * InitialsPerSet + 3, 6 * InitialsPerSet + 4,
                                              6 * InitialsPerSet + 7};

Build BarsInTheInitials() {
    Build b;
    Cell stem{};
    Line(stem, 8, 8, 8, 9);
    Cell upperBar{};
    Line(upperBar, 2, 6, 13, 6);
    Cell lowerBar{};
    Line(lowerBar, 2, 7, 13, 7);
    Line(b.glyphs[Nieun], 3, 11, 3, 13);
    Line(b.glyphs[Nieun], 3, 13, 12, 13);
    b.glyphs[U] = stem;
    for (std::size_t k = 0; k < InitialsOverBars.size(); ++k) {
        Cell own{};
        Line(own, 1 + 4 * static_cast<int>(k), 1, 3 + 4 * static_cast<int>(k), 3);
        b.glyphs[static_cast<std::size_t>(InitialsOverBars[k])] = own | upperBar | lowerBar;
        const Cell& final = b.glyphs[Nieun];
        Cell uStem{};
        Line(uStem, 8, 7, 8, 9);
        b.samples.push_back({{InitialsOverBars[k], U, Nieun}, own | upperBar | uStem | final, 1.0});
        b.samples.push_back({{InitialsOverBars[k], Eu, Nieun}, own | lowerBar | final, 1.0});
    }
    return b;
}

TEST(KeepJamoApart, AGlyphBothShareHandsOverTheStrokeThatStandsApart) {
    auto b = BarsInTheInitials();
    const auto nearest = [&] {
        int n = 1 << 20;
        for (const int initial : InitialsOverBars) {
            n = std::min(n, BlurredDistance(ComposeSlots(b.glyphs, {initial, U, Nieun}),
                                            ComposeSlots(b.glyphs, {initial, Eu, Nieun})));
        }
        return n;
    };
    ASSERT_LE(nearest(), LookAlikeReach[1]);
    std::vector<double> before;
    for (const auto& s : b.samples) {
        before.push_back(InkAgreement(ComposeSlots(b.glyphs, s.slots), s.target));
    }
    EXPECT_GT(KeepJamoApart(b.samples, AllFree(), b.glyphs, {}), 0);
    EXPECT_GT(nearest(), LookAlikeReach.back());
    for (std::size_t k = 0; k < b.samples.size(); ++k) {
        EXPECT_GE(InkAgreement(ComposeSlots(b.glyphs, b.samples[k].slots), b.samples[k].target),
                  before[k]);
    }
    for (const int initial : InitialsOverBars) {
        EXPECT_LT(InkCount(b.glyphs[static_cast<std::size_t>(initial)]),
                  InkCount(BarsInTheInitials().glyphs[static_cast<std::size_t>(initial)]));
    }
}

} // namespace
