#pragma once
// A picture as the look-alike measure sees it (LookAlike.h): each pixel of
// ink spread 1 2 1 across and down, on a canvas a pixel wider on every side,
// kept as figures so that one pixel's change is a change of its 3 x 3 window.
// The passes that set look-alike syllables apart weigh each change by it.
#include <array>
#include <cstddef>
#include <cstdint>

#include "Cell.h"

inline constexpr int SpreadSide = CellSize + 2;
using Spread = std::array<std::int16_t, SpreadSide * SpreadSide>;

// The weight a pixel spreads onto the place (dx, dy) of its window.
constexpr int SpreadWeight(int dx, int dy) {
    constexpr std::array<int, 3> w{1, 2, 1};
    return w[static_cast<std::size_t>(dx)] * w[static_cast<std::size_t>(dy)];
}

constexpr std::size_t SpreadAt(int x, int y) {
    return static_cast<std::size_t>(y * SpreadSide + x);
}

// Adds (sign 1) or takes away (-1) the spread of pixel (x, y).
void SpreadPixel(Spread& s, int x, int y, int sign);
Spread SpreadOf(const Cell& c);
// The measure's blurred distance of two pictures.
int SpreadDistance(const Spread& a, const Spread& b);
// The same, or some figure above limit once it passes it.
int SpreadDistanceWithin(const Spread& a, const Spread& b, int limit);
