/*
 * Finds the band of rows where one set's finals hold their own ink, then removes the connected
 * pieces that end above it. Ink common to the whole set is masked out first, so it neither shapes
 * the band nor joins a stray piece to a stroke.
 */
#include "FinalRows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>
#include <vector>

#include "CellToolkit.h"
#include "Pieces.h"

namespace {

std::size_t FinalGlyph(int set, int f) {
    return static_cast<std::size_t>(FinalGlyphBase + FinalsPerSet * set + f);
}

} // namespace

int KeepLoneFinalsInTheirRows(HangulGlyphs& glyphs, double rowShare) {
    const int set = FinalSetOfVowel[0];
    // What every final of the set shares is left alone: it moves losslessly
    // into the vowels later (MoveSharedStrokes).
    Cell shared{};
    shared.fill(0xFFFF);
    for (int f = 1; f <= FinalsPerSet; ++f) {
        shared = shared & glyphs[FinalGlyph(set, f)];
    }
    std::array<int, CellSize> rows{};
    for (int f = 1; f <= FinalsPerSet; ++f) {
        for (int y = 0; y < CellSize; ++y) {
            rows[static_cast<std::size_t>(y)] += std::popcount(
                static_cast<std::uint16_t>(glyphs[FinalGlyph(set, f)][y] & ~shared[y]));
        }
    }
    const auto fullest = std::max_element(rows.begin(), rows.end());
    if (*fullest == 0) {
        return 0;
    }
    // With a fullest row of 40 pixels and rowShare 0.05, the band climbs while the next row holds
    // at least 2, and stops at the first that doesn't.
    int top = static_cast<int>(fullest - rows.begin());
    while (top > 0 && rows[static_cast<std::size_t>(top - 1)] >= rowShare * *fullest) {
        --top;
    }
    int removed = 0;
    for (int f = 1; f <= FinalsPerSet; ++f) {
        Cell& g = glyphs[FinalGlyph(set, f)];
        for (const Cell& piece : PiecesOf(Without(g, shared), Touching::EdgesOrCorners)) {
            // With top at 10, a piece ending on row 8 goes and one ending on row 9 stays.
            if (BottomRow(piece) + 1 < top) {
                removed += InkCount(piece);
                g = Without(g, piece);
            }
        }
    }
    return removed;
}
