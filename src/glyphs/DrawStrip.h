#pragma once
// The one text output of the program: a byte string drawn as a strip of
// 8-pixel cells, 16 pixels high, at (x, y) of a device context. One-byte
// characters are Latin glyphs (one cell), two-byte characters composed glyphs
// (two cells). Glyph ink comes out in the context's text colour, or in its
// background colour while the font set's inverse switch is 1.
#include "glyphs/FontSet.h"
#include "platform/Types.h"

// Widest strip: the work bitmap holds 16 rows of 150 bytes.
inline constexpr int MaxStripCells = 150;
inline constexpr int StripHeight = 16;
inline constexpr int CellWidth = 8;

// Draws at most cells cells of text (stopping at its terminating zero);
// cells is clamped to 0..MaxStripCells. A two-byte character that begins in
// the last cell shows its left half only.
void DrawStrip(TFontSet& fontSet, HDC dc, int x, int y, const BYTE* text, int cells);
