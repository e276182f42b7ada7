#pragma once
// Thins the strokes of an outline glyph cut at a grey level: where the cut
// draws a stroke two pixels wide, the side that is lighter along the stroke
// goes, pixel by pixel, as long as no stroke breaks, shortens or closes a
// hole. A plain cut at a higher level thins too, but breaks the thin strokes.
#include <span>
#include <vector>

#include "Cell.h"

// The ink of a width x rows grey picture (0-255, row by row): the pixels of at
// least threshold, less those lighter than keepFrom that can go without
// changing the strokes' shape.
std::vector<bool> ThinStrokes(int width, int rows, std::span<const unsigned char> grey,
                              int threshold, int keepFrom);

// Takes pixels off the strokes of ink (width x rows, row by row) that are two
// pixels wide, those of least weight first; pixels of negative weight stay.
// A pixel goes only where it is the corner of a square of four inked pixels
// and taking it off keeps the shape, so a one-pixel stroke is never touched
// (the end of a two-pixel stroke may keep a pixel of its other side).
void ThinGrid(int width, int rows, std::vector<bool>& ink, std::span<const double> weight);

// The same for a cell whose pixels have a level (row by row): of a stroke two
// pixels wide, the side of lower level along it goes; pixels of keepFrom or
// more stay.
Cell ThinCell(const Cell& cell, std::span<const double, 256> level, double keepFrom);
