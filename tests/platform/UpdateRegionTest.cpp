#include "platform/detail/UpdateRegion.h"

#include <gtest/gtest.h>

#include <vector>

using platform_detail::FirstNonZero;
using platform_detail::MaskBounds;
using platform_detail::UpdateRegion;

namespace {

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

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
    EXPECT_EQ(region.Mask().size(), 80u);
}

TEST(UpdateRegion, AddKeepsToTheClientAndRemembersErase) {
    UpdateRegion region(10, 8);
    region.Add(RECT{-5, 6, 3, 20}, false);
    EXPECT_TRUE(SameRect(region.Bounds(), RECT{0, 6, 3, 8}));
    EXPECT_EQ(CountInvalid(region), 6);
    EXPECT_FALSE(region.ErasePending());
    region.Add(RECT{8, 0, 9, 1}, true);
    EXPECT_TRUE(SameRect(region.Bounds(), RECT{0, 0, 9, 8}));
    EXPECT_TRUE(region.ErasePending());
    // Wholly outside: nothing, and no erase either.
    UpdateRegion other(4, 4);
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
    region.Remove(&half);
    EXPECT_TRUE(SameRect(region.Bounds(), RECT{7, 5, 8, 7}));
    const RECT rest{7, 5, 8, 7};
    region.Remove(&rest);
    EXPECT_TRUE(region.Empty());
    EXPECT_FALSE(region.ErasePending());
}

TEST(UpdateRegion, RemoveEverything) {
    UpdateRegion region(6, 6);
    region.Add(RECT{1, 1, 5, 5}, true);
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
    EXPECT_FALSE(region.Contains(3, 2));
    EXPECT_TRUE(region.Contains(4, 0)); // new columns
    EXPECT_TRUE(region.Contains(0, 3)); // new rows
    EXPECT_TRUE(region.Contains(5, 4));
    EXPECT_TRUE(region.ErasePending());
    EXPECT_EQ(CountInvalid(region), 1 + 2 * 3 + 6 * 2);
    EXPECT_TRUE(SameRect(region.Bounds(), RECT{0, 0, 6, 5}));
}

TEST(UpdateRegion, ShrinkingDropsWhatFallsOutside) {
    UpdateRegion region(8, 8);
    region.Add(RECT{5, 5, 8, 8}, false);
    region.Resize(6, 6);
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
    mask[2] = 1;
    mask[20 + 17] = 1;
    mask[40 + 9] = 1;
    const Case cases[] = {
        {RECT{0, 0, 20, 3}, RECT{2, 0, 18, 3}},    {RECT{3, 0, 20, 3}, RECT{9, 1, 18, 3}},
        {RECT{0, 0, 10, 3}, RECT{2, 0, 10, 3}},    {RECT{10, 2, 20, 3}, RECT{0, 0, 0, 0}},
        {RECT{-5, -5, 99, 99}, RECT{2, 0, 18, 3}}, {RECT{0, 0, 0, 0}, RECT{0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SameRect(MaskBounds(mask, 20, c.within), c.expected))
            << c.within.left << "," << c.within.top << "," << c.within.right << ","
            << c.within.bottom;
    }
    EXPECT_TRUE(SameRect(MaskBounds({}, 0, RECT{0, 0, 5, 5}), RECT{0, 0, 0, 0}));
}

TEST(UpdateRegion, FirstNonZeroOverLongEmptyRuns) {
    std::vector<BYTE> bytes(37, 0);
    const BYTE* begin = bytes.data();
    const BYTE* end = begin + bytes.size();
    EXPECT_EQ(FirstNonZero(begin, end), end);
    for (const std::size_t at : {std::size_t{0}, std::size_t{7}, std::size_t{8}, std::size_t{36}}) {
        bytes.assign(37, 0);
        bytes[at] = 1;
        EXPECT_EQ(FirstNonZero(begin, end), begin + at) << at;
        EXPECT_EQ(FirstNonZero(begin + at + 1, end), end) << at;
    }
}
