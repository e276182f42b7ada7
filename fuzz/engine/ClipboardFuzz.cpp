// Pastes arbitrary clipboard text into documents of any length, raw or
// tab-expanded, now and then running short of memory half way. Whatever the
// text, the table must hold exactly the document, every line must end inside
// its block, the pasted lines must be the marked block before the cursor's
// own line, no byte of a raw paste may be lost but CR and LF, and a paste
// that fails must leave the document as it was.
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

// An 80 x 20 window holding documents, made once.
HWND Window() {
    static TWindow window(nullptr, "fuzz");
    if (window.HWindow == 0) {
        window.Attr.Style = WS_VISIBLE | WS_VSCROLL | WS_HSCROLL;
        window.Attr.W = 640;
        window.Attr.H = 400;
        window.Create();
    }
    return window.HWindow;
}

std::string LineAt(const TEditBuffer& b, int n) {
    const BYTE* text = LineText(b, n);
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

std::vector<std::string> Document(const TEditBuffer& b) {
    std::vector<std::string> lines;
    for (int n = 0; n < b.lineCount; ++n) {
        lines.push_back(LineAt(b, n));
    }
    return lines;
}

// lineCount numbered lines, the cursor on line `line`, the caret on row `row`.
void Fill(TEditBuffer& b, HWND window, int lineCount, int line, int row) {
    for (int n = 0; n < lineCount; ++n) {
        b.lines[n] = NewLineBlock();
        const std::string text = "L" + std::to_string(n);
        std::memcpy(LineText(b, n), text.c_str(), text.size() + 1);
    }
    b.lineCount = static_cast<int16>(lineCount);
    UpdateMetrics(b, window);
    b.curLine = static_cast<int16>(line);
    b.caretRow = static_cast<int16>(std::min({row, line, static_cast<int>(b.winRows)}));
    b.topLine = static_cast<int16>(b.curLine - b.caretRow);
    MakeLineCurrent(b, b.curLine);
    b.curLen = LineLength(b.curText);
    PlaceCaret(b, window);
}

void CheckSound(const TEditBuffer& b) {
    Require(b.lineCount >= 1 && b.lineCount < MaxLines);
    for (int n = 0; n < MaxLines; ++n) {
        Require((b.lines[n] != 0) == (n < b.lineCount));
        if (n < b.lineCount) {
            Require(std::memchr(LineText(b, n), 0, LineBlockSize) != nullptr);
        }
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
// end, without CR and LF.
std::string Expected(const std::uint8_t* text, std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size && text[i] != 0; ++i) {
        if (text[i] != 0x0D && text[i] != 0x0A) {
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
            lines.push_back(line.substr(at, length));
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
    const int lineCount = DocumentLengths[(data[0] >> 1) % DocumentLengths.size()];
    const int line = data[1] * (lineCount - 1) / 255;
    const int row = data[2] % 32;
    // Half the inputs run short of memory at one allocation of the paste.
    const int failingCall = (data[0] & 0x80) != 0 ? data[2] / 8 : -1;
    // The text lies in a block of exactly its size: reading past it is caught.
    const std::vector<BYTE> text(data + 3, data + size);

    TFontSet fonts;
    const HWND window = Window();
    const std::size_t blocks = GlobalBlocksInUse();
    {
        auto owned = std::make_unique<TEditBuffer>(fonts);
        TEditBuffer& b = *owned;
        Fill(b, window, lineCount, line, row);
        const std::vector<std::string> before = Document(b);
        const std::string cursorText = LineAt(b, line);
        const int space = std::max(0, ScratchLimit - ScratchStart(lineCount));

        int result = 0;
        {
            ScopedAllocFailure failure(
                [failingCall](DWORD, int call) { return call == failingCall; });
            result =
                InsertClipboardText(b, window, text.data(), static_cast<DWORD>(text.size()), raw);
        }
        CheckSound(b);
        if (result == 0) {
            Require(Document(b) == before);
            Require(b.curLine == line);
            Require(modal.messageBoxes.size() == 1 &&
                    modal.messageBoxes[0].text == "Out of Memory");
        } else {
            Require(modal.messageBoxes.empty());
            const int pasted = b.lineCount - lineCount;
            Require(pasted >= 0 && pasted <= space);
            Require(b.blockOn == 1 && b.blockFirst == line && b.blockLast == line + pasted - 1);
            Require(b.curLine == line + pasted && LineAt(b, b.curLine) == cursorText);
            std::vector<std::string> outside = Document(b);
            outside.erase(outside.begin() + line, outside.begin() + line + pasted);
            Require(outside == before);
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
        }
    }
    Require(GlobalBlocksInUse() == blocks);
    return 0;
}
