// Cursor movement, the insert toggle, Delete and line-block marking.
#include "engine/Navigation.h"

#include <algorithm>

#include "engine/ByteKind.h"
#include "engine/Caret.h"
#include "engine/CharEntry.h"
#include "engine/Composition.h"
#include "engine/Drawing.h"
#include "engine/Scroll.h"
#include "platform/Platform.h"

namespace {

// The scroll actions of the keys are an action code and SB_ENDSCROLL applied
// back to back, as the scroll bar itself delivers them.
void ScrollV(TEditBuffer& buffer, HWND window, WPARAM code) {
    VScroll(buffer, window, code, 0);
    VScroll(buffer, window, SB_ENDSCROLL, 0);
}

void ScrollH(TEditBuffer& buffer, HWND window, WPARAM code) {
    HScroll(buffer, window, code, 0);
    HScroll(buffer, window, SB_ENDSCROLL, 0);
}

// The first step of most keys: finish a syllable in composition in the line.
void Commit(TEditBuffer& buffer, HWND window) {
    CommitSyllable(buffer, window);
}

int16 ScreenColumn(const TEditBuffer& buffer) {
    return static_cast<int16>(buffer.leftCol + buffer.caretCol);
}

int Kind(const TEditBuffer& buffer, int i) {
    return ByteKind(buffer.curText, i);
}

// Makes line n the cursor line, the caret keeping its screen column: in free
// cursor space on a shorter line curCol stops at the line's end.
void EnterLine(TEditBuffer& buffer, int16 n) {
    MakeCursorLine(buffer, n);
    const int column = std::max<int>(0, ScreenColumn(buffer));
    buffer.curCol = static_cast<int16>(std::min<int>(column, buffer.curLen));
}

void InvalidateAll(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
}

} // namespace

void MoveLeft(TEditBuffer& buffer, HWND window) {
    int16 step = 1;
    CommitAndStepOver(buffer, window);
    bool textMoved = false;
    if (ScreenColumn(buffer) > buffer.curLen || buffer.curCol <= 0) {
        buffer.caretCol -= 1;
    } else {
        step = Kind(buffer, buffer.curCol - 1) == KindSecond ? 2 : 1;
        buffer.caretCol -= step;
        buffer.curCol -= step;
        textMoved = true;
    }
    if (buffer.caretCol >= 0) {
        return;
    }
    if (buffer.leftCol <= 0) {
        buffer.leftCol = 0;
        buffer.caretCol = 0;
        buffer.curCol = 0;
        return;
    }
    ScrollH(buffer, window, SB_PAGELEFT);
    // The first Left at the left edge of a scrolled view only scrolls: the
    // cursor stays on its character. Only what the step moved goes back, and
    // a cursor already at the line's start (its caret left of a view scrolled
    // past a short line) stays at column 0.
    if (ScreenColumn(buffer) < buffer.curLen && buffer.curCol >= 0 &&
        buffer.curCol < buffer.curLen) {
        buffer.caretCol += step;
        if (textMoved) {
            buffer.curCol += step;
        }
    }
    if (ScreenColumn(buffer) < 0) {
        buffer.caretCol = static_cast<int16>(-buffer.leftCol);
    }
}

namespace {

// The width of the character at the cursor, never reaching past the line's end.
int16 WidthAtCursor(const TEditBuffer& buffer) {
    const int width = Kind(buffer, buffer.curCol) == KindFirst ? 2 : 1;
    return static_cast<int16>(std::min(width, buffer.curLen - buffer.curCol));
}

} // namespace

void MoveRight(TEditBuffer& buffer, HWND window) {
    int16 step = 1;
    Commit(buffer, window);
    if (ScreenColumn(buffer) < buffer.curLen && buffer.curCol < buffer.curLen) {
        step = WidthAtCursor(buffer);
        buffer.caretCol += step;
        buffer.curCol += step;
    } else {
        buffer.caretCol += 1;
    }
    if (buffer.caretCol <= buffer.winCols - 1) {
        return;
    }
    if (buffer.curCol >= 146) {
        return;
    }
    if (ScreenColumn(buffer) > 146) {
        buffer.caretCol -= step;
        return;
    }
    ScrollH(buffer, window, SB_PAGERIGHT);
    if (ScreenColumn(buffer) < buffer.curLen && buffer.curCol >= 0 &&
        buffer.curCol < buffer.curLen) {
        // Over the next character, which need not be as wide as the last.
        step = WidthAtCursor(buffer);
        buffer.caretCol += step;
        buffer.curCol += step;
    }
}

