// Setting apart the syllables the fit leaves nearer a neighbour than the
// source keeps them.
#include <gtest/gtest.h>

#include "CellToolkit.h"
#include "GlyphFixture.h"
#include "LookAlike.h"
#include "LookAlikesApart.h"

namespace {

// ㅔ and ㅖ of one vowel set beside ㄴ, ㄷ and ㅁ of their initial set.
constexpr int E = VowelGlyphBase + VowelsPerSet + 6;
constexpr int Ye = VowelGlyphBase + VowelsPerSet + 8;
constexpr std::array<int, 3> Initials{3, 4, 7};

struct Strokes {
    Cell stems{};
    Cell upperTick{}; // the tick ㅔ and ㅖ share
    Cell lowerTick{}; // ㅖ's own
};

Strokes VowelStrokes() {
    Strokes v;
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

// The source draws ㅖ with both ticks; the face's ㅖ kept one pixel of its
// own tick, a pixel from ㅔ in every syllable.
Build OnePixelApart() {
    const Strokes v = VowelStrokes();
    Build b;
    for (std::size_t k = 0; k < Initials.size(); ++k) {
        const int top = 1 + 5 * static_cast<int>(k);
        Line(b.glyphs[static_cast<std::size_t>(Initials[k])], 1, top, 4, top + 2);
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

int SetApart(Build& b, const SlotMask& free, std::span<const Cell> forbidden = {}) {
    return SetLookAlikesApart(b.samples, b.samples.size(), free, b.glyphs, {}, forbidden, 0.5);
}

TEST(SetLookAlikesApart, TheGlyphThatLostItsStrokeTakesBackTheSourcesPixels) {
    auto b = OnePixelApart();
    ASSERT_LE(NearestPair(b), LookAlikeReach.front());
    EXPECT_GT(SetApart(b, AllFree()), 0);
    EXPECT_GT(NearestPair(b), LookAlikeReach.back());
    // Only ㅖ changed, and only toward the source's pictures of its syllables.
    const auto before = OnePixelApart().glyphs;
    for (std::size_t g = 0; g < before.size(); ++g) {
        if (g != Ye) {
            EXPECT_EQ(b.glyphs[g], before[g]) << g;
        }
    }
    const Strokes v = VowelStrokes();
    EXPECT_EQ(Without(b.glyphs[Ye], v.stems | v.upperTick | v.lowerTick), Cell{});
}

TEST(SetLookAlikesApart, LeavesWhatItMayNotChange) {
    struct Case {
        const char* what;
        void (*hold)(Build&, SlotMask&, std::vector<Cell>&);
    };
    const Case cases[] = {
        // Every pair the source draws as near as the face: no stroke to restore.
        {"near in the source too",
         [](Build& b, SlotMask&, std::vector<Cell>&) {
             for (auto& s : b.samples) {
                 s.target = ComposeSlots(b.glyphs, s.slots);
             }
         }},
        // ㅖ pinned, and ㅔ's syllables already their source's pictures.
        {"the glyph that differs is held",
         [](Build&, SlotMask& free, std::vector<Cell>&) { free.reset(Ye); }},
        {"the pixels are forbidden",
         [](Build&, SlotMask&, std::vector<Cell>& forbidden) {
             forbidden[Ye] = VowelStrokes().lowerTick;
         }},
        // A syllable of everyday prose drawn with ㅖ would change.
        {"a common syllable would change",
         [](Build& b, SlotMask&, std::vector<Cell>&) {
             const Strokes v = VowelStrokes();
             Cell i{};
             Line(i, 1, 12, 3, 14);
             constexpr int Other = 5;
             b.glyphs[Other] = i;
             b.samples.push_back({{Other, Ye, 0}, i | v.stems | v.upperTick, 1.65});
         }},
    };
    for (const auto& c : cases) {
        auto b = OnePixelApart();
        SlotMask free = AllFree();
        std::vector<Cell> forbidden(HangulGlyphCount);
        c.hold(b, free, forbidden);
        const auto before = b.glyphs;
        EXPECT_EQ(SetApart(b, free, forbidden), 0) << c.what;
        EXPECT_EQ(b.glyphs, before) << c.what;
    }
}

} // namespace
