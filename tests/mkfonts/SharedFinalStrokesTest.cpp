// Moving the strokes (nearly) every final of a set carries into the vowels
// drawn with it: syllables keep their picture, lone finals lose the stroke.
#include <gtest/gtest.h>

#include "FontDir.h"
#include "GlyphFixture.h"
#include "SharedStrokes.h"
#include "SyllableSlots.h"
#include "Text.h"

namespace {

std::size_t FinalSlot(int set, int final) {
    return static_cast<std::size_t>(FinalGlyphBase + FinalsPerSet * set + final);
}

// Every glyph a pattern of its own; every final of set 0 with the foot of a
// stem in column 12, rows 1-8, but ㄴ (4), which lacks row 1.
HangulGlyphs Glyphs() {
    HangulGlyphs glyphs = PatternGlyphs();
    for (int f = 1; f <= FinalsPerSet; ++f) {
        for (int y = f == 4 ? 2 : 1; y <= 8; ++y) {
            SetInk(glyphs[FinalSlot(0, f)], 12, y, true);
        }
    }
    return glyphs;
}

TEST(SharedFinalStrokes, SyllablesKeepTheirPictureAndLoneFinalsLoseTheStem) {
    HangulGlyphs glyphs = Glyphs();
    const HangulGlyphs before = glyphs;
    EXPECT_EQ(MoveFinalStrokesSharedBy(glyphs, FinalsPerSet - 3), 8);
    for (char32_t c = FirstSyllable; c <= LastSyllable; ++c) {
        const auto jamo = JamoOfSyllable(c);
        const auto slots = SlotsOf(jamo);
        const Cell now = ComposeSlots(glyphs, slots);
        Cell was = ComposeSlots(before, slots);
        if (jamo.final == 4 && slots[2] == static_cast<int>(FinalSlot(0, 4))) {
            SetInk(was, 12, 1, true); // the one pixel the final lacked
        }
        ASSERT_EQ(now, was) << static_cast<int>(c);
    }
    for (int f = 1; f <= FinalsPerSet; ++f) {
        EXPECT_FALSE(Ink(glyphs[FinalSlot(0, f)], 12, 5)) << f;
    }
}

// A lone final sits in the lower half of the cell; ink above it is a vowel's.
TEST(HangulFiles, RoundedLoneFinalsCarryNoStemAboveThem) {
    const auto set = FontSetWith("HAN_1.FNT");
    for (const char32_t c : std::u32string_view(U"ㄳㄵㄶㄺㄻㄼㄽㄾㄿㅀㅄ")) {
        const Cell lone = DrawnCell(*set, c);
        for (int y = 0; y < CellSize / 2; ++y) {
            EXPECT_EQ(lone[static_cast<std::size_t>(y)], 0)
                << ToUtf8(std::u32string(1, c)) << " row " << y;
        }
    }
}

} // namespace
