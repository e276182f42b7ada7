// Putting characters into the cursor line: insert and overwrite, the gap a
// new syllable takes, the room check, tabs and the free space up to the caret.
#include <algorithm>
#include <cstring>

#include "engine/ByteKind.h"
#include "engine/CharEntry.h"
#include "engine/Composition.h"
#include "engine/Drawing.h"
#include "engine/Scroll.h"
#include "platform/ModalService.h"
#include "platform/ScrollBar.h"

namespace {

// The last byte a line may use: the block's last byte holds its terminator.
constexpr int LastTextByte = LineBlockSize - 1;

constexpr int RightEdgeMargin = 6;

int CaretColumn(const TEditBuffer& buffer) {
    return buffer.leftCol + buffer.caretCol;
}

// The cursor stands inside the text, with the caret on it.
bool InsideText(const TEditBuffer& buffer) {
    return buffer.curCol < buffer.curLen && CaretColumn(buffer) < buffer.curLen;
}

// Moves bytes from the cursor to the line's end width places right.
void OpenAtCursor(TEditBuffer& buffer, int width) {
    BYTE* at = buffer.curText + buffer.curCol;
    std::memmove(at + width, at, static_cast<std::size_t>(buffer.curLen - buffer.curCol));
}

void Terminate(TEditBuffer& buffer) {
    buffer.curText[buffer.curLen] = 0;
}

} // namespace

int InsertByte(TEditBuffer& buffer, HWND window, BYTE ch) {
    const bool inside = InsideText(buffer);
    const bool grows = buffer.insertMode != 0 || !inside;
    if (buffer.curText == nullptr || (grows && buffer.curLen + 1 > LastTextByte) ||
        buffer.curCol + 1 > LastTextByte) {
        return 0;
    }
    ReportLineChange(buffer, buffer.curLine);
    if (buffer.insertMode != 0 && inside) {
        OpenAtCursor(buffer, 1);
    }
    if (grows) {
        ++buffer.curLen;
    } else {
        // Overwriting: a two-byte character under the cursor goes whole.
        if (ByteKind(buffer.curText, buffer.curCol) == KindFirst) {
            buffer.curText[buffer.curCol + 1] = ' ';
            DrawBlanks(buffer, window, buffer.caretCol + 1, 1);
        }
        buffer.curText[buffer.curCol] = ' ';
        DrawBlanks(buffer, window, buffer.caretCol, 1);
    }
    buffer.curText[buffer.curCol] = ch;
    ++buffer.curCol;
    Terminate(buffer);
    DrawBlanks(buffer, window, buffer.caretCol, 1);
    return 1;
}

int InsertPair(TEditBuffer& buffer, HWND window, uint16 code) {
    const bool inside = InsideText(buffer);
    const bool grows = buffer.insertMode != 0 || !inside;
    if (buffer.curText == nullptr || (grows && buffer.curLen + 2 > LastTextByte) ||
        buffer.curCol + 2 > LastTextByte) {
        return 0;
    }
    ReportLineChange(buffer, buffer.curLine);
    if (buffer.insertMode != 0 && inside) {
        OpenAtCursor(buffer, 2);
    }
    if (grows) {
        buffer.curLen = static_cast<int16>(buffer.curLen + 2);
    } else {
        if (ByteKind(buffer.curText, buffer.curCol + 1) == KindFirst) {
            const int end = std::min(buffer.curCol + 3, static_cast<int>(buffer.curLen));
            std::fill(buffer.curText + buffer.curCol, buffer.curText + end, BYTE{' '});
        }
        if (buffer.curCol + 1 >= buffer.curLen) {
            // Written over the line's last byte: the line ends right after it.
            buffer.curLen = static_cast<int16>(buffer.curCol + 2);
        }
    }
    buffer.curText[buffer.curCol] = static_cast<BYTE>(code >> 8);
    buffer.curText[buffer.curCol + 1] = static_cast<BYTE>(code & 0xFF);
    buffer.curCol = static_cast<int16>(buffer.curCol + 2);
    Terminate(buffer);
    DrawCodeAtCaret(buffer, window, FillSyllable);
    return 1;
}

void OpenSyllableGap(TEditBuffer& buffer, HWND window) {
    if (CaretColumn(buffer) > buffer.curLen || buffer.curLen + 2 > LastTextByte) {
        return;
    }
    ReportLineChange(buffer, buffer.curLine);
    OpenAtCursor(buffer, 2);
    buffer.curText[buffer.curCol] = ' ';
    buffer.curText[buffer.curCol + 1] = ' ';
    buffer.curLen = static_cast<int16>(buffer.curLen + 2);
    Terminate(buffer);
    DrawCaretRowMarked(buffer, window);
    DrawCodeAtCaret(buffer, window, FillSyllable);
}

int CheckRoom(TEditBuffer& buffer, HWND window) {
    if (buffer.curLen >= TypingLimit || CaretColumn(buffer) >= TypingLimit) {
        MessageBeep(0);
        return 0;
    }
    if (buffer.caretCol >= buffer.winCols - RightEdgeMargin) {
        HScroll(buffer, window, SB_PAGERIGHT, 0);
        HScroll(buffer, window, SB_ENDSCROLL, 0);
    } else if (buffer.caretCol < 0) {
        HScroll(buffer, window, SB_PAGELEFT, 0);
        HScroll(buffer, window, SB_ENDSCROLL, 0);
    }
    return 1;
}

void PadToCaret(TEditBuffer& buffer) {
    const int column = std::min(CaretColumn(buffer), LastTextByte);
    if (column <= buffer.curLen || buffer.curText == nullptr) {
        return;
    }
    ReportLineChange(buffer, buffer.curLine);
    std::fill(buffer.curText + buffer.curLen, buffer.curText + column, BYTE{' '});
    buffer.curLen = static_cast<int16>(column);
    buffer.curCol = static_cast<int16>(column);
    Terminate(buffer);
}

int InsertTab(TEditBuffer& buffer, HWND window) {
    CommitAndStepOver(buffer, window);
    if (buffer.curLen >= TabLimit) {
        return 0;
    }
    // The tab stops count window columns (a caret left of the window still
    // reaches the next stop).
    const int width = 8 - ((buffer.caretCol % 8) + 8) % 8;
    // In the free space the caret goes no further than typing can follow it;
    // unbounded, held-down Tab would carry caretCol past its 16 bits.
    if (buffer.leftCol + buffer.caretCol + width > TypingLimit) {
        return 0;
    }
    if (buffer.insertMode != 0 && InsideText(buffer)) {
        ReportLineChange(buffer, buffer.curLine);
        OpenAtCursor(buffer, width);
        std::fill(buffer.curText + buffer.curCol, buffer.curText + buffer.curCol + width,
                  BYTE{' '});
        buffer.curCol = static_cast<int16>(buffer.curCol + width);
        buffer.curLen = static_cast<int16>(buffer.curLen + width);
    }
    Terminate(buffer);
    return width;
}
