/*
 * Keeps the window's row and column counts, its two scroll ranges and the cursor in step with one
 * another. Scrolling takes two calls: an action code only stores an amount in a pending variable,
 * and SB_ENDSCROLL adds it to topLine or leftCol, bounds the result and moves the view. A vertical
 * scroll leaves the cursor line alone until SyncLineToCaret derives it from the caret row, while a
 * horizontal one shifts the caret column at once so that the cursor stays on its text.
 */
#include "engine/Scroll.h"

#include <algorithm>

#include "engine/ByteKind.h"
#include "engine/Caret.h"
#include "engine/Composition.h"
#include "engine/Drawing.h"
#include "platform/ScrollBar.h"
#include "platform/Window.h"

int16 pendingVScroll = 0;
int16 pendingHScroll = 0;

namespace {

// The widest line a view is laid out for: 150 bytes and one column behind.
constexpr int ViewColumns = 151;

} // namespace

void UpdateMetrics(TEditBuffer& buffer, HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    buffer.clientWidth = static_cast<int16>(client.right - client.left);
    buffer.clientHeight = static_cast<int16>(client.bottom - client.top);
    // winRows is one less than the rows that fit, so it is the index of the last full row. Were
    // RowHeight 20, a height of 399 would give 400 / 20 - 1 = 19; the added pixel lets a row one
    // pixel short count.
    buffer.winRows = static_cast<int16>((buffer.clientHeight + 1) / RowHeight - 1);
    buffer.winCols = static_cast<int16>(buffer.clientWidth / CellWidth);
    if (buffer.setupDone != 1) {
        return;
    }
    buffer.vScrollMax = VerticalMaximum(buffer);
    // Negative in a window wider than ViewColumns; the bar then gets an empty range, which hides
    // it.
    buffer.hScrollMax = static_cast<int16>(ViewColumns - buffer.winCols);
    // The vertical bar always stays, even for a document that fits.
    SetScrollRange(window, SB_VERT, 0, buffer.vScrollMax > 0 ? buffer.vScrollMax : 1, FALSE);
    SetScrollPos(window, SB_VERT, buffer.topLine, TRUE);
    if (buffer.hScrollMax > 0) {
        SetScrollRange(window, SB_HORZ, 0, buffer.hScrollMax, FALSE);
        SetScrollPos(window, SB_HORZ, buffer.leftCol, TRUE);
    } else {
        SetScrollRange(window, SB_HORZ, 0, 0, TRUE);
    }
}

// With 100 lines and winRows 24 this is min(77, 99) = 77; with winRows 1 it is min(100, 99) = 99.
int16 VerticalMaximum(const TEditBuffer& buffer) {
    return static_cast<int16>(
        std::min(buffer.lineCount - buffer.winRows + 1, buffer.lineCount - 1));
}

int16 PageLines(const TEditBuffer& buffer) {
    return std::max<int16>(buffer.winRows, 1);
}

void VScroll(TEditBuffer& buffer, HWND window, WPARAM code, int16 position) {
    if (buffer.lineCount <= buffer.winRows) {
        return; // the document fits
    }
    switch (code) {
    case SB_LINEUP:
        pendingVScroll = -1;
        return;
    case SB_LINEDOWN:
        pendingVScroll = 1;
        return;
    case SB_PAGEUP:
        pendingVScroll = static_cast<int16>(-PageLines(buffer));
        return;
    case SB_PAGEDOWN:
        pendingVScroll = PageLines(buffer);
        return;
    case SB_THUMBPOSITION:
        pendingVScroll = static_cast<int16>(position - buffer.topLine);
        return;
    case SB_ENDSCROLL:
        break;
    default:
        return; // the view does not follow the thumb while it is dragged
    }
    int next = std::max(buffer.topLine + pendingVScroll, 0);
    if (next > buffer.vScrollMax) {
        // The range catches up with a document that grew.
        SetScrollRange(window, SB_VERT, 0, VerticalMaximum(buffer), FALSE);
    }
    // Line-down and page-down are not bounded by the scroll maximum, but the
    // top row must always show a line, or the cursor would have none to go to.
    next = std::min(next, buffer.lineCount - 1);
    if (next != buffer.topLine) {
        ScrollWindow(window, 0, (buffer.topLine - next) * RowHeight, nullptr, nullptr);
        // Stored before UpdateWindow, which paints at once and must find the new top line.
        buffer.topLine = static_cast<int16>(next);
        SetScrollPos(window, SB_VERT, next, TRUE);
        UpdateWindow(window);
    }
}

