// The cell toolkit the passes build on: the two votes part where a share is
// met exactly, shifts lose what leaves the cell, runs and columns.
#include <gtest/gtest.h>

#include "CellToolkit.h"

namespace {

Cell Dot(int x, int y) {
    Cell c{};
    SetInk(c, x, y, true);
    return c;
}

TEST(PixelVote, MoreThanAndAtLeastPartExactlyAtTheShare) {
    PixelVote vote;
    vote.Add(Dot(3, 4) | Dot(5, 5), 1.0);
    vote.Add(Dot(3, 4), 3.0);
    vote.Add(Cell{}, 4.0); // (3, 4) is inked by 4 of the 8
    EXPECT_EQ(vote.Total(), 8.0);
    EXPECT_EQ(vote.InkAt(3, 4), 4.0);
    EXPECT_EQ(vote.AtLeast(0.5), Dot(3, 4));
    EXPECT_EQ(vote.MoreThan(0.5), Cell{});
    EXPECT_EQ(vote.MoreThan(0.1), Dot(3, 4) | Dot(5, 5));
    // Nothing voted: AtLeast(0) is blank, not every pixel.
    EXPECT_EQ(PixelVote{}.AtLeast(0.0), Cell{});
    EXPECT_EQ(PixelVote{}.MoreThan(0.0), Cell{});
}

TEST(CellToolkit, ShiftsMaskAndRuns) {
    EXPECT_EQ(Shifted(Dot(0, 0), 1, 2), Dot(1, 2));
    EXPECT_EQ(Shifted(Dot(15, 15), 1, 0), Cell{});
    EXPECT_EQ(Shifted(Dot(0, 0), -1, 0), Cell{});
    EXPECT_EQ(Shifted(Dot(4, 0), 0, -1), Cell{});
    EXPECT_EQ(Without(Dot(1, 1) | Dot(2, 2), Dot(2, 2)), Dot(1, 1));
    EXPECT_EQ((Dot(1, 1) | Dot(2, 2)) & Dot(2, 2), Dot(2, 2));

    Cell bar{};
    for (int x = 2; x <= 9; ++x) {
        SetInk(bar, x, 7, true);
    }
    SetInk(bar, 9, 12, true);
    EXPECT_EQ(RunAt(bar, 5, 7).first, 2);
    EXPECT_EQ(RunAt(bar, 5, 7).Length(), 8);
    EXPECT_EQ(RunAt(bar, 1, 7).Length(), 0);
    EXPECT_EQ(RunAt(bar, 16, 7).Length(), 0);
    EXPECT_EQ(ColumnInk(bar, 9), 2);
    EXPECT_EQ(TopRow(bar), 7);
    EXPECT_EQ(BottomRow(bar), 12);
    EXPECT_EQ(TopRow(Cell{}), -1);
    EXPECT_EQ(BottomRow(Cell{}), -1);
}

} // namespace
