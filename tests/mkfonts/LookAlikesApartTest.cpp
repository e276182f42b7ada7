// Setting apart the syllables the fit leaves nearer a neighbour than the
// source keeps them.
#include <gtest/gtest.h>

#include "CellToolkit.h"
#include "LookAlike.h"
#include "LookAlikesApart.h"
#include "TickFixture.h"

namespace {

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
    const TickStrokes v = VowelStrokes();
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
             const TickStrokes v = VowelStrokes();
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
