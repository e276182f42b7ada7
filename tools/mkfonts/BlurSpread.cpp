/*
 * Turns a cell into blurred figures and compares two such pictures by summed absolute differences.
 */
#include "BlurSpread.h"

#include <cstdlib>

// The window starts at (x, y) itself because the canvas has a one-pixel margin, so pixel 15
// reaches column 17, the last, without bounds checks.
void SpreadPixel(Spread& s, int x, int y, int sign) {
    for (int dy = 0; dy < 3; ++dy) {
        for (int dx = 0; dx < 3; ++dx) {
            auto& v = s[SpreadAt(x + dx, y + dy)];
            v = static_cast<std::int16_t>(v + sign * SpreadWeight(dx, dy));
        }
    }
}

Spread SpreadOf(const Cell& c) {
    Spread s{};
    for (int y = 0; y < CellSize; ++y) {
        for (int x = 0; x < CellSize; ++x) {
            if (Ink(c, x, y)) {
                SpreadPixel(s, x, y, 1);
            }
        }
    }
    return s;
}

int SpreadDistance(const Spread& a, const Spread& b) {
    int d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        d += std::abs(a[i] - b[i]);
    }
    return d;
}

// The limit is tested only between rows, so a result above it may be a partial sum.
int SpreadDistanceWithin(const Spread& a, const Spread& b, int limit) {
    int d = 0;
    for (std::size_t row = 0; row < SpreadSide && d <= limit; ++row) {
        for (std::size_t i = row * SpreadSide; i < (row + 1) * SpreadSide; ++i) {
            d += std::abs(a[i] - b[i]);
        }
    }
    return d;
}
