// Keeping the strokes that tell two jamo of a set apart.
#include <gtest/gtest.h>

#include "GlyphFixture.h"
#include "JamoApart.h"
#include "LookAlike.h"

namespace {

// ㅔ and ㅖ of the vowel set of the initials other than ㄱ and ㅋ without a
// final, beside ㄴ, ㄷ and ㅁ of their initial set.
constexpr int E = VowelGlyphBase + VowelsPerSet + 6;
constexpr int Ye = VowelGlyphBase + VowelsPerSet + 8;
constexpr std::array<int, 3> Initials{3, 4, 7};

struct Vowels {
    Cell stems{};
    Cell upperTick{}; // the tick ㅔ and ㅖ share
    Cell lowerTick{}; // ㅖ's own
};

Vowels Strokes() {
    Vowels v;
    Line(v.stems, 11, 1, 11, 14);
    Line(v.stems, 14, 1, 14, 14);
    Line(v.upperTick, 6, 5, 10, 5);
    Line(v.lowerTick, 6, 9, 10, 9);
    return v;
}

struct Build {
    HangulGlyphs glyphs{};
    std::vector<FitSample> samples;
};

// The source draws ㅖ with both ticks; the face's ㅖ has kept one pixel of
// its own tick, and ㅔ the rest of it, as much as ㅔ's syllables allow.
Build OnePixelApart() {
    const Vowels v = Strokes();
    Build b;
    for (std::size_t k = 0; k < Initials.size(); ++k) {
        Line(b.glyphs[static_cast<std::size_t>(Initials[k])], 1, 1 + 5 * static_cast<int>(k), 4,
             3 + 5 * static_cast<int>(k));
    }
    Cell lowerEnd{};
    Line(lowerEnd, 10, 9, 10, 9);
    b.glyphs[E] = v.stems | v.upperTick;
    b.glyphs[Ye] = v.stems | v.upperTick | lowerEnd;
    for (const int initial : Initials) {
        const Cell& i = b.glyphs[static_cast<std::size_t>(initial)];
        b.samples.push_back({{initial, E, 0}, i | v.stems | v.upperTick, 1.0});
        b.samples.push_back({{initial, Ye, 0}, i | v.stems | v.upperTick | v.lowerTick, 1.0});
    }
    return b;
}

int NearestPair(const Build& b) {
    int nearest = 1 << 20;
    for (const int initial : Initials) {
        nearest = std::min(nearest, BlurredDistance(ComposeSlots(b.glyphs, {initial, E, 0}),
                                                    ComposeSlots(b.glyphs, {initial, Ye, 0})));
    }
    return nearest;
}

SlotMask AllFree() {
    SlotMask free;
    free.set();
    return free;
}

TEST(KeepJamoApart, TheGlyphThatLostItsStrokeTakesBackTheSourcesPixels) {
    auto b = OnePixelApart();
    ASSERT_LE(NearestPair(b), LookAlikeReach.front());
    EXPECT_GT(KeepJamoApart(b.samples, AllFree(), b.glyphs, {}), 0);
    EXPECT_GT(NearestPair(b), LookAlikeReach.back());
    const Vowels v = Strokes();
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
    const Vowels v = Strokes();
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
    forbidden[Ye] = Strokes().lowerTick;
    const auto before = b.glyphs;
    KeepJamoApart(b.samples, AllFree(), b.glyphs, {}, forbidden);
    EXPECT_EQ(b.glyphs[Ye], before[Ye]);
}

} // namespace
