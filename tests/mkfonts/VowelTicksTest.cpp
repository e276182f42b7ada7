// The ticks beside a vowel's stem drawn whole where the fit kept a stub of
// each row they take.
#include <gtest/gtest.h>

#include <vector>

#include "FontDir.h"
#include "GlyphFixture.h"
#include "SyllableSlots.h"
#include "VowelTicks.h"

namespace {

// ㄴ with ㅏ (or ㅑ): the stem on column 12, rows 2-13; ㅏ's tick on tickRow,
// ㅑ's two on rows 5 and 10, each reaching two pixels right.
FitSample Sample(char32_t c, int tickRow) {
    FitSample s;
    s.slots = SlotsOf(JamoOfSyllable(c));
    Line(s.target, 2, 3, 2, 10);
    Line(s.target, 2, 10, 8, 10);
    Line(s.target, 12, 2, 12, 13);
    if (JamoOfSyllable(c).vowel == 3) {
        Line(s.target, 13, 5, 14, 5);
        Line(s.target, 13, 10, 14, 10);
    } else {
        Line(s.target, 13, tickRow, 14, tickRow);
    }
    return s;
}

struct Built {
    std::vector<FitSample> samples;
    HangulGlyphs glyphs{};
    std::size_t vowel = 0;
};

// 나 with its tick on row 7 twice and on row 8 once, and the fit's compromise
// for ㅏ: the stem and one pixel on rows 7 and 8.
Built Compromise() {
    Built b;
    b.samples = {Sample(U'나', 7), Sample(U'나', 7), Sample(U'나', 8)};
    b.vowel = static_cast<std::size_t>(b.samples[0].slots[1]);
    Line(b.glyphs[b.vowel], 12, 2, 12, 13);
    Line(b.glyphs[b.vowel], 13, 7, 13, 8);
    return b;
}

Cell StemWithTick(int row, int length) {
    Cell c{};
    Line(c, 12, 2, 12, 13);
    Line(c, 13, row, 12 + length, row);
    return c;
}

TEST(VowelTicks, TheTickStandsWholeOnItsCommonestRow) {
    auto b = Compromise();
    EXPECT_EQ(DrawWholeVowelTicks(U"ㅏ", 1, b.samples, b.glyphs, {}), 1);
    EXPECT_EQ(b.glyphs[b.vowel], StemWithTick(7, 2));
}

TEST(VowelTicks, ATickIsAtLeastShortestLong) {
    auto b = Compromise();
    DrawWholeVowelTicks(U"ㅏ", 3, b.samples, b.glyphs, {});
    EXPECT_EQ(b.glyphs[b.vowel], StemWithTick(7, 3));
}

TEST(VowelTicks, EachOfTwoTicksStandsOnItsOwnRow) {
    std::vector<FitSample> samples{Sample(U'냐', 0)};
    HangulGlyphs glyphs{};
    const auto vowel = static_cast<std::size_t>(samples[0].slots[1]);
    Line(glyphs[vowel], 12, 2, 12, 13);
    SetInk(glyphs[vowel], 13, 6, true);
    SetInk(glyphs[vowel], 13, 9, true);
    EXPECT_EQ(DrawWholeVowelTicks(U"ㅑ", 1, samples, glyphs, {}), 1);
    Cell expected = StemWithTick(5, 2);
    Line(expected, 13, 10, 14, 10);
    EXPECT_EQ(glyphs[vowel], expected);
}

TEST(VowelTicks, OnlyTheNamedVowelsAndNoForbiddenPixelChange) {
    auto b = Compromise();
    const HangulGlyphs before = b.glyphs;
    EXPECT_EQ(DrawWholeVowelTicks(U"ㅓ", 1, b.samples, b.glyphs, {}), 0);
    EXPECT_EQ(b.glyphs, before);
    std::vector<Cell> forbidden(HangulGlyphCount);
    SetInk(forbidden[b.vowel], 14, 7, true);
    DrawWholeVowelTicks(U"ㅏ", 1, b.samples, b.glyphs, forbidden);
    EXPECT_EQ(b.glyphs[b.vowel], StemWithTick(7, 1));
}

// HAN_1 drew ㅏ and ㅑ, ㅓ and ㅕ as a one-pixel stub of each row their
// ticks take: 난 came within a stroke of 냔, 넌 of 년. Each vowel glyph now
// shows its ticks as runs across its stem, two pixels beyond it for ㅏ and ㅑ
// and three for ㅓ and ㅕ, on as many rows as it has ticks.
TEST(HangulFiles, RoundedTicksStandWhole) {
    const auto set = FontSetWith("HAN_1.FNT");
    struct Case {
        char32_t syllable;
        int ticks;
        int run;
    };
    for (const auto& [syllable, ticks, run] :
         {Case{U'가', 1, 3}, Case{U'난', 1, 3}, Case{U'갹', 2, 3}, Case{U'냔', 2, 3},
          Case{U'너', 1, 4}, Case{U'넌', 1, 4}, Case{U'겨', 2, 4}, Case{U'년', 2, 4}}) {
        const auto slot = static_cast<std::size_t>(SlotsOf(JamoOfSyllable(syllable))[1]);
        const Cell vowel =
            LoadCell(std::span<const BYTE, 32>(set->hangulGlyphs.data() + 32 * slot, 32));
        int rows = 0;
        for (int y = 0; y < CellSize; ++y) {
            rows += LongestRun(vowel, y) >= run ? 1 : 0;
        }
        EXPECT_EQ(rows, ticks) << ToUtf8(std::u32string(1, syllable));
    }
}

} // namespace
