#include "FinalRows.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

constexpr double RowShare = 0.05;

std::size_t FinalGlyph(int set, int f) {
    return static_cast<std::size_t>(FinalGlyphBase + FinalsPerSet * set + f);
}

} // namespace

int KeepLoneFinalsInTheirRows(HangulGlyphs& glyphs) {
    const int set = FinalSetOfVowel[0];
    std::array<int, CellSize> rows{};
    for (int f = 1; f <= FinalsPerSet; ++f) {
        for (int y = 0; y < CellSize; ++y) {
            rows[static_cast<std::size_t>(y)] += std::popcount(glyphs[FinalGlyph(set, f)][y]);
        }
    }
    const auto fullest = std::max_element(rows.begin(), rows.end());
    if (*fullest == 0) {
        return 0;
    }
    int top = static_cast<int>(fullest - rows.begin());
    while (top > 0 && rows[static_cast<std::size_t>(top - 1)] >= RowShare * *fullest) {
        --top;
    }
    int removed = 0;
    for (int f = 1; f <= FinalsPerSet; ++f) {
        Cell& g = glyphs[FinalGlyph(set, f)];
        for (int y = 0; y + 1 < top; ++y) {
            removed += std::popcount(g[y]);
            g[y] = 0;
        }
    }
    return removed;
}
