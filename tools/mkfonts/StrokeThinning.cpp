#include "StrokeThinning.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// The eight neighbours clockwise from the top left.
constexpr std::array<int, 8> Dx{-1, 0, 1, 1, 1, 0, -1, -1};
constexpr std::array<int, 8> Dy{-1, -1, -1, 0, 1, 1, 1, 0};

// The pieces that the neighbours whose ink is `inked` form, neighbours
// touching when at most `reach` apart (1: side on; 2: corners too); with
// sidesOnly, only the pieces that hold a side neighbour count.
int Pieces(const std::array<bool, 8>& n, bool inked, int reach, bool sidesOnly) {
    std::array<int, 8> piece{};
    piece.fill(-1);
    int count = 0;
    for (std::size_t start = 0; start < 8; ++start) {
        if (n[start] != inked || piece[start] >= 0) {
            continue;
        }
        std::array<std::size_t, 8> stack{};
        std::size_t top = 0;
        stack[top++] = start;
        piece[start] = count;
        bool side = false;
        while (top > 0) {
            const std::size_t i = stack[--top];
            side = side || Dx[i] == 0 || Dy[i] == 0;
            for (std::size_t j = 0; j < 8; ++j) {
                const int dx = std::abs(Dx[i] - Dx[j]);
                const int dy = std::abs(Dy[i] - Dy[j]);
                const bool touch = reach == 1 ? dx + dy == 1 : std::max(dx, dy) == 1;
                if (n[j] == inked && piece[j] < 0 && touch) {
                    piece[j] = count;
                    stack[top++] = j;
                }
            }
        }
        count += !sidesOnly || side ? 1 : 0;
    }
    return count;
}

// Whether taking the pixel off keeps the picture's shape: its inked
// neighbours stay one piece (8-connected) and the blank ones that touch it
// side on one piece (4-connected), so no stroke breaks and no hole opens or
// closes; and it is not a stroke's end (two inked neighbours at least).
bool Removable(const std::array<bool, 8>& n) {
    const auto inked = std::count(n.begin(), n.end(), true);
    return inked >= 2 && Pieces(n, true, 2, false) == 1 && Pieces(n, false, 1, true) == 1;
}

// A pixel weighs the mean level of the run of ink it lies on along its
// stroke (the longer of its row's and its column's run), so that a stroke
// loses one whole side rather than a pixel here and there: a stem keeps
// straight, and a bar gets no step. Pixels of keepFrom or more weigh -1.
std::vector<double> AlongStrokes(int width, int rows, const std::vector<bool>& ink,
                                 std::span<const double> level, double keepFrom) {
    const auto at = [&](int x, int y) { return static_cast<std::size_t>(y * width + x); };
    std::vector<double> weight(ink.size(), -1);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!ink[at(x, y)] || level[at(x, y)] >= keepFrom) {
                continue;
            }
            int x0 = x, x1 = x, y0 = y, y1 = y;
            while (x0 > 0 && ink[at(x0 - 1, y)]) {
                --x0;
            }
            while (x1 + 1 < width && ink[at(x1 + 1, y)]) {
                ++x1;
            }
            while (y0 > 0 && ink[at(x, y0 - 1)]) {
                --y0;
            }
            while (y1 + 1 < rows && ink[at(x, y1 + 1)]) {
                ++y1;
            }
            double sum = 0;
            if (y1 - y0 > x1 - x0) {
                for (int r = y0; r <= y1; ++r) {
                    sum += level[at(x, r)];
                }
                weight[at(x, y)] = sum / (y1 - y0 + 1);
            } else {
                for (int c = x0; c <= x1; ++c) {
                    sum += level[at(c, y)];
                }
                weight[at(x, y)] = sum / (x1 - x0 + 1);
            }
        }
    }
    return weight;
}

} // namespace

std::vector<bool> ThinStrokes(int width, int rows, std::span<const unsigned char> grey,
                              int threshold, int keepFrom) {
    std::vector<bool> ink(static_cast<std::size_t>(width * rows));
    std::vector<double> level(ink.size());
    for (std::size_t p = 0; p < ink.size(); ++p) {
        ink[p] = grey[p] >= threshold;
        level[p] = grey[p];
    }
    ThinGrid(width, rows, ink, AlongStrokes(width, rows, ink, level, keepFrom));
    return ink;
}

void ThinGrid(int width, int rows, std::vector<bool>& ink, std::span<const double> weight) {
    const auto at = [&](int x, int y) { return static_cast<std::size_t>(y * width + x); };
    std::vector<std::size_t> order;
    for (std::size_t p = 0; p < ink.size(); ++p) {
        if (ink[p] && weight[p] >= 0) {
            order.push_back(p);
        }
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return weight[a] < weight[b]; });
    const auto inked = [&](int x, int y) {
        return x >= 0 && x < width && y >= 0 && y < rows && ink[at(x, y)];
    };
    // Whether the pixel is a corner of a square of four inked pixels: part
    // of a stroke two pixels wide, not of a one-pixel stroke or its end.
    const auto inSquare = [&](int x, int y) {
        for (const int dy : {-1, 1}) {
            for (const int dx : {-1, 1}) {
                if (inked(x + dx, y) && inked(x, y + dy) && inked(x + dx, y + dy)) {
                    return true;
                }
            }
        }
        return false;
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (const std::size_t p : order) {
            if (!ink[p]) {
                continue;
            }
            const int x = static_cast<int>(p) % width;
            const int y = static_cast<int>(p) / width;
            std::array<bool, 8> n{};
            for (std::size_t i = 0; i < 8; ++i) {
                n[i] = inked(x + Dx[i], y + Dy[i]);
            }
            if (inSquare(x, y) && Removable(n)) {
                ink[p] = false;
                changed = true;
            }
        }
    }
}

Cell ThinCell(const Cell& cell, std::span<const double, 256> level, double keepFrom) {
    std::vector<bool> ink(256);
    for (int y = 0; y < CellSize; ++y) {
        for (int x = 0; x < CellSize; ++x) {
            ink[static_cast<std::size_t>(y * CellSize + x)] = Ink(cell, x, y);
        }
    }
    ThinGrid(CellSize, CellSize, ink, AlongStrokes(CellSize, CellSize, ink, level, keepFrom));
    Cell out{};
    for (int y = 0; y < CellSize; ++y) {
        for (int x = 0; x < CellSize; ++x) {
            SetInk(out, x, y, ink[static_cast<std::size_t>(y * CellSize + x)]);
        }
    }
    return out;
}
