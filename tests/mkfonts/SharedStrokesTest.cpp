// Moving the strokes every initial of a set shares into its vowels: no
// syllable with a vowel changes, lone consonants lose the shared stroke.
#include <gtest/gtest.h>

#include "GlyphFixture.h"
#include "SharedStrokes.h"
#include "SyllableSlots.h"

namespace {

// Every glyph a pattern of its own, every initial of set 0 also with a stem
// at column 12, the vowels of ㄱ/ㅋ of set 0 with a shared pixel at (1, 1).
HangulGlyphs Glyphs() {
    HangulGlyphs glyphs{};
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
        glyphs[g][g % 16] = static_cast<std::uint16_t>(0x8000u >> (g * 7 % 11));
    }
    for (int i = 1; i <= InitialsPerSet; ++i) {
        for (int y = 1; y < 14; ++y) {
            SetInk(glyphs[static_cast<std::size_t>(InitialGlyphBase + i)], 12, y, true);
        }
    }
    for (const int v : {1, 2, 3, 4, 5, 6, 7, 8, 21}) {
        SetInk(glyphs[static_cast<std::size_t>(VowelGlyphBase + v)], 1, 1, true);
    }
    // The foot of ㅏ's stem in every final of set 0.
    for (int f = 1; f <= FinalsPerSet; ++f) {
        SetInk(glyphs[static_cast<std::size_t>(FinalGlyphBase + f)], 12, 9, true);
    }
    return glyphs;
}

TEST(SharedStrokes, NoSyllableChangesAndLoneConsonantsLoseTheStem) {
    HangulGlyphs glyphs = Glyphs();
    const HangulGlyphs before = glyphs;
    EXPECT_GE(MoveSharedStrokes(glyphs), 13 + 1);
    for (char32_t c = FirstSyllable; c <= LastSyllable; ++c) {
        const auto slots = SlotsOf(JamoOfSyllable(c));
        ASSERT_EQ(ComposeSlots(glyphs, slots), ComposeSlots(before, slots)) << static_cast<int>(c);
    }
    for (int i = 1; i <= InitialsPerSet; ++i) {
        const Cell& lone = glyphs[static_cast<std::size_t>(SlotsOf({i, 0, 0})[0])];
        EXPECT_FALSE(Ink(lone, 12, 5)) << i;
        // What the vowels beside ㄱ and ㅋ all carried is theirs.
        EXPECT_EQ(Ink(lone, 1, 1), i == 1 || i == 16) << i;
    }
    const Cell& loneA = glyphs[static_cast<std::size_t>(SlotsOf({0, 1, 0})[1])];
    EXPECT_TRUE(Ink(loneA, 12, 5));
    // A lone final, or a consonant with a final and no vowel, is drawn with
    // the finals of set 0: they no longer carry ㅏ's stem.
    for (int f = 1; f <= FinalsPerSet; ++f) {
        EXPECT_FALSE(Ink(glyphs[static_cast<std::size_t>(SlotsOf({0, 0, f})[2])], 12, 9)) << f;
    }
    EXPECT_TRUE(Ink(glyphs[static_cast<std::size_t>(SlotsOf({1, 1, 1})[1])], 12, 9));
}

} // namespace
