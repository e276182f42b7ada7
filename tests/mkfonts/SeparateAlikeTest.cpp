// Setting apart syllables that compose to one picture.
#include <gtest/gtest.h>

#include "GlyphFixture.h"
#include "JamoFit.h"

namespace {

// Two syllables with the same vowel and initials drawn alike.
constexpr std::array<int, 3> Earlier{1, 153, 0};
constexpr std::array<int, 3> Later{2, 153, 0};

struct Alike {
    HangulGlyphs glyphs{};
    std::vector<FitSample> samples;
};

Alike TwoAlike() {
    Alike a;
    for (int y = 2; y <= 8; ++y) {
        a.glyphs[1][static_cast<std::size_t>(y)] = 0x7E00; // a box left of the stem
    }
    a.glyphs[2] = a.glyphs[1];
    for (int y = 0; y < CellSize; ++y) {
        a.glyphs[153][static_cast<std::size_t>(y)] = 0x001C; // the vowel's stem
    }
    for (const auto& slots : {Earlier, Later}) {
        a.samples.push_back({slots, ComposeSlots(a.glyphs, slots), 1.0});
    }
    return a;
}

TEST(SeparateAlike, TheLaterSyllableChangesAGlyphTheOtherLacks) {
    auto a = TwoAlike();
    const std::array<std::array<int, 3>, 2> keepApart{Earlier, Later};
    SlotMask free;
    free.set();
    EXPECT_EQ(SeparateAlike(a.samples, keepApart, free, a.glyphs), 0);
    EXPECT_NE(ComposeSlots(a.glyphs, Earlier), ComposeSlots(a.glyphs, Later));
    EXPECT_EQ(a.glyphs[1], TwoAlike().glyphs[1]);
    EXPECT_EQ(a.glyphs[153], TwoAlike().glyphs[153]);
}

TEST(SeparateAlike, WhereTheLaterOnesGlyphIsHeldTheEarlierOneChanges) {
    // The glyph that tells the later syllable apart was pinned: without
    // another way the two would stay alike.
    auto a = TwoAlike();
    const std::array<std::array<int, 3>, 2> keepApart{Earlier, Later};
    SlotMask free;
    free.set();
    free.reset(2);
    EXPECT_EQ(SeparateAlike(a.samples, keepApart, free, a.glyphs), 0);
    EXPECT_NE(ComposeSlots(a.glyphs, Earlier), ComposeSlots(a.glyphs, Later));
    EXPECT_EQ(a.glyphs[2], TwoAlike().glyphs[2]);
    EXPECT_EQ(a.glyphs[153], TwoAlike().glyphs[153]);
}

} // namespace
