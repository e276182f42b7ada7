// Pastes arbitrary clipboard text into documents of any length, raw or
// tab-expanded, directly or through the clipboard and the paste command, now
// and then running short of memory half way. Whatever the text, the table
// must hold exactly the document, every line must end inside its block, the
// pasted lines must be the marked block before the cursor's own line, no
// byte of a raw paste may be lost but CR, LF and end-of-text marks, and a
// paste that fails must leave the document as it was. A paste that takes no
// line (an empty text, or a document too long for any) changes nothing,
// block marks included; the paste command then beeps and says why, when
// there was text to paste.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "codes/Johab.h"
#include "engine/Block.h"
#include "engine/Caret.h"
#include "engine/Clipboard.h"
#include "engine/EditBuffer.h"
#include "engine/Scroll.h"
#include "glyphs/FontSet.h"
#include "platform/Clipboard.h"
#include "platform/Memory.h"
#include "platform/ModalService.h"
#include "platform/Window.h"

namespace {

// Document lengths worth pasting into: tiny ones, a long one, and those
// whose scratch space holds a few lines or none.
constexpr std::array<int, 8> DocumentLengths{1, 2, 12, 40, 4000, 4990, 4996, 4999};

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// An 80 x 20 window holding documents, made once, inside a parent that
// stands for the MDI client: text it puts on the clipboard is pasted raw.
HWND Window() {
    static TWindow parent(nullptr, "client");
    static TWindow window(&parent, "fuzz");
    if (window.HWindow == 0) {
        parent.Create();
        window.Attr.Style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL;
        window.Attr.W = 640;
        window.Attr.H = 400;
        window.Create();
    }
    return window.HWindow;
}

// Puts text on the clipboard in a block of exactly its size, owned by
// window's parent (raw) or by window; an empty text leaves it empty.
void PutOnClipboard(HWND window, const std::vector<BYTE>& text, bool raw) {
    Require(OpenClipboard(raw ? GetParent(window) : window) != 0);
    EmptyClipboard();
    if (!text.empty()) {
        const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size()));
        Require(block != 0);
        std::memcpy(GlobalLock(block), text.data(), text.size());
        GlobalUnlock(block);
        Require(SetClipboardData(CF_TEXT, block) != 0);
    }
    CloseClipboard();
}

std::string LineAt(const TEditBuffer& b, int n) {
    const BYTE* text = LineText(b, n);
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

// The text of line n of every document: "L<n>".
const std::string& LineName(int n) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (int k = 0; k < MaxLines; ++k) {
            all.push_back("L" + std::to_string(k));
        }
        return all;
    }();
    return names[static_cast<std::size_t>(n)];
}

// One document of each length, filled once with numbered lines and kept
// between inputs: each input pastes into it, and the pasted lines are taken
// out again afterwards, which keeps a 5000-line document cheap to fuzz.
TEditBuffer& KeptDocument(std::size_t index, HWND window) {
    static TFontSet fonts;
    static std::array<std::unique_ptr<TEditBuffer>, DocumentLengths.size()> kept;
    if (!kept[index]) {
        kept[index] = std::make_unique<TEditBuffer>(fonts);
        TEditBuffer& b = *kept[index];
        for (int n = 0; n < DocumentLengths[index]; ++n) {
            b.lines[n] = NewLineBlock();
            std::memcpy(LineText(b, n), LineName(n).c_str(), LineName(n).size() + 1);
        }
        b.lineCount = static_cast<int16>(DocumentLengths[index]);
        UpdateMetrics(b, window);
    }
    return *kept[index];
}

// Puts the cursor on line `line`, the caret on row `row`, and the view and
// marks as a fresh document has them.
void Place(TEditBuffer& b, HWND window, int line, int row) {
    b.curCol = b.caretCol = b.leftCol = 0;
    b.modified = b.blockOn = b.blockFirst = b.blockLast = 0;
    b.vScrollMax = b.hScrollMax = 0;
    b.curLine = static_cast<int16>(line);
    b.caretRow = static_cast<int16>(std::min({row, line, static_cast<int>(b.winRows)}));
    b.topLine = static_cast<int16>(b.curLine - b.caretRow);
    MakeLineCurrent(b, b.curLine);
    b.curLen = LineLength(b.curText);
    PlaceCaret(b, window);
}

