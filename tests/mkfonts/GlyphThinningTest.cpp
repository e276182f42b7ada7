// Thinning the fitted glyphs: a two-pixel stroke of an initial or a final
// keeps the side its syllables' cores show; the vowels keep theirs. And the
// face it serves weighs what its source weighs on a screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "FontCatalog.h"
#include "FontDir.h"
#include "GlyphThinning.h"
#include "Report.h"

namespace {

// A stem two pixels wide, columns x and x + 1, rows 2-12.
Cell WideStem(int x) {
    Cell c{};
    for (int y = 2; y <= 12; ++y) {
        SetInk(c, x, y, true);
        SetInk(c, x + 1, y, true);
    }
    return c;
}

Cell operator&(const Cell& a, const Cell& b) {
    Cell c{};
    for (int y = 0; y < CellSize; ++y) {
        c[y] = static_cast<std::uint16_t>(a[y] & b[y]);
    }
    return c;
}

Cell Column(int x) {
    Cell c{};
    for (int y = 2; y <= 12; ++y) {
        SetInk(c, x, y, true);
    }
    return c;
}

TEST(GlyphThinning, AnInitialKeepsTheSideItsSyllablesCoresShow) {
    constexpr int initial = 5;
    constexpr int vowel = 170;
    HangulGlyphs glyphs{};
    glyphs[initial] = WideStem(3);
    glyphs[vowel] = WideStem(11);
    // Two of the three syllables show the stem's right side dark.
    const std::vector<FitSample> samples(3, FitSample{{initial, vowel, 0}, {}, 1.0});
    const std::vector<Cell> cores{Column(4) | Column(11), Column(4) | Column(12), Column(3)};
    SlotMask all;
    all.set();
    ThinGlyphs(samples, cores, all, glyphs);
    // The right side whole; of the left at most a pixel at an end.
    EXPECT_EQ(InkCount(glyphs[initial]),
              InkCount(Column(4)) + InkCount(glyphs[initial] & Column(3)));
    EXPECT_EQ(glyphs[initial] & Column(4), Column(4));
    EXPECT_LE(InkCount(glyphs[initial] & Column(3)), 1);
    EXPECT_EQ(glyphs[vowel], WideStem(11)); // vowels keep both sides
}

TEST(GlyphThinning, OnlyFreeGlyphsAndStrokesMostCoresLackChange) {
    constexpr int initial = 5;
    constexpr int final = 300;
    HangulGlyphs glyphs{};
    glyphs[initial] = WideStem(3);
    glyphs[final] = WideStem(6);
    // Every core shows both sides of the final's stem: it stays whole.
    const std::vector<FitSample> samples(2, FitSample{{initial, 0, final}, {}, 1.0});
    const std::vector<Cell> cores(2, WideStem(6));
    SlotMask fixed;
    fixed.set();
    fixed.reset(initial);
    ThinGlyphs(samples, cores, fixed, glyphs);
    EXPECT_EQ(glyphs[initial], WideStem(3));
    EXPECT_EQ(glyphs[final], WideStem(6));
}

TEST(GlyphThinning, TheGothicFaceWeighsWhatUnDotumWeighsOnAScreen) {
    // Cut at a grey level, UnDotum drew its strokes two pixels wide: a third
    // more ink than a screen's own rendering of it.
    for (const auto& r : ReportFaces(FontDir())) {
        if (r.file == "HANGODIC.FNT") {
            EXPECT_LT(r.ink, 1.10 * r.screenInk);
            EXPECT_GT(r.ink, 0.90 * r.screenInk);
        }
    }
}

} // namespace