void MoveUp(TEditBuffer& buffer, HWND window) {
    Commit(buffer, window);
    if (buffer.caretRow == 0) {
        if (buffer.topLine <= 0) {
            return;
        }
        const int16 top = buffer.topLine;
        ScrollV(buffer, window, SB_LINEUP);
        if (buffer.topLine == top) {
            // The scroll is refused while the document fits the window, yet
            // the view may still start below line 0 after lines were
            // deleted: move it by hand so the cursor line stays on the caret row.
            buffer.topLine -= 1;
            SetScrollPos(window, SB_VERT, buffer.topLine, TRUE);
            InvalidateAll(window);
        }
        buffer.caretRow += 1;
    }
    EnterLine(buffer, static_cast<int16>(buffer.curLine - 1));
    buffer.caretRow -= 1;
}

void MoveDown(TEditBuffer& buffer, HWND window) {
    Commit(buffer, window);
    if (buffer.curLine >= buffer.lineCount - 1) {
        return;
    }
    EnterLine(buffer, static_cast<int16>(buffer.curLine + 1));
    buffer.caretRow += 1;
    if (buffer.caretRow > buffer.winRows && buffer.curLine < buffer.lineCount) {
        ScrollV(buffer, window, SB_LINEDOWN);
        buffer.caretRow -= 1;
    }
}

void PageUp(TEditBuffer& buffer, HWND window) {
    Commit(buffer, window);
    if (buffer.topLine <= 0) {
        return;
    }
    ScrollV(buffer, window, SB_PAGEUP);
    SyncLineToCaret(buffer, window);
    SyncColumnToCaret(buffer, window);
}

void PageDown(TEditBuffer& buffer, HWND window) {
    Commit(buffer, window);
    if (buffer.curLine < buffer.lineCount - 2 &&
        buffer.topLine < buffer.lineCount - buffer.winRows - 1) {
        ScrollV(buffer, window, SB_PAGEDOWN);
        SyncLineToCaret(buffer, window);
        SyncColumnToCaret(buffer, window);
    }
}

void DocumentTop(TEditBuffer& buffer, HWND window) {
    Commit(buffer, window);
    if (buffer.topLine <= 0) {
        return;
    }
    buffer.topLine = 0;
    SetScrollPos(window, SB_VERT, 0, TRUE);
    InvalidateAll(window);
    SyncLineToCaret(buffer, window);
    SyncColumnToCaret(buffer, window);
}

void DocumentEnd(TEditBuffer& buffer, HWND window) {
    Commit(buffer, window);
    if (buffer.curLine >= buffer.lineCount - 1 ||
        buffer.lineCount - buffer.topLine <= buffer.winRows) {
        return;
    }
    // The vertical maximum: the last line in row winRows - 2, or in row 0 of
    // a window too low for that.
    buffer.topLine = VerticalMaximum(buffer);
    InvalidateAll(window);
    SetScrollPos(window, SB_VERT, buffer.topLine, TRUE);
    SyncLineToCaret(buffer, window);
    SyncColumnToCaret(buffer, window);
}

void LineHome(TEditBuffer& buffer, HWND window) {
    Commit(buffer, window);
    buffer.caretCol = 0;
    buffer.curCol = 0;
    if (buffer.leftCol > 0) {
        buffer.leftCol = 0;
        SetScrollPos(window, SB_HORZ, 0, TRUE);
        InvalidateAll(window);
    }
}