// Whether lines from..to-1 of the document are the kept lines first.. of
// before, by handle (lines move, never copy) and by text.
bool KeptLines(const TEditBuffer& b, const LineTable& before, int from, int to, int first) {
    for (int n = from; n < to; ++n) {
        const int k = first + n - from;
        const BYTE* text = LineText(b, n);
        if (b.lines[n] != before[k] || text == nullptr ||
            std::strcmp(reinterpret_cast<const char*>(text), LineName(k).c_str()) != 0) {
            return false;
        }
    }
    return true;
}

// The table holds exactly the document, lines from..to-1 end inside their
// blocks (the others are checked against their kept text), and the cursor,
// view and marks are in range.
void CheckSound(const TEditBuffer& b, int from, int to) {
    Require(b.lineCount >= 1 && b.lineCount < MaxLines);
    for (int n = 0; n < MaxLines; ++n) {
        Require((b.lines[n] != 0) == (n < b.lineCount));
    }
    for (int n = from; n < to; ++n) {
        Require(std::memchr(LineText(b, n), 0, LineBlockSize) != nullptr);
    }
    Require(b.curText == LineText(b, b.curLine));
    Require(b.curLen == LineLength(b.curText));
    Require(b.topLine >= 0 && b.caretRow >= 0 && b.curLine == b.topLine + b.caretRow);
    for (const int mark : {b.blockFirst, b.blockLast}) {
        Require(mark >= -1 && mark < b.lineCount);
    }
}

// A tab character left in a line; a second byte of a two-byte character may
// have any value, a tab's included.
bool HoldsTab(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (IsLeadByte(static_cast<BYTE>(line[i])) && i + 1 < line.size()) {
            ++i;
        } else if (line[i] == '\t') {
            return true;
        }
    }
    return false;
}

// What a raw paste of text must bring in: its bytes up to a zero byte or its
// end, without CR, LF and end-of-text marks.
std::string Expected(const std::uint8_t* text, std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size && text[i] != 0; ++i) {
        if (text[i] != 0x0D && text[i] != 0x0A && text[i] != 0x1A) {
            bytes.push_back(static_cast<char>(text[i]));
        }
    }
    return bytes;
}

