// Enter: a new line after the cursor line, with automatic indentation.
#include <algorithm>
#include <cstring>

#include "engine/Caret.h"
#include "engine/CharEntry.h"
#include "engine/Drawing.h"
#include "engine/Scroll.h"
#include "platform/ModalService.h"
#include "platform/ScrollBar.h"
#include "platform/Window.h"

namespace {

// Keeps the caret row inside the window after the cursor moved down a line.
void KeepCaretRowInView(TEditBuffer& buffer, HWND window) {
    const int lastRow = std::max<int>(buffer.winRows, 0);
    if (buffer.caretRow > buffer.winRows) {
        const int16 top = buffer.topLine;
        VScroll(buffer, window, SB_LINEDOWN, 0);
        VScroll(buffer, window, SB_ENDSCROLL, 0);
        if (buffer.topLine != top) {
            --buffer.caretRow;
        }
    }
    if (buffer.caretRow > lastRow) {
        // A window too low to scroll by lines (or none at all): move the view
        // itself so the cursor line stays on the caret row.
        const int shift = buffer.caretRow - lastRow;
        buffer.topLine = static_cast<int16>(buffer.topLine + shift);
        buffer.caretRow = static_cast<int16>(lastRow);
        InvalidateRect(window, nullptr, TRUE);
    }
}

void ScrollToLineStart(TEditBuffer& buffer, HWND window) {
    buffer.leftCol = 0;
    SetScrollPos(window, SB_HORZ, 0, TRUE);
    InvalidateRect(window, nullptr, TRUE);
}

} // namespace

void MeasureIndent(TEditBuffer& buffer, const BYTE* text) {
    int count = 0;
    while (count < IndentLimit && text[count] == ' ') {
        ++count;
    }
    if (text[count] == 0) {
        // An empty or all-space line keeps the caret's column.
        buffer.indent = static_cast<int16>(std::clamp<int>(buffer.caretCol, 0, IndentLimit));
    } else {
        buffer.indent = static_cast<int16>(count);
    }
}

int NewLine(TEditBuffer& buffer, HWND window) {
    const bool lastLine = buffer.curLine >= buffer.lineCount - 1;
    if (buffer.insertMode == 0 && !lastLine) {
        // Overwrite mode: on to the start of the next line, the text as it is.
        buffer.caretCol = 0;
        buffer.curCol = 0;
        ++buffer.caretRow;
        MakeCursorLine(buffer, buffer.curLine + 1);
        if (buffer.leftCol > 0) {
            ScrollToLineStart(buffer, window);
        }
        KeepCaretRowInView(buffer, window);
        PlaceCaret(buffer, window);
        return 1;
    }
    if (buffer.lineCount >= MaxLines) {
        MessageBeep(0); // the line table is full
        return 0;
    }
    const HGLOBAL block = NewLineBlock();
    if (block == 0) {
        ShowOutOfMemory();
        return 0;
    }
    BYTE* oldText = buffer.curText;
    const auto first = buffer.lines.begin();
    const int slot = buffer.curLine + 1;
    // The cursor line is split in two, or the new line follows the last.
    if (lastLine) {
        ReportLinesReplaced(buffer, buffer.lineCount, 0, 1);
    } else {
        ReportLinesReplaced(buffer, buffer.curLine, 1, 2);
    }
    if (!lastLine) {
        std::move_backward(first + slot, first + buffer.lineCount, first + buffer.lineCount + 1);
        buffer.lines[slot] = block;
        if (buffer.curLine <= buffer.blockLast) {
            ++buffer.blockLast;
        }
        if (buffer.curLine < buffer.blockFirst) {
            ++buffer.blockFirst;
        }
    } else {
        // The last line is not split: the new line after it starts empty.
        buffer.lines[buffer.lineCount] = block;
    }
    BYTE* newText = LineText(buffer, slot);
    if (!lastLine && buffer.curCol < buffer.curLen) {
        std::memcpy(newText, oldText + buffer.curCol,
                    static_cast<std::size_t>(buffer.curLen - buffer.curCol + 1));
        oldText[buffer.curCol] = 0;
    }
    ++buffer.lineCount;
    MakeCursorLine(buffer, slot);
    MeasureIndent(buffer, oldText);
    const int indent = std::min<int>(buffer.indent, LineBlockSize - 1 - buffer.curLen);
    if (indent > 0) {
        std::memmove(newText + indent, newText, static_cast<std::size_t>(buffer.curLen + 1));
        std::fill(newText, newText + indent, BYTE{' '});
        buffer.curLen = static_cast<int16>(buffer.curLen + indent);
    }
    ++buffer.vScrollMax;
    buffer.caretCol = static_cast<int16>(std::max(indent, 0));
    buffer.curCol = buffer.caretCol;
    if (buffer.leftCol > 0) {
        ScrollToLineStart(buffer, window);
    } else if (buffer.curLine != buffer.lineCount - 1) {
        InvalidateFromRow(buffer, window, 0, buffer.caretRow);
    }
    ++buffer.caretRow;
    KeepCaretRowInView(buffer, window);
    PlaceCaret(buffer, window);
    return 1;
}
