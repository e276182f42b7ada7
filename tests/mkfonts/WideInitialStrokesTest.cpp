// Moving the strokes (nearly) every initial but ㄱ and ㅋ of a set carries
// into the vowels beside them: syllables keep their picture, lone vowels
// get the stroke back.
#include <gtest/gtest.h>

#include "FontDir.h"
#include "GlyphFixture.h"
#include "SharedStrokes.h"
#include "SyllableSlots.h"
#include "Text.h"

namespace {

constexpr int SetOfㅞ = 4;
constexpr int Initialㄸ = 5;

// Every glyph a pattern of its own; every initial of set 4 but ㄱ, ㅋ and ㄸ
// with ㅞ's second stem in column 12, which the fit left them.
HangulGlyphs Glyphs() {
    HangulGlyphs glyphs = PatternGlyphs();
    for (int i = 1; i <= InitialsPerSet; ++i) {
        if (i == 1 || i == 16 || i == Initialㄸ) {
            continue;
        }
        for (int y = 2; y < 14; ++y) {
            SetInk(
                glyphs[static_cast<std::size_t>(InitialGlyphBase + InitialsPerSet * SetOfㅞ + i)],
                12, y, true);
        }
    }
    return glyphs;
}

TEST(WideInitialStrokes, SyllablesKeepTheirPictureAndTheLoneVowelGetsTheStem) {
    HangulGlyphs glyphs = Glyphs();
    const HangulGlyphs before = glyphs;
    EXPECT_EQ(MoveWideInitialStrokesSharedBy(glyphs, InitialsPerSet - 2 - 1), 12);
    for (char32_t c = FirstSyllable; c <= LastSyllable; ++c) {
        const auto jamo = JamoOfSyllable(c);
        const auto slots = SlotsOf(jamo);
        Cell was = ComposeSlots(before, slots);
        if (jamo.initial == Initialㄸ &&
            slots[0] == InitialGlyphBase + InitialsPerSet * SetOfㅞ + Initialㄸ) {
            for (int y = 2; y < 14; ++y) {
                SetInk(was, 12, y, true); // 뛰 gains the stem its ㄸ lacked
            }
        }
        ASSERT_EQ(ComposeSlots(glyphs, slots), was) << static_cast<int>(c);
    }
    const auto loneㅞ = SlotsOf({0, 16, 0})[1];
    EXPECT_TRUE(Ink(glyphs[static_cast<std::size_t>(loneㅞ)], 12, 7));
    // ㄱ's and ㅋ's vowels are other glyphs: theirs are left as they were.
    EXPECT_EQ(glyphs[static_cast<std::size_t>(SlotsOf({1, 16, 0})[1])],
              before[static_cast<std::size_t>(SlotsOf({1, 16, 0})[1])]);
}

// The vertical vowels alone keep each of their long stems.
TEST(HangulFiles, RoundedVowelsAloneKeepTheirStems) {
    const auto set = FontSetWith("HAN_1.FNT");
    const std::pair<char32_t, int> stems[] = {{U'ㅏ', 1}, {U'ㅐ', 2}, {U'ㅔ', 2}, {U'ㅞ', 2},
                                              {U'ㅙ', 2}, {U'ㅟ', 1}, {U'ㅣ', 1}};
    for (const auto& [c, n] : stems) {
        const Cell lone = DrawnCell(*set, c);
        int longStems = 0;
        for (int x = 0; x < CellSize; ++x) {
            int run = 0;
            int longest = 0;
            for (int y = 0; y < CellSize; ++y) {
                run = Ink(lone, x, y) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            longStems += longest >= CellSize / 2 ? 1 : 0;
        }
        EXPECT_GE(longStems, n) << ToUtf8(std::u32string(1, c));
    }
}

} // namespace
