/*
 * Every source pixel has its own number, so a target pixel tells which source pixel it was copied
 * from. A view is data, width, height and row stride in pixels; then come the rectangle's x, y,
 * width and height in source pixels, and the zoom. The tests cover whole images, a part, clipping
 * at both sides, and input that must leave the target alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/qt/NearestScale.h"

using qthost::PixelTarget;
using qthost::PixelView;
using qthost::ScaleNearest;

namespace {

// A w x h source whose pixel (x, y) is y * 100 + x + 1.
std::vector<std::uint32_t> Numbered(int w, int h) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The added 1 keeps 0 free to mean "not written". Numbers stay distinct up to a width
            // of 100; pixel (2, 1) is 103.
            p[static_cast<std::size_t>(y * w + x)] = static_cast<std::uint32_t>(y * 100 + x + 1);
        }
    }
    return p;
}

TEST(NearestScale, EveryPixelBecomesASquareBlock) {
    for (const int zoom : {1, 2, 3, 4, 5}) {
        const auto source = Numbered(5, 4);
        std::vector<std::uint32_t> target(static_cast<std::size_t>(5 * zoom * 4 * zoom), 0);
        ScaleNearest(PixelView{source.data(), 5, 4, 5},
                     PixelTarget{target.data(), 5 * zoom, 4 * zoom, 5 * zoom}, 0, 0, 5, 4, zoom);
        for (int ty = 0; ty < 4 * zoom; ++ty) {
            for (int tx = 0; tx < 5 * zoom; ++tx) {
                // Integer division leads back to the source: at zoom 3, target (7, 4) comes from
                // (2, 1) and must be 103.
                ASSERT_EQ(target[static_cast<std::size_t>(ty * 5 * zoom + tx)],
                          static_cast<std::uint32_t>((ty / zoom) * 100 + tx / zoom + 1))
                    << "zoom " << zoom << " at " << tx << "," << ty;
            }
        }
    }
}

TEST(NearestScale, OnlyTheRectangleIsCopied) {
    const auto source = Numbered(6, 6);
    std::vector<std::uint32_t> target(12 * 12, 0);
    ScaleNearest(PixelView{source.data(), 6, 6, 6}, PixelTarget{target.data(), 12, 12, 12}, 2, 1, 2,
                 3, 2);
    for (int ty = 0; ty < 12; ++ty) {
        for (int tx = 0; tx < 12; ++tx) {
            // The rectangle at (2, 1), 2 wide and 3 high, lands at its own place times the zoom: x
            // from 4 up to 8 and y from 2 up to 8, ends excluded.
            const bool inside = tx >= 4 && tx < 8 && ty >= 2 && ty < 8;
            const std::uint32_t want =
                inside ? static_cast<std::uint32_t>((ty / 2) * 100 + tx / 2 + 1) : 0u;
            ASSERT_EQ(target[static_cast<std::size_t>(ty * 12 + tx)], want) << tx << "," << ty;
        }
    }
}

TEST(NearestScale, ClipsToSourceAndTargetWithoutWritingPast) {
    const auto source = Numbered(4, 4);
    // A target smaller than the enlarged source, inside a guarded buffer
    // with a row stride wider than the target.
    constexpr int kStride = 9;
    // Of these 55 values the 7 x 5 target leaves columns 7 and 8, row 5 and the very last value as
    // guards.
    std::vector<std::uint32_t> buffer(static_cast<std::size_t>(kStride * 6 + 1), 0xDEADu);
    // The rectangle overhangs the source on every side, and 4 pixels at zoom 2 need 8 columns
    // where the target has 7, so the last block is cut in half.
    ScaleNearest(PixelView{source.data(), 4, 4, 4}, PixelTarget{buffer.data(), 7, 5, kStride}, -3,
                 -2, 100, 100, 2);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < kStride; ++x) {
            const std::uint32_t got = buffer[static_cast<std::size_t>(y * kStride + x)];
            if (x < 7 && y < 5) {
                EXPECT_EQ(got, static_cast<std::uint32_t>((y / 2) * 100 + x / 2 + 1));
            } else {
                EXPECT_EQ(got, 0xDEADu) << "written outside at " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(buffer.back(), 0xDEADu);
}

TEST(NearestScale, EmptyOrMissingInputsChangeNothing) {
    const auto source = Numbered(3, 3);
    std::vector<std::uint32_t> target(9, 7);
    // Column 3 is just past a source 3 wide. The next two calls have a width of zero and no source
    // data.
    ScaleNearest(PixelView{source.data(), 3, 3, 3}, PixelTarget{target.data(), 3, 3, 3}, 3, 0, 2, 2,
                 1);
    ScaleNearest(PixelView{source.data(), 3, 3, 3}, PixelTarget{target.data(), 3, 3, 3}, 0, 0, 0, 3,
                 1);
    ScaleNearest(PixelView{nullptr, 3, 3, 3}, PixelTarget{target.data(), 3, 3, 3}, 0, 0, 3, 3, 1);
    EXPECT_EQ(target, std::vector<std::uint32_t>(9, 7));
    // A zoom below 1 counts as 1.
    ScaleNearest(PixelView{source.data(), 3, 3, 3}, PixelTarget{target.data(), 3, 3, 3}, 0, 0, 3, 3,
                 0);
    EXPECT_EQ(target, source);
}

} // namespace
