#pragma once
// The small operations the font passes build on, over 16 x 16 cells: masks,
// shifts, runs and columns of ink, and the weighted pixel vote. The connected
// pieces of a cell's ink are in Pieces.h.
#include <array>
#include <cstddef>
#include <cstdint>

#include "Cell.h"

constexpr Cell operator&(const Cell& a, const Cell& b) {
    Cell out{};
    for (int y = 0; y < CellSize; ++y) {
        out[y] = static_cast<std::uint16_t>(a[y] & b[y]);
    }
    return out;
}

// The ink of a where b has none.
constexpr Cell Without(const Cell& a, const Cell& b) {
    Cell out{};
    for (int y = 0; y < CellSize; ++y) {
        out[y] = static_cast<std::uint16_t>(a[y] & ~b[y]);
    }
    return out;
}

// The cell moved dx pixels right and dy down (negative: left, up); what moves
// out of the cell is lost.
constexpr Cell Shifted(const Cell& c, int dx, int dy) {
    Cell out{};
    for (int y = 0; y < CellSize; ++y) {
        const int from = y - dy;
        if (from < 0 || from >= CellSize) {
            continue;
        }
        const unsigned row = c[from];
        out[y] = static_cast<std::uint16_t>(dx >= 0 ? row >> dx : row << -dx);
    }
    return out;
}

// How many pixels of column x are inked.
constexpr int ColumnInk(const Cell& c, int x) {
    int n = 0;
    for (int y = 0; y < CellSize; ++y) {
        n += Ink(c, x, y) ? 1 : 0;
    }
    return n;
}

// The first and the last inked row, or -1 when the cell is blank.
constexpr int TopRow(const Cell& c) {
    for (int y = 0; y < CellSize; ++y) {
        if (c[y] != 0) {
            return y;
        }
    }
    return -1;
}

constexpr int BottomRow(const Cell& c) {
    for (int y = CellSize - 1; y >= 0; --y) {
        if (c[y] != 0) {
            return y;
        }
    }
    return -1;
}

// A run of ink along a row, first to last column.
struct InkRun {
    int first = 0;
    int last = -1;
    constexpr int Length() const { return last - first + 1; }
};

// The run of ink on row y that covers column x (empty when x is blank).
constexpr InkRun RunAt(const Cell& c, int x, int y) {
    if (x < 0 || x >= CellSize || !Ink(c, x, y)) {
        return {};
    }
    InkRun r{x, x};
    while (r.first > 0 && Ink(c, r.first - 1, y)) {
        --r.first;
    }
    while (r.last + 1 < CellSize && Ink(c, r.last + 1, y)) {
        ++r.last;
    }
    return r;
}

// The weighted vote of cells over each pixel: cells are added with a weight,
// and a pixel wins by the share of the summed weight whose cells ink it. The
// two thresholds differ on purpose where a share is met exactly: each caller
// names the one it is fitted with.
class PixelVote {
public:
    constexpr void Add(const Cell& c, double weight = 1.0) {
        total_ += weight;
        for (int y = 0; y < CellSize; ++y) {
            for (int x = 0; x < CellSize; ++x) {
                if (Ink(c, x, y)) {
                    ink_[Index(x, y)] += weight;
                }
            }
        }
    }

    // The pixels inked by more than share of the weight.
    constexpr Cell MoreThan(double share) const {
        Cell out{};
        for (int y = 0; y < CellSize; ++y) {
            for (int x = 0; x < CellSize; ++x) {
                SetInk(out, x, y, ink_[Index(x, y)] > share * total_);
            }
        }
        return out;
    }

    // The pixels inked by at least share of the weight; blank when nothing
    // was added.
    constexpr Cell AtLeast(double share) const {
        Cell out{};
        for (int y = 0; y < CellSize; ++y) {
            for (int x = 0; x < CellSize; ++x) {
                SetInk(out, x, y, total_ > 0 && ink_[Index(x, y)] >= share * total_);
            }
        }
        return out;
    }

    // The weight that inks pixel (x, y), and the summed weight of all cells.
    constexpr double InkAt(int x, int y) const { return ink_[Index(x, y)]; }
    constexpr double Total() const { return total_; }

private:
    static constexpr std::size_t Index(int x, int y) {
        return static_cast<std::size_t>(y * CellSize + x);
    }
    std::array<double, CellSize * CellSize> ink_{};
    double total_ = 0;
};
