// Cut, copy and paste of line blocks through the clipboard as CF_TEXT.
#include "engine/Clipboard.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "codes/ControlChars.h"
#include "engine/Block.h"
#include "engine/ByteKind.h"
#include "platform/Platform.h"

namespace {

constexpr BYTE CR = Enter;
constexpr BYTE LF = LineFeed;

void Repaint(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

// Where the next clipboard line ends, reading from text[pos] (pos < size,
// text[pos] not zero): at CR, LF, a zero byte, the end of the text, or after
// PasteLineLimit bytes. A two-byte character at the limit is left whole for
// the next line.
DWORD LineEnd(const BYTE* text, DWORD size, DWORD pos) {
    DWORD end = pos;
    int kind = KindSingle;
    while (end < size && text[end] != 0 && text[end] != CR && text[end] != LF) {
        if (end - pos == PasteLineLimit) {
            if (kind == KindFirst) {
                --end; // the character's first byte goes to the next line
            }
            break;
        }
        kind = kind == KindFirst ? KindSecond : (text[end] >= 0x80 ? KindFirst : KindSingle);
        ++end;
    }
    return end;
}

// Skips one line break at text[pos]: CR LF, a lone CR or a lone LF.
DWORD SkipLineBreak(const BYTE* text, DWORD size, DWORD pos) {
    if (pos < size && text[pos] == CR) {
        ++pos;
        if (pos < size && text[pos] == LF) {
            ++pos;
        }
    } else if (pos < size && text[pos] == LF) {
        ++pos;
    }
    return pos;
}

} // namespace

int WriteBlockText(const TEditBuffer& buffer, int16 first, int16 last, BYTE* destination) {
    int count = 0;
    for (int line = first; line <= last && count < ClipboardTextLimit; ++line) {
        const BYTE* text = LineText(buffer, line);
        if (text != nullptr) {
            for (int i = 0; i < LineBlockSize && text[i] != 0 && count < ClipboardTextLimit; ++i) {
                destination[count++] = text[i];
            }
        }
        destination[count++] = CR;
        destination[count++] = LF;
    }
    destination[count] = 0;
    destination[count + 1] = EndOfText;
    return count;
}

int CopyBlockToClipboard(TEditBuffer& buffer, HWND window) {
    if (!BlockMarked(buffer)) {
        return 0;
    }
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, ClipboardBlockSize);
    BYTE* text = block != 0 ? static_cast<BYTE*>(GlobalLock(block)) : nullptr;
    if (text == nullptr) {
        if (block != 0) {
            GlobalFree(block);
        }
        ShowOutOfMemory();
        return 0;
    }
    const int count = WriteBlockText(buffer, buffer.blockFirst, buffer.blockLast, text);
    GlobalUnlock(block);
    if (!OpenClipboard(window)) {
        GlobalFree(block);
        return 0;
    }
    EmptyClipboard();
    const bool stored = SetClipboardData(CF_TEXT, block) != 0;
    CloseClipboard();
    if (!stored) {
        GlobalFree(block);
        return 0;
    }
    return count;
}

void CutBlock(TEditBuffer& buffer, HWND window) {
    if (!BlockMarked(buffer)) {
        return;
    }
    FinishComposition(buffer, window);
    // Lines are only deleted once their text is safe on the clipboard.
    if (CopyBlockToClipboard(buffer, window) > 0) {
        DeleteLines(buffer, window, buffer.blockFirst, buffer.blockLast);
        Repaint(window);
    }
}

void PasteFromClipboard(TEditBuffer& buffer, HWND window) {
    if (!OpenClipboard(window)) {
        return;
    }
    const HGLOBAL data = GetClipboardData(CF_TEXT);
    if (data == 0) {
        CloseClipboard();
        return;
    }
    const BYTE* text = static_cast<const BYTE*>(GlobalLock(data));
    if (text == nullptr) {
        ShowOutOfMemory();
        CloseClipboard();
        return;
    }
    const DWORD size = GlobalSize(data);
    if (size > 0 && text[0] != 0 && ScratchStart(buffer) >= ScratchLimit) {
        // A document this long has no scratch space for a single line: say
        // so, rather than let a paste that took nothing look like success.
        GlobalUnlock(data);
        CloseClipboard();
        MessageBeep(0);
        MessageBox(window, PasteNoRoomText, nullptr, MB_ICONEXCLAMATION);
        return;
    }
    FinishComposition(buffer, window);
    // Text this program's frame put there is taken byte for byte; the MDI
    // client is the editor window's parent.
    const bool raw = GetClipboardOwner() == GetParent(window) && GetParent(window) != 0;
    if (!InsertClipboardText(buffer, window, text, GlobalSize(data), raw)) {
        MakeCursorLine(buffer, buffer.curLine);
    }
    GlobalUnlock(data);
    CloseClipboard();
    Repaint(window);
}

int InsertClipboardText(TEditBuffer& buffer, HWND window, const BYTE* text, DWORD size, bool raw) {
    const int16 start = ScratchStart(buffer);
    int16 slot = start;
    DWORD pos = 0;
    std::array<BYTE, PasteLineLimit + 1> line{};
    while (pos < size && text[pos] != 0 && slot < ScratchLimit) {
        const DWORD end = LineEnd(text, size, pos);
        std::memcpy(line.data(), text + pos, end - pos);
        // An end-of-text mark inside a line would cut the file short when it
        // is read back, so pasted text leaves it out, as typing refuses it.
        const std::size_t length = static_cast<std::size_t>(
            std::remove(line.data(), line.data() + (end - pos), EndOfText) - line.data());
        line[length] = 0;
        pos = SkipLineBreak(text, size, end);

        const HGLOBAL block = NewLineBlock();
        if (block == 0) {
            FreeLinesFrom(buffer, start);
            ShowOutOfMemory();
            return 0;
        }
        buffer.lines[slot] = block;
        BYTE* destination = static_cast<BYTE*>(GlobalLock(block));
        if (raw) {
            std::memcpy(destination, line.data(), length + 1);
        } else {
            ExpandTabsCopy(destination, line.data());
        }
        GlobalUnlock(block);
        ++slot;
    }
    if (slot == start) {
        return 1; // text that held no line changes nothing
    }
    InsertLinesAt(buffer, window, buffer.curLine, start, static_cast<int16>(slot - start));
    return 1;
}
