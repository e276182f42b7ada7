#pragma once
// The lines of a document in the window's grid of 8 x 20 pixel cells, drawn
// through the text strip renderer.
#include "engine/EditBuffer.h"
#include "glyphs/DrawStrip.h"
#include "platform/Types.h"

// Cells are CellWidth (8) pixels wide; rows are 20 pixels apart, the 16-pixel
// strip at the top.
inline constexpr int RowHeight = 20;

// Draws line topLine + row into that row, inverse when highlight is set.
void DrawRow(TEditBuffer& buffer, HWND window, HDC dc, int row, int highlight);

// DrawRow of each row from first to last whose line exists, highlighted when
// the line lies in the marked block.
void DrawRows(TEditBuffer& buffer, HWND window, HDC dc, int firstRow, int lastRow);

// The paint handler's drawing: rows 0 to paintBottom / 20 + 1 (paintBottom is
// the bottom of the paint rectangle), then a syllable in composition over the
// caret cell, where the keys drew it.
void PaintRows(TEditBuffer& buffer, HWND window, HDC dc, int paintBottom);
void PaintRows(TEditBuffer& buffer, HWND window, HDC dc, const RECT& paint);

// DrawRows on a device context of the window.
void RedrawRows(TEditBuffer& buffer, HWND window, int firstRow, int lastRow);

// The caret row, inverse when highlight is set.
void DrawCaretRow(TEditBuffer& buffer, HWND window, int highlight);

// The caret row, inverse when it lies in the marked block.
void DrawCaretRowMarked(TEditBuffer& buffer, HWND window);

// Rows 0 to winRows whose line lies from blockFirst to lastLine, inverse.
void HighlightBlockRows(TEditBuffer& buffer, HWND window, int lastLine);

// Invalidates, with erasing, from pixel x of row down to the window's bottom.
void InvalidateFromRow(TEditBuffer& buffer, HWND window, int x, int row);

// Draws cells of text at window column column of the caret row, the caret
// hidden meanwhile: the few cells at the caret that change without a repaint.
void DrawCellsAtRow(TEditBuffer& buffer, HWND window, int column, const BYTE* text, int cells);

// One character at the caret cell: above 0x8000 two bytes, else the low byte.
void DrawCodeAtCaret(TEditBuffer& buffer, HWND window, uint16 code);

// Draws cells (1 to 3) blank cells at window column column of the caret row.
void DrawBlanks(TEditBuffer& buffer, HWND window, int column, int cells);

// Blanks the two-byte character after the cursor that a two-byte character
// typed over the cursor's byte would cut (overwrite mode).
void ClearForOverwrite(TEditBuffer& buffer, HWND window);