void LineEnd(TEditBuffer& buffer, HWND window) {
    Commit(buffer, window);
    if (buffer.curLen < buffer.leftCol + buffer.winCols) {
        // Negative when the line ends left of the view: the caret waits
        // outside the window until typing scrolls it back.
        buffer.caretCol = static_cast<int16>(buffer.curLen - buffer.leftCol);
    } else {
        const int half = buffer.winCols / 2;
        buffer.leftCol = static_cast<int16>(
            buffer.hScrollMax + half < buffer.curLen ? buffer.hScrollMax : buffer.curLen - half);
        buffer.caretCol = static_cast<int16>(buffer.curLen - buffer.leftCol);
        InvalidateAll(window);
        SetScrollPos(window, SB_HORZ, buffer.leftCol, TRUE);
    }
    buffer.curCol = buffer.curLen;
}

void ToggleInsert(TEditBuffer& buffer, HWND /*window*/) {
    buffer.insertMode = buffer.insertMode == 0 ? 1 : 0;
}

void DeleteAtCursor(TEditBuffer& buffer, HWND window) {
    if (InComposition(buffer)) {
        // The syllable goes into the line in front of the cursor and is the
        // character deleted next: Delete drops it.
        Commit(buffer, window);
        DrawCodeAtCaret(buffer, window, FillSyllable);
    }
    DeleteChar(buffer, window);
    buffer.modified = 1;
}

void MarkDown(TEditBuffer& buffer, HWND window) {
    HideCaret(window);
    if (buffer.blockOn) {
        if (buffer.blockLast + 1 == buffer.lineCount) {
            // The block reaches the last line: it cannot grow.
        } else if (buffer.blockLast + 1 == buffer.curLine) {
            buffer.blockLast += 1;
            DrawCaretRow(buffer, window, 1);
        } else if (buffer.blockLast + 1 < buffer.curLine) {
            buffer.blockLast = buffer.curLine;
            HighlightBlockRows(buffer, window, buffer.curLine);
        } else {
            buffer.blockOn = 0;
            RedrawRows(buffer, window, buffer.blockFirst - buffer.topLine,
                       buffer.blockLast - buffer.topLine);
        }
    }
    if (!buffer.blockOn) {
        buffer.blockOn = 1;
        buffer.blockFirst = buffer.curLine;
        buffer.blockLast = buffer.curLine;
        DrawCaretRow(buffer, window, 1);
    }
    ShowCaret(window);
}

namespace {

// Gives back the block's last line, the one just above the caret.
void ReleaseLastLine(TEditBuffer& buffer, HWND window) {
    // A mark never goes below -1, the value of "no line".
    buffer.blockLast = static_cast<int16>(std::max(buffer.blockLast - 1, -1));
    if (buffer.caretRow > 0) {
        RedrawRows(buffer, window, buffer.caretRow - 1, buffer.caretRow - 1);
    }
    if (buffer.blockLast < buffer.blockFirst) {
        buffer.blockOn = 0;
    }
}

} // namespace

void MarkUp(TEditBuffer& buffer, HWND window) {
    if (!buffer.blockOn) {
        return;
    }
    HideCaret(window);
    if (buffer.blockLast + 1 == buffer.curLine) {
        ReleaseLastLine(buffer, window);
    } else if (buffer.blockFirst <= buffer.curLine && buffer.curLine <= buffer.blockLast) {
        buffer.blockLast = static_cast<int16>(buffer.curLine - 1);
        RedrawRows(buffer, window, 0, buffer.winRows + 1);
        ReleaseLastLine(buffer, window);
    } else {
        buffer.blockOn = 0;
        RedrawRows(buffer, window, 0, buffer.winRows + 1);
    }
    ShowCaret(window);
}

void UnmarkBlock(TEditBuffer& buffer, HWND window) {
    buffer.blockOn = 0;
    RedrawRows(buffer, window, buffer.blockFirst - buffer.topLine,
               buffer.blockLast - buffer.topLine);
}

void CloseKeyStep(TEditBuffer& buffer, HWND window) {
    if (ScreenColumn(buffer) < buffer.curLen && Kind(buffer, buffer.curCol) == KindSecond) {
        buffer.caretCol -= 1;
        buffer.curCol -= 1;
    }
    PlaceCaret(buffer, window);
}
