#include "engine/Drawing.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/ByteKind.h"
#include "engine/Composition.h"
#include "glyphs/DrawStrip.h"
#include "glyphs/FontSet.h"
#include "platform/Caret.h"
#include "platform/Gdi.h"
#include "platform/Window.h"

namespace {

constexpr BYTE Blank3[] = "   ";

bool InMarkedBlock(const TEditBuffer& buffer, int line) {
    return buffer.blockOn != 0 && buffer.blockFirst <= line && line <= buffer.blockLast;
}

void DrawWithDC(TEditBuffer& buffer, HWND window, int row, int highlight) {
    const HDC dc = GetDC(window);
    DrawRow(buffer, window, dc, row, highlight);
    ReleaseDC(window, dc);
}

} // namespace

void DrawRow(TEditBuffer& buffer, HWND, HDC dc, int row, int highlight) {
    const int line = buffer.topLine + row;
    const BYTE* text = LineText(buffer, line);
    if (line < 0 || line >= buffer.lineCount || text == nullptr || buffer.winCols <= 0) {
        return;
    }
    const int left = std::max<int>(buffer.leftCol, 0);
    const int length = LineLength(text);
    if (left >= length) {
        return; // the line ends before the view's first column
    }
    // The work copy holds the whole line and a terminator; the window's span
    // beyond the line's end counts as zero without being stored.
    std::array<BYTE, LineBlockSize + 1> work{};
    std::memcpy(work.data(), text, length);
    if (left >= 1 && ByteKind(text, left) == KindSecond) {
        // A character cut by the left edge shows as one blank cell.
        work[left - 1] = ' ';
        work[left] = ' ';
    }
    const int right = left + buffer.winCols;
    if (ByteKind(text, right) == KindSecond) {
        // A character cut by the right edge is not drawn at all.
        work[right - 1] = 0;
    }
    const int cells = static_cast<int>(
        std::min<std::size_t>(std::strlen(reinterpret_cast<const char*>(work.data() + left)),
                              static_cast<std::size_t>(buffer.winCols)));
    buffer.fontSet.inverse = static_cast<int16>(highlight != 0);
    DrawStrip(buffer.fontSet, dc, 0, row * RowHeight, work.data() + left, cells);
    buffer.fontSet.inverse = 0;
}

void DrawRows(TEditBuffer& buffer, HWND window, HDC dc, int firstRow, int lastRow) {
    for (int row = firstRow; row <= lastRow; ++row) {
        const int line = buffer.topLine + row;
        if (line < 0 || line >= buffer.lineCount) {
            continue;
        }
        DrawRow(buffer, window, dc, row, InMarkedBlock(buffer, line));
    }
}

void PaintRows(TEditBuffer& buffer, HWND window, HDC dc, int paintBottom) {
    const int lastRow = paintBottom / RowHeight + 1;
    DrawRows(buffer, window, dc, 0, lastRow);
    const bool caretInView = buffer.caretRow >= 0 && buffer.caretRow <= lastRow &&
                             buffer.caretCol >= 0 && buffer.caretCol < buffer.winCols;
    if (InComposition(buffer) != 0 && caretInView) {
        // The syllable in composition is not in the text, so the rows just
        // painted over its cell: it goes back on top, as the keys left it.
        const BYTE syllable[] = {HighByte(buffer.imeCur), LowByte(buffer.imeCur), 0};
        DrawStrip(buffer.fontSet, dc, buffer.caretCol * CellWidth, buffer.caretRow * RowHeight,
                  syllable, 2);
    }
}

void PaintRows(TEditBuffer& buffer, HWND window, HDC dc, const RECT& paint) {
    PaintRows(buffer, window, dc, paint.bottom);
}

void RedrawRows(TEditBuffer& buffer, HWND window, int firstRow, int lastRow) {
    const HDC dc = GetDC(window);
    DrawRows(buffer, window, dc, firstRow, lastRow);
    ReleaseDC(window, dc);
}

void DrawCaretRow(TEditBuffer& buffer, HWND window, int highlight) {
    DrawWithDC(buffer, window, buffer.caretRow, highlight);
}

void DrawCaretRowMarked(TEditBuffer& buffer, HWND window) {
    DrawCaretRow(buffer, window, InMarkedBlock(buffer, buffer.topLine + buffer.caretRow));
}

void HighlightBlockRows(TEditBuffer& buffer, HWND window, int lastLine) {
    for (int row = 0; row <= buffer.winRows; ++row) {
        const int line = buffer.topLine + row;
        if (buffer.blockFirst <= line && line <= lastLine) {
            DrawWithDC(buffer, window, row, 1);
        }
    }
}

void InvalidateFromRow(TEditBuffer& buffer, HWND window, int x, int row) {
    const RECT area{x, row * RowHeight, buffer.winCols * CellWidth,
                    (buffer.winRows + 2) * RowHeight};
    InvalidateRect(window, &area, TRUE);
}

void DrawCodeAtCaret(TEditBuffer& buffer, HWND window, uint16 code) {
    if (buffer.caretCol > 147) {
        return;
    }
    BYTE bytes[3] = {};
    int cells = 1;
    if (code > 0x8000) {
        bytes[0] = static_cast<BYTE>(code >> 8);
        bytes[1] = static_cast<BYTE>(code & 0xFF);
        cells = 2;
    } else {
        bytes[0] = static_cast<BYTE>(code & 0xFF);
    }
    DrawCellsAtRow(buffer, window, buffer.caretCol, bytes, cells);
}

void DrawCellsAtRow(TEditBuffer& buffer, HWND window, int column, const BYTE* text, int cells) {
    HideCaret(window);
    const HDC dc = GetDC(window);
    DrawStrip(buffer.fontSet, dc, column * CellWidth, buffer.caretRow * RowHeight, text, cells);
    ReleaseDC(window, dc);
    ShowCaret(window);
}

void DrawBlanks(TEditBuffer& buffer, HWND window, int column, int cells) {
    DrawCellsAtRow(buffer, window, column, Blank3, std::clamp(cells, 0, 3));
}

void ClearForOverwrite(TEditBuffer& buffer, HWND window) {
    BYTE* text = buffer.curText;
    const int at = buffer.curCol;
    if (text == nullptr || at < 0 || ByteKind(text, at + 1) != KindFirst) {
        return;
    }
    DrawBlanks(buffer, window, buffer.caretCol, 3);
    ReportLineChange(buffer, buffer.curLine);
    // Only bytes inside the line become spaces: a lone first byte at the
    // line's end must not carry the blanking over the terminator.
    const int end = std::min(at + 3, static_cast<int>(buffer.curLen));
    for (int i = at; i < end; ++i) {
        text[i] = ' ';
    }
}
