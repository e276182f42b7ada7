#pragma once
// A 16 x 16 monochrome picture as sixteen rows of 16 bits, the leftmost pixel
// in the most significant bit: the shape every font file glyph is made from.
#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "platform/Types.h"

using Cell = std::array<std::uint16_t, 16>;

inline constexpr int CellSize = 16;

constexpr bool Ink(const Cell& cell, int x, int y) {
    return (cell[y] >> (15 - x)) & 1;
}

constexpr void SetInk(Cell& cell, int x, int y, bool on) {
    const auto bit = static_cast<std::uint16_t>(1u << (15 - x));
    cell[y] = static_cast<std::uint16_t>(on ? cell[y] | bit : cell[y] & ~bit);
}

constexpr int InkCount(const Cell& cell) {
    int n = 0;
    for (auto row : cell) {
        n += std::popcount(row);
    }
    return n;
}

constexpr Cell operator|(const Cell& a, const Cell& b) {
    Cell out{};
    for (int y = 0; y < CellSize; ++y) {
        out[y] = static_cast<std::uint16_t>(a[y] | b[y]);
    }
    return out;
}

// The longest run of ink on row y.
constexpr int LongestRun(const Cell& cell, int y) {
    int best = 0;
    int run = 0;
    for (int x = 0; x < CellSize; ++x) {
        run = Ink(cell, x, y) ? run + 1 : 0;
        best = run > best ? run : best;
    }
    return best;
}

// Intersection over union of the ink of two cells; two blank cells agree fully.
constexpr double InkAgreement(const Cell& a, const Cell& b) {
    int both = 0;
    int either = 0;
    for (int y = 0; y < CellSize; ++y) {
        both += std::popcount(static_cast<std::uint16_t>(a[y] & b[y]));
        either += std::popcount(static_cast<std::uint16_t>(a[y] | b[y]));
    }
    return either == 0 ? 1.0 : static_cast<double>(both) / either;
}

// The 32 bytes of a font file glyph: two a row, top row first, left byte first.
inline void StoreCell(const Cell& cell, std::span<BYTE, 32> out) {
    for (int y = 0; y < CellSize; ++y) {
        out[2 * y] = static_cast<BYTE>(cell[y] >> 8);
        out[2 * y + 1] = static_cast<BYTE>(cell[y] & 0xFF);
    }
}

inline Cell LoadCell(std::span<const BYTE, 32> bytes) {
    Cell cell{};
    for (int y = 0; y < CellSize; ++y) {
        cell[y] = static_cast<std::uint16_t>((bytes[2 * y] << 8) | bytes[2 * y + 1]);
    }
    return cell;
}
