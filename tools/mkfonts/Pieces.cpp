/*
 * Splits a cell's ink into connected pieces by flood fill and picks the largest of them. The scan
 * takes the first inked pixel left, gathers all that is joined to it, and goes on with what
 * remains.
 */
#include "Pieces.h"

#include <array>

std::vector<Cell> PiecesOf(const Cell& cell, Touching touching) {
    const bool corners = touching == Touching::EdgesOrCorners;
    std::vector<Cell> pieces;
    // The ink not yet given to a piece. A pixel leaves it when queued, not when drawn, so none is
    // queued twice or lands in two pieces.
    Cell left = cell;
    for (int y0 = 0; y0 < CellSize; ++y0) {
        for (int x0 = 0; x0 < CellSize; ++x0) {
            if (!Ink(left, x0, y0)) {
                continue;
            }
            Cell piece{};
            std::vector<std::array<int, 2>> todo{{x0, y0}};
            SetInk(left, x0, y0, false);
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                SetInk(piece, x, y, true);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if ((dx != 0 && dy != 0 && !corners) || nx < 0 || nx >= CellSize ||
                            ny < 0 || ny >= CellSize || !Ink(left, nx, ny)) {
                            continue;
                        }
                        SetInk(left, nx, ny, false);
                        todo.push_back({nx, ny});
                    }
                }
            }
            pieces.push_back(piece);
        }
    }
    return pieces;
}

// Only a strictly larger piece replaces the one held. An empty list also gives 0, so callers must
// check for that before indexing.
std::size_t LargestPiece(const std::vector<Cell>& pieces) {
    std::size_t largest = 0;
    for (std::size_t n = 1; n < pieces.size(); ++n) {
        if (InkCount(pieces[n]) > InkCount(pieces[largest])) {
            largest = n;
        }
    }
    return largest;
}
