/*
 * Checks the record of which client pixels await painting and whether their background must be
 * erased first. Areas enter and leave through Add, Remove and Resize, or by writing the bytes of
 * Row and then calling Rescan, which brings Bounds back in step. After each change Bounds must be
 * the tightest box around the invalid pixels, and a region with none left has no pending erase.
 * MaskBounds and FirstNonZero, the searches over raw mask bytes, are tested on their own. The last
 * test drives the region at random beside a plain grid.
 */
#include "platform/detail/UpdateRegion.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using platform_detail::FirstNonZero;
using platform_detail::MaskBounds;
using platform_detail::UpdateRegion;

namespace {

// Compares the sides exactly, so two empty rectangles with different corners count as different.
// Empty bounds must therefore be all zeros.
bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Asks Contains for each pixel instead of reading Mask, which may be empty even when pixels are
// invalid.
int CountInvalid(const UpdateRegion& region) {
    int n = 0;
    for (int y = 0; y < region.Height(); ++y) {
        for (int x = 0; x < region.Width(); ++x) {
            n += region.Contains(x, y) ? 1 : 0;
        }
    }
    return n;
}

} // namespace

TEST(UpdateRegion, StartsEmptyWithoutErase) {
    const UpdateRegion region(10, 8);
    EXPECT_TRUE(region.Empty());
    EXPECT_FALSE(region.ErasePending());
    EXPECT_EQ(CountInvalid(region), 0);
    EXPECT_TRUE(region.Mask().empty()); // no per-pixel map while empty
}

TEST(UpdateRegion, AddKeepsToTheClientAndRemembersErase) {
    UpdateRegion region(10, 8);
    region.Add(RECT{-5, 6, 3, 20}, false);
    EXPECT_TRUE(SameRect(region.Bounds(), RECT{0, 6, 3, 8}));
    // Clipped to 10 x 8, the rectangle keeps columns 0 to 2 of rows 6 and 7: 3 * 2 = 6.
    EXPECT_EQ(CountInvalid(region), 6);
    EXPECT_FALSE(region.ErasePending());
    region.Add(RECT{8, 0, 9, 1}, true);
    // Bounds is one box around both parts and so takes in many pixels that are still valid.
    EXPECT_TRUE(SameRect(region.Bounds(), RECT{0, 0, 9, 8}));
    EXPECT_TRUE(region.ErasePending());
    // Wholly outside: nothing, and no erase either.
    UpdateRegion other(4, 4);
    // Right and bottom sides are exclusive, so column 4 is the first one outside a client 4 wide.
    other.Add(RECT{4, 0, 9, 4}, true);
    EXPECT_TRUE(other.Empty());
    EXPECT_FALSE(other.ErasePending());
}

TEST(UpdateRegion, RemoveShrinksTheBoundsToWhatIsLeft) {
    UpdateRegion region(10, 8);
    region.Add(RECT{0, 0, 2, 2}, true);
    region.Add(RECT{6, 5, 8, 7}, false);
    const RECT first{0, 0, 2, 2};
    region.Remove(&first);
    EXPECT_TRUE(SameRect(region.Bounds(), RECT{6, 5, 8, 7}));
    EXPECT_TRUE(region.ErasePending()); // something is left to paint
    EXPECT_FALSE(region.Contains(1, 1));
    EXPECT_TRUE(region.Contains(7, 6));
    const RECT half{0, 0, 7, 8};
    // Takes the columns below 7, which leaves column 7 of rows 5 and 6.
    region.Remove(&half);
    EXPECT_TRUE(SameRect(region.Bounds(), RECT{7, 5, 8, 7}));
    const RECT rest{7, 5, 8, 7};
    region.Remove(&rest);
    EXPECT_TRUE(region.Empty());
    // The erase request goes with the last invalid pixel; the earlier removals kept it.
    EXPECT_FALSE(region.ErasePending());
}

TEST(UpdateRegion, RemoveEverything) {
    UpdateRegion region(6, 6);
    region.Add(RECT{1, 1, 5, 5}, true);
    // A null rectangle stands for the whole client.
    region.Remove(nullptr);
    EXPECT_TRUE(region.Empty());
    EXPECT_FALSE(region.ErasePending());
    EXPECT_EQ(CountInvalid(region), 0);
}

