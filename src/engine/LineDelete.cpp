// Taking characters out of a line and joining a line with the next.
#include <algorithm>
#include <cstring>

#include "engine/ByteKind.h"
#include "engine/Caret.h"
#include "engine/CharEntry.h"
#include "engine/Drawing.h"
#include "engine/Scroll.h"
#include "platform/Caret.h"
#include "platform/Memory.h"
#include "platform/ScrollBar.h"

void BackspaceKey(TEditBuffer& buffer, HWND window) {
    if (buffer.caretCol <= 0 && buffer.leftCol > 0) {
        HScroll(buffer, window, SB_PAGELEFT, 0);
        HScroll(buffer, window, SB_ENDSCROLL, 0);
        return;
    }
    if (buffer.leftCol + buffer.caretCol > buffer.curLen) {
        // Free space right of the line's end: only the caret moves.
        --buffer.caretCol;
        PlaceCaret(buffer, window);
        return;
    }
    if (buffer.curCol <= 0) {
        return; // Backspace never joins a line with the one before it
    }
    const int width = ByteKind(buffer.curText, buffer.curCol - 1) == KindSecond ? 2 : 1;
    buffer.curCol = static_cast<int16>(buffer.curCol - width);
    buffer.caretCol = static_cast<int16>(buffer.caretCol - width);
    DeleteChar(buffer, window);
    PlaceCaret(buffer, window);
}

void DeleteChar(TEditBuffer& buffer, HWND window) {
    if (buffer.leftCol + buffer.caretCol > buffer.curLen) {
        PadToCaret(buffer);
    }
    if (buffer.curCol >= buffer.curLen) {
        if (buffer.curLine < buffer.lineCount - 1) {
            JoinNextLine(buffer);
            InvalidateFromRow(buffer, window, 0, buffer.caretRow);
        }
        return;
    }
    ReportLineChange(buffer, buffer.curLine);
    BYTE* text = buffer.curText;
    int width = ByteKind(text, buffer.curCol) == KindFirst ? 2 : 1;
    // A lone first byte at the line's end goes alone.
    width = std::min(width, buffer.curLen - buffer.curCol);
    buffer.curLen = static_cast<int16>(buffer.curLen - width);
    std::memmove(text + buffer.curCol, text + buffer.curCol + width,
                 static_cast<std::size_t>(buffer.curLen - buffer.curCol));
    text[buffer.curLen] = 0;
    HideCaret(window);
    // Blank the cells the line's end vacated, then redraw the rest of the row.
    DrawBlanks(buffer, window, buffer.caretCol + buffer.curLen - buffer.curCol, width);
    DrawCaretRowMarked(buffer, window);
    ShowCaret(window);
}

int JoinNextLine(TEditBuffer& buffer) {
    const int next = buffer.curLine + 1;
    BYTE* nextText = LineText(buffer, next);
    if (next >= buffer.lineCount || nextText == nullptr || buffer.curText == nullptr) {
        return 0;
    }
    const int nextLength = LineLength(nextText);
    if (buffer.curLen + nextLength > JoinLimit) {
        int take = std::max(JoinLimit - buffer.curLen, 0);
        if (take == 0) {
            return 0; // the cursor line is full: nothing moves
        }
        if (ByteKind(nextText, take) == KindSecond) {
            ++take; // a two-byte character at the cut moves whole
        }
        ReportLinesReplaced(buffer, buffer.curLine, 2, 2);
        std::memcpy(buffer.curText + buffer.curLen, nextText, static_cast<std::size_t>(take));
        buffer.curLen = static_cast<int16>(buffer.curLen + take);
        buffer.curText[buffer.curLen] = 0;
        std::memmove(nextText, nextText + take, static_cast<std::size_t>(nextLength - take + 1));
        buffer.modified = 1;
        return 1;
    }
    ReportLineChange(buffer, buffer.curLine);
    std::memcpy(buffer.curText + buffer.curLen, nextText, static_cast<std::size_t>(nextLength + 1));
    buffer.curLen = static_cast<int16>(buffer.curLen + nextLength);
    if (RemoveLine(buffer, next) == 0) {
        // The document's last line, which RemoveLine keeps: released here.
        ReportLinesReplaced(buffer, next, 1, 0);
        GlobalFree(buffer.lines[next]);
        buffer.lines[next] = 0;
        if (buffer.blockFirst > next) {
            --buffer.blockFirst;
        }
        if (buffer.blockLast >= next) {
            --buffer.blockLast;
        }
        --buffer.lineCount;
        // A block that began on the removed line is left empty, as joining a
        // middle line leaves it; its first mark would now point past the
        // document, and moving it onto the joined line would mark text that
        // was never marked. So the empty block ends just above the last line.
        if (buffer.blockFirst >= buffer.lineCount) {
            buffer.blockFirst = static_cast<int16>(buffer.lineCount - 1);
            buffer.blockLast =
                std::min(buffer.blockLast, static_cast<int16>(buffer.blockFirst - 1));
        }
    }
    --buffer.vScrollMax;
    buffer.modified = 1;
    return 1;
}