void HScroll(TEditBuffer& buffer, HWND window, WPARAM code, LPARAM lParam) {
    // A caller may pass its own step in the low word; the window's own scroll bar sends lParam 0
    // and gets two columns.
    const auto step = static_cast<int16>(lParam != 0 ? LOWORD(lParam) : 2);
    switch (code) {
    case SB_LINELEFT:
        pendingHScroll = static_cast<int16>(-step);
        return;
    case SB_LINERIGHT:
        pendingHScroll = step;
        return;
    case SB_PAGELEFT:
        pendingHScroll = static_cast<int16>(-(buffer.winCols / 3));
        return;
    case SB_PAGERIGHT:
        pendingHScroll = static_cast<int16>(buffer.winCols / 3);
        return;
    case SB_THUMBPOSITION:
        pendingHScroll = static_cast<int16>(static_cast<int16>(LOWORD(lParam)) - buffer.leftCol);
        return;
    case SB_ENDSCROLL:
        break;
    default:
        return;
    }
    const int next =
        std::clamp(buffer.leftCol + pendingHScroll, 0, std::max<int>(buffer.hScrollMax, 0));
    if (next != buffer.leftCol) {
        // Going from leftCol 10 to 14 passes -4, so a caret at 20 moves to 16 and still stands on
        // column 30.
        ShiftCaret(buffer, window, buffer.leftCol - next);
        buffer.leftCol = static_cast<int16>(next);
        SetScrollPos(window, SB_HORZ, next, TRUE);
        InvalidateRect(window, nullptr, TRUE);
    }
}

void ShiftCaret(TEditBuffer& buffer, HWND window, int delta) {
    buffer.caretCol = static_cast<int16>(buffer.caretCol + delta);
    const bool outside = buffer.caretCol < 0 || buffer.caretCol > buffer.winCols - 1;
    if (outside) {
        CommitAndStepOver(buffer, window);
    }
    PlaceCaret(buffer, window);
}

void SyncLineToCaret(TEditBuffer& buffer, HWND window) {
    const int top = std::clamp<int>(buffer.topLine, 0, buffer.lineCount - 1);
    if (top != buffer.topLine) {
        buffer.topLine = static_cast<int16>(top);
        SetScrollPos(window, SB_VERT, top, TRUE);
        InvalidateRect(window, nullptr, TRUE);
    }
    if (buffer.caretRow > buffer.lineCount - buffer.topLine - 1) {
        buffer.caretRow = 0; // the row holds no line
    }
    MakeCursorLine(buffer, buffer.topLine + buffer.caretRow);
    PlaceCaret(buffer, window);
}

void SyncColumnToCaret(TEditBuffer& buffer, HWND) {
    const int column = buffer.leftCol + buffer.caretCol;
    if (column > buffer.curLen) {
        buffer.curCol = buffer.curLen; // free cursor space right of the end
        return;
    }
    buffer.curCol = static_cast<int16>(column);
    // Both columns step back together, so leftCol + caretCol still equals curCol. The caret is not
    // redrawn here; that is left to the caller.
    if (ByteKind(buffer.curText, buffer.curCol) == KindSecond) {
        --buffer.caretCol;
        --buffer.curCol;
    }
}
