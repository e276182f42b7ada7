// Line blocks: delete, copy and move within the document, and line delete.
#include "engine/Block.h"

#include <algorithm>
#include <cstring>

#include "engine/Caret.h"
#include "engine/Composition.h"
#include "engine/Drawing.h"
#include "engine/Scroll.h"
#include "platform/Platform.h"

namespace {

void Repaint(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

// A mark that followed its text out of the document goes back inside it.
int16 KeepMarkInside(int mark, int lineCount) {
    return static_cast<int16>(mark < 0 ? mark : std::min(mark, lineCount - 1));
}

// Where a mark goes when lines first..last (n of them) are removed: after
// them it moves up with its text, inside them to the line taking their place.
int16 MarkAfterDelete(int mark, int first, int last, int lineCount) {
    const int n = last - first + 1;
    if (mark > last) {
        mark -= n;
    } else if (mark >= first) {
        mark = first;
    }
    return KeepMarkInside(mark, lineCount);
}

// What inserting count lines before the cursor line does besides moving
// them into the table: the cursor stays on its text below them, the view
// follows, and they become the marked block.
void ShowInsertedLines(TEditBuffer& buffer, HWND window, int16 count) {
    buffer.curLine = static_cast<int16>(buffer.curLine + count);
    buffer.lineCount = static_cast<int16>(buffer.lineCount + count);

    if (buffer.caretRow == 0) {
        // A window showing one row or none has no rows to spare.
        const int16 d = count <= buffer.winRows / 2 ? count : std::max<int16>(buffer.winRows, 0);
        buffer.topLine = static_cast<int16>(buffer.topLine - d);
        buffer.caretRow = static_cast<int16>(buffer.caretRow + d);
    }
    if (buffer.lineCount < buffer.winRows - 2) {
        buffer.topLine = 0;
        buffer.caretRow = buffer.curLine;
    } else {
        buffer.topLine = static_cast<int16>(buffer.topLine + count);
        if (buffer.topLine < 0) {
            buffer.topLine = 0;
            buffer.caretRow = buffer.curLine;
        }
    }
    PlaceCaret(buffer, window);

    MakeCursorLine(buffer, buffer.curLine);
    buffer.vScrollMax = static_cast<int16>(buffer.vScrollMax + count);
    SetScrollPos(window, SB_VERT, buffer.topLine, FALSE);

    buffer.blockOn = 1;
    buffer.blockFirst = static_cast<int16>(buffer.curLine - count);
    buffer.blockLast = static_cast<int16>(buffer.curLine - 1);
    buffer.modified = 1;
}

} // namespace

void FinishComposition(TEditBuffer& buffer, HWND window) {
    if (CommitAndStepOver(buffer, window) != 0) {
        PlaceCaret(buffer, window);
    }
}

void DeleteLines(TEditBuffer& buffer, HWND window, int16 first, int16 last) {
    first = std::max<int16>(first, 0);
    last = std::min<int16>(last, static_cast<int16>(buffer.lineCount - 1));
    if (first > last) {
        buffer.blockOn = 0; // an empty block: nothing to remove
        return;
    }
    LineTable& lines = buffer.lines;
    const int oldCount = buffer.lineCount;
    const int n = last - first + 1;
    const bool wholeDocument = n == oldCount;
    if (wholeDocument) {
        ReportLinesReplaced(buffer, 0, oldCount, 1); // one empty line is left
    } else {
        ReportLinesReplaced(buffer, first, n, 0);
    }

    // An emptied document keeps the block of its first line as its one empty
    // line, so it never needs an allocation that could fail.
    const int firstFreed = wholeDocument ? first + 1 : first;
    for (int i = firstFreed; i <= last; ++i) {
        if (lines[i] != 0) {
            GlobalFree(lines[i]);
            lines[i] = 0;
        }
    }
    if (!wholeDocument) {
        std::copy(lines.begin() + last + 1, lines.begin() + oldCount, lines.begin() + first);
        std::fill(lines.begin() + oldCount - n, lines.begin() + oldCount, HGLOBAL{0});
    }
    const int newCount = wholeDocument ? 1 : oldCount - n;
    buffer.lineCount = static_cast<int16>(newCount);

    if (buffer.curLine > last) {
        buffer.curLine = static_cast<int16>(buffer.curLine - n);
    } else if (buffer.curLine >= first) {
        buffer.curLine = static_cast<int16>(std::min(static_cast<int>(first), newCount - 1));
    }
    buffer.topLine = static_cast<int16>(buffer.curLine - buffer.caretRow);
    if (buffer.topLine < 0) {
        buffer.topLine = 0;
        buffer.caretRow = buffer.curLine;
    }
    if (wholeDocument) {
        buffer.curLine = buffer.curCol = buffer.curLen = 0;
        buffer.caretRow = buffer.caretCol = buffer.topLine = buffer.leftCol = 0;
    }
    MakeCursorLine(buffer, buffer.curLine);
    if (wholeDocument && buffer.curText != nullptr) {
        buffer.curText[0] = 0;
        buffer.curLen = 0;
    }
    // The cursor may now stand on another line: its column follows the caret.
    SyncColumnToCaret(buffer, window);

    buffer.vScrollMax = static_cast<int16>(buffer.vScrollMax - (oldCount - newCount));
    PlaceCaret(buffer, window);
    SetScrollPos(window, SB_VERT, buffer.topLine, FALSE);

    buffer.blockFirst = MarkAfterDelete(buffer.blockFirst, first, last, newCount);
    buffer.blockLast = MarkAfterDelete(buffer.blockLast, first, last, newCount);
    buffer.blockOn = 0;
    buffer.modified = 1;
}

int InsertLinesAt(TEditBuffer& buffer, HWND window, int16 at, int16 source, int16 count) {
    LineTable& lines = buffer.lines;
    const int oldCount = buffer.lineCount;
    // Callers prepare at most what the scratch space holds, which keeps the
    // grown document below the scratch slots; never let a table move run past it.
    const int room = std::max(0, std::min(MaxLines - oldCount, ScratchLimit - source));
    count = static_cast<int16>(std::clamp<int>(count, 0, room));
    at = std::clamp<int16>(at, 0, static_cast<int16>(oldCount));
    if (count > 0) {
        ReportLinesReplaced(buffer, at, 0, count);
    }

    std::copy_backward(lines.begin() + at, lines.begin() + oldCount,
                       lines.begin() + oldCount + count);
    for (int i = 0; i < count; ++i) {
        lines[at + i] = lines[source + i];
        lines[source + i] = 0;
    }
    ShowInsertedLines(buffer, window, count);
    return 1;
}

void DeleteCurrentLine(TEditBuffer& buffer, HWND window, int16 line) {
    FinishComposition(buffer, window);
    if (!RemoveLine(buffer, line)) {
        return;
    }
    MakeCursorLine(buffer, buffer.curLine);
    buffer.vScrollMax -= 1;
    // The following line is now the cursor line: the column follows the caret.
    SyncColumnToCaret(buffer, window);
    InvalidateFromRow(buffer, window, 0, buffer.caretRow);
}

int DuplicateBlockLines(TEditBuffer& buffer, int16& slot) {
    for (int line = buffer.blockFirst; line <= buffer.blockLast && slot < ScratchLimit; ++line) {
        const BYTE* text = LineText(buffer, line);
        const HGLOBAL block = NewLineBlock();
        if (block == 0) {
            ShowOutOfMemory();
            return 0;
        }
        buffer.lines[slot] = block;
        if (text != nullptr) {
            BYTE* copy = static_cast<BYTE*>(GlobalLock(block));
            std::memcpy(copy, text, static_cast<std::size_t>(LineLength(text)) + 1);
            GlobalUnlock(block);
        }
        ++slot;
    }
    return 1;
}

void BlockDelete(TEditBuffer& buffer, HWND window) {
    if (!BlockMarked(buffer)) {
        return;
    }
    FinishComposition(buffer, window);
    DeleteLines(buffer, window, buffer.blockFirst, buffer.blockLast);
    Repaint(window);
}

namespace {

// Copies the marked block into the scratch slots from start; the number of
// lines prepared, or -1 after an allocation failure (the slots freed again).
int PrepareBlockCopy(TEditBuffer& buffer, int16 start) {
    int16 slot = start;
    if (!DuplicateBlockLines(buffer, slot)) {
        FreeLinesFrom(buffer, start);
        return -1;
    }
    return slot - start;
}

} // namespace

void BlockCopy(TEditBuffer& buffer, HWND window) {
    if (!BlockMarked(buffer)) {
        return;
    }
    FinishComposition(buffer, window);
    const int16 start = ScratchStart(buffer);
    const int count = PrepareBlockCopy(buffer, start);
    if (count < 0) {
        return;
    }
    InsertLinesAt(buffer, window, buffer.curLine, start, static_cast<int16>(count));
    Repaint(window);
}

void BlockMove(TEditBuffer& buffer, HWND window) {
    if (!BlockMarked(buffer)) {
        return;
    }
    FinishComposition(buffer, window);
    const int count = buffer.lineCount;
    const int first = std::max<int>(buffer.blockFirst, 0);
    const int last = std::min<int>(buffer.blockLast, count - 1);
    if (first > last) {
        return;
    }
    const auto moved = static_cast<int16>(last - first + 1);
    // The move is the block deleted, then inserted again before the line the
    // cursor stands on after the deletion; the table's entries are turned in
    // place to that order, so no move ever needs scratch lines.
    if (moved == count) {
        // Deleting every line leaves one empty line, and the block goes in
        // before it.
        if (count >= MaxLines) {
            MessageBeep(0);
            return;
        }
        const HGLOBAL empty = NewLineBlock();
        if (empty == 0) {
            ShowOutOfMemory();
            return;
        }
        ReportLinesReplaced(buffer, count, 0, 1);
        buffer.lines[count] = empty;
        buffer.curLine = buffer.curCol = 0;
        buffer.caretRow = buffer.caretCol = buffer.topLine = buffer.leftCol = 0;
        buffer.lineCount = 1;
        buffer.vScrollMax = static_cast<int16>(buffer.vScrollMax - (count - 1));
        MakeLineCurrent(buffer, count);
        buffer.curLen = 0;
        ShowInsertedLines(buffer, window, moved);
        Repaint(window);
        return;
    }
    const int remaining = count - moved;
    const int cursor = buffer.curLine;
    // The cursor line once the block is out: its own text, or the line that
    // takes the block's place (the last line when the block ended the document).
    const int at = cursor > last     ? cursor - moved
                   : cursor >= first ? std::min(first, remaining - 1)
                                     : cursor;
    const int target = at < first ? at : at + moved; // where that line is now
    const int low = std::min(first, target);
    const int high = std::max(last + 1, target);
    const auto slot = [&](int n) { return buffer.lines.begin() + n; };
    ReportLinesReplaced(buffer, low, high - low, high - low);
    if (target < first) {
        std::rotate(slot(target), slot(first), slot(last + 1));
    } else if (target > last + 1) {
        std::rotate(slot(first), slot(last + 1), slot(target));
    }

    // The cursor and view as the deletion leaves them: the caret keeps its
    // row where it can, and the column follows the caret on the cursor line.
    buffer.curLine = static_cast<int16>(at);
    buffer.lineCount = static_cast<int16>(remaining);
    buffer.topLine = static_cast<int16>(at - buffer.caretRow);
    if (buffer.topLine < 0) {
        buffer.topLine = 0;
        buffer.caretRow = buffer.curLine;
    }
    MakeLineCurrent(buffer, at + moved);
    buffer.curLen = LineLength(buffer.curText);
    SyncColumnToCaret(buffer, window);
    buffer.vScrollMax = static_cast<int16>(buffer.vScrollMax - moved);
    ShowInsertedLines(buffer, window, moved);
    Repaint(window);
}