TEST(UpdateRegion, GrowingKeepsTheRegionAndInvalidatesWhatIsUncovered) {
    UpdateRegion region(4, 3);
    region.Add(RECT{1, 1, 2, 2}, false);
    region.Resize(6, 5);
    EXPECT_EQ(region.Width(), 6);
    EXPECT_EQ(region.Height(), 5);
    EXPECT_TRUE(region.Contains(1, 1));
    EXPECT_FALSE(region.Contains(0, 0));
    // The last pixel of the old client was valid and stays so; growing invalidates just the new
    // strips.
    EXPECT_FALSE(region.Contains(3, 2));
    EXPECT_TRUE(region.Contains(4, 0)); // new columns
    EXPECT_TRUE(region.Contains(0, 3)); // new rows
    EXPECT_TRUE(region.Contains(5, 4));
    // Add asked for no erase, so the request comes from the uncovered pixels.
    EXPECT_TRUE(region.ErasePending());
    // The one pixel kept, two new columns over the three old rows, and two new rows of the full
    // width 6: 19.
    EXPECT_EQ(CountInvalid(region), 1 + 2 * 3 + 6 * 2);
    EXPECT_TRUE(SameRect(region.Bounds(), RECT{0, 0, 6, 5}));
}

TEST(UpdateRegion, ShrinkingDropsWhatFallsOutside) {
    UpdateRegion region(8, 8);
    region.Add(RECT{5, 5, 8, 8}, false);
    region.Resize(6, 6);
    // Of the 3 x 3 block just (5, 5) lies within 6 x 6.
    EXPECT_TRUE(SameRect(region.Bounds(), RECT{5, 5, 6, 6}));
    EXPECT_EQ(CountInvalid(region), 1);
    EXPECT_FALSE(region.ErasePending()); // nothing was uncovered
    region.Resize(0, 0);
    EXPECT_TRUE(region.Empty());
    EXPECT_TRUE(region.Mask().empty());
}

TEST(UpdateRegion, RescanFindsTheBoundsOfRowsWrittenDirectly) {
    UpdateRegion region(10, 4);
    region.Add(RECT{0, 0, 10, 1}, false);
    // Move the top row's invalid pixels down two rows, as a scroll does.
    for (BYTE& b : region.Row(0)) {
        b = 0;
    }
    region.Row(2)[3] = 1;
    region.Row(2)[4] = 1;
    // The rectangle says where bytes may have changed; the flag asks for an erase, which is
    // granted if invalid pixels remain.
    region.Rescan(RECT{0, 0, 10, 4}, false);
    EXPECT_TRUE(SameRect(region.Bounds(), RECT{3, 2, 5, 3}));
    EXPECT_FALSE(region.ErasePending());
    region.Rescan(RECT{0, 0, 10, 4}, true);
    EXPECT_TRUE(region.ErasePending());
    // Nothing left: no erase, however uncovered.
    region.Row(2)[3] = 0;
    region.Row(2)[4] = 0;
    region.Rescan(RECT{0, 0, 10, 4}, true);
    EXPECT_TRUE(region.Empty());
    EXPECT_FALSE(region.ErasePending());
}

TEST(UpdateRegion, MaskBoundsLooksOnlyWithin) {
    struct Case {
        RECT within;
        RECT expected;
    };
    // A 20 x 3 mask with pixels at (2, 0), (17, 1) and (9, 2).
    std::vector<BYTE> mask(60, 0);
    // A pixel's index is y * 20 + x, so the next two lines set (17, 1) and (9, 2).
    mask[2] = 1;
    mask[20 + 17] = 1;
    mask[40 + 9] = 1;
    const Case cases[] = {
        {RECT{0, 0, 20, 3}, RECT{2, 0, 18, 3}},    {RECT{3, 0, 20, 3}, RECT{9, 1, 18, 3}},
        {RECT{0, 0, 10, 3}, RECT{2, 0, 10, 3}},    {RECT{10, 2, 20, 3}, RECT{0, 0, 0, 0}},
        {RECT{-5, -5, 99, 99}, RECT{2, 0, 18, 3}}, {RECT{0, 0, 0, 0}, RECT{0, 0, 0, 0}},
    };
    // Starting at column 3 leaves out (2, 0), so (17, 1) and (9, 2) give {9, 1, 18, 3}. Limits
    // beyond the mask are cut to it, and finding nothing gives all zeros.
    for (const Case& c : cases) {
        EXPECT_TRUE(SameRect(MaskBounds(mask, 20, c.within), c.expected))
            << c.within.left << "," << c.within.top << "," << c.within.right << ","
            << c.within.bottom;
    }
    // With no mask and a width of 0 there is nothing to read or divide by, whatever rectangle is
    // asked for.
    EXPECT_TRUE(SameRect(MaskBounds({}, 0, RECT{0, 0, 5, 5}), RECT{0, 0, 0, 0}));
}