// The lines a raw paste of text makes: a line ends at CR LF, a lone CR or a
// lone LF; a longer one goes on in pieces of PasteLineLimit bytes, one byte
// fewer where the piece would end on the first byte of a two-byte character.
std::vector<std::string> ExpectedLines(const std::uint8_t* text, std::size_t size) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false; // bytes since the last line break
    const auto endLine = [&] {
        std::size_t at = 0;
        do {
            std::size_t length = std::min<std::size_t>(PasteLineLimit, line.size() - at);
            if (at + length < line.size()) {
                bool first = false;
                for (std::size_t i = at; i < at + length; ++i) {
                    first = !first && IsLeadByte(static_cast<BYTE>(line[i]));
                }
                length -= first ? 1 : 0;
            }
            // Lines are cut first, then lose their end-of-text marks.
            std::string piece = line.substr(at, length);
            std::erase(piece, '\x1a');
            lines.push_back(piece);
            at += length;
        } while (at < line.size());
        line.clear();
        open = false;
    };
    for (std::size_t i = 0; i < size && text[i] != 0; ++i) {
        if (text[i] == 0x0D || text[i] == 0x0A) {
            endLine();
            if (text[i] == 0x0D && i + 1 < size && text[i + 1] == 0x0A) {
                ++i;
            }
        } else {
            line.push_back(static_cast<char>(text[i]));
            open = true;
        }
    }
    if (open) {
        endLine();
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ScriptedModalService modal;
    static ScopedModalService scoped(modal);
    modal.Clear();
    if (size < 3) {
        return 0;
    }
    const bool raw = (data[0] & 1) != 0;
    const std::size_t lengthIndex = (data[0] >> 1) % DocumentLengths.size();
    const int lineCount = DocumentLengths[lengthIndex];
    // Through the clipboard and the paste command, or straight into the document.
    const bool command = (data[0] & 0x10) != 0;
    const bool marked = (data[0] & 0x20) != 0;
    const int line = data[1] * (lineCount - 1) / 255;
    const int row = data[2] % 32;
    // Half the inputs run short of memory at one allocation of the paste.
    const int failingCall = (data[0] & 0x80) != 0 ? data[2] / 8 : -1;
    // The text lies in a block of exactly its size: reading past it is caught.
    const std::vector<BYTE> text(data + 3, data + size);

    const HWND window = Window();
    if (command) {
        PutOnClipboard(window, text, raw);
    }
    TEditBuffer& b = KeptDocument(lengthIndex, window);
    Place(b, window, line, row);
    if (marked) {
        b.blockOn = 1;
        b.blockFirst = 0;
        b.blockLast = static_cast<int16>(std::min(1, lineCount - 1));
    }
    const std::size_t blocks = GlobalBlocksInUse();
    const LineTable before = b.lines;
    const int space = std::max(0, ScratchLimit - ScratchStart(lineCount));
    const bool holdsLine = !text.empty() && text[0] != 0;
    const auto marks = std::array{b.blockOn, b.blockFirst, b.blockLast};

    int result = 0;
    {
        ScopedAllocFailure failure([failingCall](DWORD, int call) { return call == failingCall; });
        if (command) {
            PasteFromClipboard(b, window);
            result = modal.messageBoxes.empty() ? 1 : 0;
        } else {
            result =
                InsertClipboardText(b, window, text.data(), static_cast<DWORD>(text.size()), raw);
        }
    }
    const int pasted = b.lineCount - lineCount;
    CheckSound(b, line, line + std::max(pasted, 0) + 1);
    // Exactly the pasted lines' blocks are new.
    Require(GlobalBlocksInUse() == blocks + static_cast<std::size_t>(std::max(pasted, 0)));
    const bool unchanged = pasted == 0 && KeptLines(b, before, 0, lineCount, 0);
    if (command && holdsLine && space == 0) {
        // Refused with a beep and a message before anything was allocated.
        Require(result == 0 && modal.beeps.size() == 1 && modal.messageBoxes.size() == 1 &&
                modal.messageBoxes[0].text == PasteNoRoomText);
        Require(unchanged && b.curLine == line);
        Require((std::array{b.blockOn, b.blockFirst, b.blockLast}) == marks);
    } else if (result == 0) {
        Require(unchanged && b.curLine == line);
        Require(modal.messageBoxes.size() == 1 && modal.messageBoxes[0].text == "Out of Memory");
    } else if (pasted == 0) {
        // No line taken: nothing changes, and no empty block is marked.
        Require(!holdsLine || space == 0);
        Require(modal.messageBoxes.empty() && modal.beeps.empty());
        Require(unchanged && b.curLine == line);
        Require((std::array{b.blockOn, b.blockFirst, b.blockLast}) == marks);
    } else {
        Require(modal.messageBoxes.empty());
        Require(pasted > 0 && pasted <= space);
        Require(b.blockOn == 1 && b.blockFirst == line && b.blockLast == line + pasted - 1);
        Require(b.curLine == line + pasted);
        // Every other line is where it was, or moved down by the pasted lines.
        Require(KeptLines(b, before, 0, line, 0) &&
                KeptLines(b, before, line + pasted, b.lineCount, line));
        std::string joined;
        for (int n = line; n < line + pasted; ++n) {
            const std::string pastedLine = LineAt(b, n);
            if (raw) {
                Require(pastedLine.size() <= PasteLineLimit);
            } else {
                // Tabs become spaces and the line stops near column 140.
                Require(pastedLine.size() <= LineColumnLimit + TabWidth / 2 &&
                        !HoldsTab(pastedLine));
            }
            Require(pastedLine.find_first_of("\r\n") == std::string::npos);
            joined += pastedLine;
        }
        if (raw) {
            const std::vector<std::string> lines = ExpectedLines(text.data(), text.size());
            Require(pasted == std::min<int>(space, static_cast<int>(lines.size())));
            for (int n = 0; n < pasted; ++n) {
                Require(LineAt(b, line + n) == lines[static_cast<std::size_t>(n)]);
            }
            const std::string expected = Expected(text.data(), text.size());
            // Every byte arrives, unless the scratch space ran out first.
            Require(pasted < space ? joined == expected
                                   : expected.compare(0, joined.size(), joined) == 0);
        }
        // The kept document gets its lines back for the next input.
        for (int n = line; n < line + pasted; ++n) {
            GlobalFree(b.lines[n]);
        }
        b.lines = before;
        b.lineCount = static_cast<int16>(lineCount);
    }
    Require(GlobalBlocksInUse() == blocks);
    return 0;
}
