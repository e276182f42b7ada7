#pragma once
// The connected pieces of a cell's ink: a stroke, a dot, one ring of ㅇ.
#include <cstddef>
#include <vector>

#include "Cell.h"

// Whether two pixels that touch only at a corner belong to one piece.
enum class Touching { Edges, EdgesOrCorners };

// The pieces in the order their first pixel comes, row by row.
std::vector<Cell> PiecesOf(const Cell& cell, Touching touching);

// The index of the piece with most ink, the first of equals (0 when there is
// none).
std::size_t LargestPiece(const std::vector<Cell>& pieces);