TEST(UpdateRegion, FirstNonZeroOverLongEmptyRuns) {
    std::vector<BYTE> bytes(37, 0);
    // These pointers stay valid through the loop, since assign to the same size does not
    // reallocate.
    const BYTE* begin = bytes.data();
    const BYTE* end = begin + bytes.size();
    EXPECT_EQ(FirstNonZero(begin, end), end);
    // The first byte, both sides of the first 8-byte boundary, and the last byte, which lies in
    // the five left over after four groups of eight.
    for (const std::size_t at : {std::size_t{0}, std::size_t{7}, std::size_t{8}, std::size_t{36}}) {
        bytes.assign(37, 0);
        bytes[at] = 1;
        EXPECT_EQ(FirstNonZero(begin, end), begin + at) << at;
        // The search resumes just past the hit; for at = 36 that range is empty and end must come
        // back.
        EXPECT_EQ(FirstNonZero(begin + at + 1, end), end) << at;
    }
}

TEST(UpdateRegion, MatchesAGridOfPixelsAndKeepsNoMapWhenEmpty) {
    // Random adds, removes, resizes and scroll-like row writes against a
    // plain grid of pixels: the same pixels, the same bounds, and no map
    // while the region is empty or was just made the whole client.
    std::mt19937 rng(11);
    int w = 12;
    int h = 9;
    UpdateRegion region(w, h);
    std::vector<std::vector<bool>> grid(static_cast<std::size_t>(h),
                                        std::vector<bool>(static_cast<std::size_t>(w)));
    // Captures w, h and grid by reference, so it follows each resize. It clips as the region must,
    // because the rectangles may reach outside.
    const auto mark = [&](const RECT& r, bool on) {
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, h); ++y) {
            for (int x = std::max(r.left, 0); x < std::min(r.right, w); ++x) {
                grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = on;
            }
        }
    };
    for (int step = 0; step < 4000; ++step) {
        const int l = static_cast<int>(rng() % 16) - 2;
        const int t = static_cast<int>(rng() % 12) - 2;
        // Rectangles that often share sides, so they join into one.
        const RECT r{l, t, l + static_cast<int>(rng() % 8), t + static_cast<int>(rng() % 6)};
        switch (rng() % 8) {
        case 0:
        case 1:
        case 2:
            region.Add(r, false);
            mark(r, true);
            break;
        case 3:
        case 4:
            region.Remove(&r);
            mark(r, false);
            break;
        case 5:
            if (rng() % 4 == 0) {
                region.Remove(nullptr);
                mark(RECT{0, 0, w, h}, false);
            } else {
                // t may be -2, and then the band lies wholly above the client.
                region.Add(RECT{0, t, w, t + 2}, false); // a band across
                mark(RECT{0, t, w, t + 2}, true);
            }
            break;
        case 6:
            if (rng() % 10 == 0) {
                const int nw = 6 + static_cast<int>(rng() % 10);
                const int nh = 5 + static_cast<int>(rng() % 8);
                region.Resize(nw, nh);
                std::vector<std::vector<bool>> next(
                    static_cast<std::size_t>(nh), std::vector<bool>(static_cast<std::size_t>(nw)));
                for (int y = 0; y < nh; ++y) {
                    for (int x = 0; x < nw; ++x) {
                        // The size tests come first so that the old grid is not indexed outside
                        // its range. Pixels it did not cover become invalid.
                        next[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                            x >= w || y >= h ||
                            grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                    }
                }
                grid = std::move(next);
                // w and h change after the copy, which still needs the old size.
                w = nw;
                h = nh;
            }
            break;
        default: {
            // One pixel written through Row, as scrolling does.
            const int x = static_cast<int>(rng() % static_cast<unsigned>(w));
            const int y = static_cast<int>(rng() % static_cast<unsigned>(h));
            const bool on = rng() % 2 == 0;
            region.Row(y)[static_cast<std::size_t>(x)] = on ? 1 : 0;
            // Rescan is told of this one pixel, yet the bounds must come out right for the whole
            // region, shrinking if a pixel at the edge was cleared.
            region.Rescan(RECT{x, y, x + 1, y + 1}, false);
            mark(RECT{x, y, x + 1, y + 1}, on);
            break;
        }
        }
        // Starts as the empty rectangle, which UnionRect has to ignore; otherwise the origin would
        // be part of each box.
        RECT box{};
        int count = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool in = grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                ASSERT_EQ(region.Contains(x, y), in) << step << ": " << x << "," << y;
                if (in) {
                    box = UnionRect(box, RECT{x, y, x + 1, y + 1});
                    ++count;
                }
            }
        }
        ASSERT_TRUE(SameRect(region.Bounds(), box)) << step;
        if (count == 0) {
            ASSERT_TRUE(region.Mask().empty()) << step;
        }
        if (rng() % 50 == 0) {
            // Invalidating everything makes it one rectangle again.
            region.Add(RECT{0, 0, w, h}, false);
            mark(RECT{0, 0, w, h}, true);
            // A fully invalid client needs no map either, so an empty Mask does not mean an empty
            // region; Empty() tells the two apart.
            ASSERT_TRUE(region.Mask().empty()) << step;
        }
    }
}
