/*
 * Keeps a document's text as a table of fixed-size movable memory blocks, one per line, and tracks
 * the line the cursor works on. MakeLineCurrent fills an empty slot on first use and points
 * curText at its block; MakeCursorLine also sets curLine and curLen. RemoveLine leaves those three
 * alone, so a caller that removes the cursor's line or one above it has to renew them. The table
 * owns its blocks, and the destructor frees them.
 */
#include "engine/EditBuffer.h"

#include <algorithm>
#include <cstring>

#include "engine/Layout.h"
#include "platform/Memory.h"
#include "platform/ModalService.h"
#include "platform/Window.h"

TEditBuffer::TEditBuffer(TFontSet& fonts) : fontSet(fonts) {
    lines.fill(0);
    modified = 0;
    blockFirst = 0;
    blockLast = 0;
    blockOn = 0;
}

TEditBuffer::~TEditBuffer() {
    // The sink is told first, while the lines still exist.
    if (changeSink != nullptr) {
        changeSink->BufferGone(*this);
    }
    FreeLinesFrom(*this, 0);
}

void Reset(TEditBuffer& buffer) {
    buffer.curLine = 0;
    buffer.curCol = 0;
    buffer.caretRow = 0;
    buffer.caretCol = 0;
    buffer.topLine = 0;
    buffer.leftCol = 0;
    buffer.indent = 0;
    buffer.caretBitmap = 0;
    buffer.setupDone = 0;
    buffer.insertMode = 1;
    buffer.hangulMode = 1;
    buffer.layout2 = 1;
    buffer.specialMode = 0;
    buffer.blockFirst = -1;
    buffer.blockLast = -1;
    buffer.blockOn = 0;
    buffer.imeState = 0;
    buffer.imeDone = FillSyllable;
    buffer.imeCur = FillSyllable;
    buffer.imeCount = 0;
}

int SetupNewDocument(TEditBuffer& buffer, int16 layout2) {
    // Slot 0 is overwritten without a free, so the table must be empty here.
    buffer.lines[0] = NewLineBlock();
    Reset(buffer);
    // Tries the allocation again if the one above failed, and reports a second failure.
    MakeLineCurrent(buffer, 0);
    buffer.curLen = 0;
    if (buffer.curText != nullptr) {
        buffer.curText[0] = 0;
    }
    buffer.lineCount = 1;
    // Has to follow Reset, which puts layout2 back to 1.
    buffer.layout2 = layout2;
    SelectLayout(buffer);
    buffer.setupDone = 1;
    return buffer.curText != nullptr ? 1 : 0;
}

HGLOBAL NewLineBlock() {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, LineBlockSize);
    if (block == 0) {
        return 0;
    }
    // A fresh block holds the empty line, so no one ever measures leftovers.
    auto* text = static_cast<BYTE*>(GlobalLock(block));
    text[0] = 0;
    GlobalUnlock(block);
    return block;
}

BYTE* LineText(const TEditBuffer& buffer, int n) {
    if (n < 0 || n >= MaxLines || buffer.lines[n] == 0) {
        return nullptr;
    }
    // Locked only for the moment the address is taken; the address stays good.
    auto* text = static_cast<BYTE*>(GlobalLock(buffer.lines[n]));
    GlobalUnlock(buffer.lines[n]);
    return text;
}

int16 LineLength(const BYTE* text) {
    if (text == nullptr) {
        return 0;
    }
    const void* end = std::memchr(text, 0, LineBlockSize - 1);
    // With no zero in the bytes searched, the line counts as full.
    return static_cast<int16>(end ? static_cast<const BYTE*>(end) - text : LineBlockSize - 1);
}

void MakeLineCurrent(TEditBuffer& buffer, int n) {
    if (n < 0 || n >= MaxLines) {
        return;
    }
    if (buffer.lines[n] == 0) {
        const HGLOBAL block = NewLineBlock();
        if (block == 0) {
            ShowOutOfMemory();
            return;
        }
        buffer.lines[n] = block;
    }
    buffer.curText = LineText(buffer, n);
}

void MakeCursorLine(TEditBuffer& buffer, int n) {
    buffer.curLine = static_cast<int16>(std::clamp(n, 0, std::max(buffer.lineCount - 1, 0)));
    MakeLineCurrent(buffer, buffer.curLine);
    buffer.curLen = LineLength(buffer.curText);
}

void FreeLinesFrom(TEditBuffer& buffer, int n) {
    FreeLinesFrom(buffer.lines, n);
}

int RemoveLine(TEditBuffer& buffer, int n) {
    if (n < 0 || n >= buffer.lineCount - 1) {
        return 0;
    }
    // Reported while line n still has its block, so the sink can read the old text.
    ReportLinesReplaced(buffer, n, 1, 0);
    GlobalFree(buffer.lines[n]);
    const auto first = buffer.lines.begin();
    std::move(first + n + 1, first + buffer.lineCount, first + n);
    // With lineCount 4 and n = 1, slots 2 and 3 have moved to 1 and 2; slot 3 must be emptied, or
    // its block would stand in two slots and be freed twice.
    buffer.lines[buffer.lineCount - 1] = 0;
    if (buffer.blockFirst > n) {
        --buffer.blockFirst;
    }
    if (buffer.blockLast >= n) {
        --buffer.blockLast;
    }
    --buffer.lineCount;
    buffer.modified = 1;
    return 1;
}

void ShowOutOfMemory() {
    MessageBox(GetFocus(), "Out of Memory", nullptr, MB_SYSTEMMODAL | MB_ICONHAND);
}
