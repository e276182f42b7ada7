/*
 * Stands in for the editor window by turning window messages into engine calls on one document,
 * then reads text and pixels back for comparison. Creating the window leads to SetupWindow, which
 * makes the buffer; handlers other than WMSize and WMDestroy use it without a null check, so
 * focus, keys and clicks must come after that. The input helpers send events through the
 * platform's delivery functions, while SetLines and PutCursor write the buffer directly and then
 * place the caret themselves. Picture composes the expected strip from the same font set the
 * buffer was built on, so its rows can be compared with what Shown reads from the window surface.
 */
#include "TestWindow.h"

#include <algorithm>
#include <cstring>

#include "TypingKeys.h"
#include "codes/ControlChars.h"
#include "engine/Caret.h"
#include "engine/CharEntry.h"
#include "engine/Composition.h"
#include "engine/Drawing.h"
#include "engine/KeyCommand.h"
#include "engine/Layout.h"
#include "engine/Scroll.h"
#include "glyphs/ComposeGlyph.h"
#include "platform/Caret.h"
#include "platform/Gdi.h"
#include "platform/Host.h"
#include "platform/Keyboard.h"
#include "platform/Memory.h"
#include "platform/ScrollBar.h"

namespace {

constexpr int StripRows = 16;

// A pattern for byte k of glyph g of a font: never the same for two glyphs.
BYTE PatternByte(unsigned font, unsigned glyph, unsigned k) {
    // Unsigned arithmetic wraps, so the mixing is well defined and gives the same font on every
    // run. The font number keeps the Latin, Hangul and special sets from sharing one sequence.
    unsigned h = (font * 7919u + glyph) * 2654435761u + k * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<BYTE>(h & 0xFF);
}

// A byte of a glyph row as 8 pixels.
void AppendBits(std::string& row, BYTE bits) {
    // The high bit is the leftmost pixel, so 0x81 becomes "#......#".
    for (int bit = 7; bit >= 0; --bit) {
        row += ((bits >> bit) & 1) != 0 ? '#' : '.';
    }
}

} // namespace

void FillTestFont(TFontSet& fonts) {
    for (unsigned g = 0; g < 256; ++g) {
        for (unsigned r = 0; r < 16; ++r) {
            // A space must be blank to match erased background, and glyph 0 is blank as well. For
            // 'A' (65) row 0 holds 0x41 and rows 1 to 15 come from the pattern.
            const bool blank = g == 0 || g == ' ';
            // Row 0 names the glyph, so two Latin glyphs never look alike.
            fonts.latinGlyphs[16 * g + r] =
                blank ? 0 : (r == 0 ? static_cast<BYTE>(g) : PatternByte(1, g, r));
        }
    }
    // These glyphs take 32 bytes, 16 rows of two bytes, against 16 bytes for a Latin glyph.
    for (unsigned g = 0; g < 346; ++g) {
        for (unsigned k = 0; k < 32; ++k) {
            fonts.hangulGlyphs[32 * g + k] = g == 0 ? 0 : PatternByte(2, g, k);
        }
    }
    for (unsigned g = 0; g < 128; ++g) {
        for (unsigned k = 0; k < 32; ++k) {
            fonts.specialGlyphs[32 * g + k] = g == 0 ? 0 : PatternByte(3, g, k);
        }
    }
}

TestWindow::TestWindow(int width, int height, int16 layout2)
    : TWindow(nullptr, "Test"), layout2_(layout2) {
    FillTestFont(fonts_);
    Attr.Style = WS_VISIBLE | WS_VSCROLL | WS_HSCROLL;
    Attr.X = 0;
    Attr.Y = 0;
    Attr.W = width;
    Attr.H = height;
    MapMessage(WM_SIZE, &TestWindow::WMSize);
    MapMessage(WM_SETFOCUS, &TestWindow::WMSetFocus);
    MapMessage(WM_KILLFOCUS, &TestWindow::WMKillFocus);
    MapMessage(WM_KEYDOWN, &TestWindow::WMKeyDown);
    MapMessage(WM_CHAR, &TestWindow::WMChar);
    MapMessage(WM_VSCROLL, &TestWindow::WMVScroll);
    MapMessage(WM_HSCROLL, &TestWindow::WMHScroll);
    MapMessage(WM_LBUTTONDOWN, &TestWindow::WMLButtonDown);
    MapMessage(WM_DESTROY, &TestWindow::WMDestroy);
}

TestWindow::~TestWindow() {
    // Destroying here, in the destructor body, matters: the members are still alive, so the
    // handlers that run while the window goes away can use buffer_. A window already destroyed has
    // a zero handle and is skipped.
    if (HWindow != 0) {
        Destroy();
    }
}

std::unique_ptr<TestWindow> TestWindow::Open(int width, int height, int16 layout2) {
    auto window = std::make_unique<TestWindow>(width, height, layout2);
    window->Create();
    // Focus comes after Create because WMSetFocus dereferences buffer_ at once.
    SetFocus(window->HWindow);
    return window;
}

void TestWindow::GetWindowClass(WNDCLASS& wc) {
    TWindow::GetWindowClass(wc);
    // The erased background has to be white for IsWhite to hold on cells without text.
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

void TestWindow::SetupWindow() {
    TWindow::SetupWindow();
    // The editor window's setup of a new document.
    buffer_ = std::make_unique<TEditBuffer>(fonts_);
    SetupNewDocument(*buffer_, layout2_);
}

void TestWindow::Paint(HDC dc, PAINTSTRUCT& ps) {
    // The caret is hidden while the rows are drawn, so that its pixels do not mix with the new
    // ones, and the two calls must stay paired because hiding is counted.
    HideCaret(HWindow);
    PaintRows(*buffer_, HWindow, dc, ps.rcPaint);
    ShowCaret(HWindow);
    ++statusReports;
}

void TestWindow::WMSize(TMessage& msg) {
    DefWndProc(msg);
    // A size message can come while the window is still being created, before there is a document
    // to measure.
    if (!buffer_) {
        return;
    }
    UpdateMetrics(*buffer_, HWindow);
    // The metrics are updated first so that this call and the caret placement work with the new
    // client size. The caret is placed only if the call returns non-zero.
    if (CommitAndStepOver(*buffer_, HWindow) != 0) {
        PlaceCaret(*buffer_, HWindow);
    }
}

void TestWindow::WMSetFocus(TMessage&) {
    CreateEditCaret(*buffer_, HWindow);
    PlaceCaret(*buffer_, HWindow);
}

void TestWindow::WMKillFocus(TMessage&) {
    DestroyEditCaret(*buffer_, HWindow);
}

void TestWindow::WMKeyDown(TMessage& msg) {
    // The layout key is handled here and does not reach KeyCommand.
    if (msg.WParam == VK_F8) {
        ToggleLayout(*buffer_);
    } else {
        KeyCommand(*buffer_, HWindow, msg.WParam);
    }
    ++statusReports;
}

// The character gate: fill up to the caret and check the room before every
// character but Enter, Backspace and Tab, and again before each repetition.
void TestWindow::WMChar(TMessage& msg) {
    TEditBuffer& b = *buffer_;
    const uint16 ch = msg.WParam;
    // The low word of lParam is the key's repeat count; a count of 0 enters nothing, though
    // padding may already have been added.
    const int repeat = msg.LPLo();
    const bool gated = ch != Enter && ch != Backspace && ch != Tab;
    if (gated) {
        PadToCaret(b);
        if (CheckRoom(b, HWindow) == 0) {
            return;
        }
    }
    for (int i = 0; i < repeat; ++i) {
        // The first pass was checked above, so only later passes ask again. Running out of room
        // here still reports the status, whereas failing the first check returns without a report.
        if (i > 0 && gated && CheckRoom(b, HWindow) == 0) {
            break;
        }
        CharEntry(b, HWindow, ch);
    }
    ++statusReports;
}

void TestWindow::WMVScroll(TMessage& msg) {
    // The syllable is committed while its own line is still current, since the calls after the
    // scroll set the current line and column from the caret.
    CommitSyllable(*buffer_, HWindow);
    VScroll(*buffer_, HWindow, msg.WParam, static_cast<int16>(msg.LPLo()));
    SyncLineToCaret(*buffer_, HWindow);
    SyncColumnToCaret(*buffer_, HWindow);
}

void TestWindow::WMHScroll(TMessage& msg) {
    HScroll(*buffer_, HWindow, msg.WParam, msg.LParam);
}

// Click positioning of the editor window.
void TestWindow::WMLButtonDown(TMessage& msg) {
    TEditBuffer& b = *buffer_;
    const int column = static_cast<int16>(msg.LPLo()) / CellWidth;
    const int row = static_cast<int16>(msg.LPHi()) / RowHeight;
    // Both limits are relative to the view. With 10 lines and topLine 4, rows 0 to 5 are accepted;
    // with leftCol 20, columns up to 120 are, which keeps the document column at 140 or less. A
    // click outside moves nothing but still reports the status.
    if (row <= b.lineCount - b.topLine - 1 && column <= 140 - b.leftCol) {
        CommitSyllable(b, HWindow);
        // The caret cell is set before the two sync calls because they work out the document
        // position from it.
        b.caretRow = static_cast<int16>(row);
        b.caretCol = static_cast<int16>(column);
        SyncLineToCaret(b, HWindow);
        SyncColumnToCaret(b, HWindow);
        PlaceCaret(b, HWindow);
    }
    ++statusReports;
}

void TestWindow::WMDestroy(TMessage& msg) {
    // The handle is cleared along with the bitmap so that later code does not select or delete it
    // again.
    if (buffer_ && buffer_->caretBitmap != 0) {
        DeleteObject(buffer_->caretBitmap);
        buffer_->caretBitmap = 0;
    }
    DefWndProc(msg);
}

void TestWindow::Char(int ch, UINT modifiers, int repeat) {
    DeliverChar(HWindow, ch, modifiers, repeat);
}

void TestWindow::Type(std::string_view text) {
    for (const char c : text) {
        // Going through unsigned char keeps a Johab byte such as 0x88 at 136 instead of a negative
        // code.
        Char(static_cast<unsigned char>(c), typing_keys::NeedsShift(c) ? KEY_SHIFT : 0);
    }
}

void TestWindow::Key(int vk, UINT modifiers) {
    DeliverKeyDown(HWindow, vk, modifiers);
}

void TestWindow::Click(int column, int row) {
    // One pixel inside the cell, so the division in WMLButtonDown gives the same column and row
    // back.
    DeliverMouse(HWindow, WM_LBUTTONDOWN, column * CellWidth + 1, row * RowHeight + 1, MK_LBUTTON);
}

void TestWindow::PutCursor(int column) {
    TEditBuffer& b = *buffer_;
    // caretCol counts from the left edge of the view and may lie past the text, while curCol stops
    // at the line's end. For column 6 on a line of 2 bytes they become 6 and 2, and the gap is
    // filled only when a character is typed.
    b.caretCol = static_cast<int16>(column - b.leftCol);
    b.curCol = static_cast<int16>(std::min<int>(column, b.curLen));
    PlaceCaret(b, HWindow);
}

void TestWindow::Scroll(int bar, WPARAM code, int position) {
    DeliverScroll(HWindow, bar, code, position);
}

void TestWindow::Resize(int width, int height) {
    ResizeClient(HWindow, width, height);
}

void TestWindow::Repaint() {
    InvalidateRect(HWindow, nullptr, TRUE);
    // Updating at once sends the paint message now, so the pixels can be read as soon as this
    // returns.
    UpdateWindow(HWindow);
}

void TestWindow::SetLines(std::initializer_list<std::string_view> lines) {
    SetLines(std::vector<std::string>(lines.begin(), lines.end()));
}

void TestWindow::SetLines(const std::vector<std::string>& lines) {
    TEditBuffer& b = *buffer_;
    FreeLinesFrom(b, 0);
    // A document has at least one line, so an empty list still gets one block, left as
    // NewLineBlock made it. Lines beyond MaxLines are dropped.
    const int count = std::clamp(static_cast<int>(lines.size()), 1, MaxLines);
    for (int n = 0; n < count; ++n) {
        b.lines[n] = NewLineBlock();
        BYTE* text = LineText(b, n);
        if (n < static_cast<int>(lines.size())) {
            // One byte of the block is kept for the terminating zero; longer text is cut.
            const std::size_t length = std::min<std::size_t>(lines[n].size(), LineBlockSize - 1);
            std::memcpy(text, lines[n].data(), length);
            text[length] = 0;
        }
    }
    b.lineCount = static_cast<int16>(count);
    b.curLine = b.curCol = b.caretCol = b.caretRow = b.topLine = b.leftCol = 0;
    MakeLineCurrent(b, 0);
    b.curLen = LineLength(b.curText);
    UpdateMetrics(b, HWindow);
    PlaceCaret(b, HWindow);
    Repaint();
}

std::string TestWindow::Line(int n) const {
    const BYTE* text = LineText(*buffer_, n);
    if (text == nullptr) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(text), LineLength(text));
}

std::vector<std::string> TestWindow::Lines() const {
    std::vector<std::string> out;
    for (int n = 0; n < buffer_->lineCount; ++n) {
        out.push_back(Line(n));
    }
    return out;
}

std::vector<std::string> TestWindow::Shown(int column, int row, int cells) const {
    const Surface* surface = GetWindowSurface(HWindow);
    std::vector<std::string> rows(StripRows);
    for (int y = 0; y < StripRows; ++y) {
        for (int x = column * CellWidth; x < (column + cells) * CellWidth; ++x) {
            // Any colour other than black counts as '.', so a caller that needs pure white must
            // use IsWhite.
            rows[y] += surface->At(x, row * RowHeight + y) == kBlackPixel ? '#' : '.';
        }
    }
    return rows;
}

std::vector<std::string> TestWindow::Picture(std::span<const BYTE> text, bool inverse) {
    std::vector<std::string> rows(StripRows);
    const BYTE flip = inverse ? 0xFF : 0x00;
    for (std::size_t i = 0; i < text.size();) {
        // A byte from 0x80 up starts a two-byte code and covers two cells. A lead byte at the very
        // end is composed with 0 as its second byte, and the step of 2 then ends the loop.
        if (text[i] >= 0x80) {
            std::array<BYTE, 32> glyph{};
            const BYTE second = i + 1 < text.size() ? text[i + 1] : 0;
            ComposeGlyph(fonts_, text[i], second, glyph);
            for (int y = 0; y < StripRows; ++y) {
                AppendBits(rows[y], glyph[2 * y] ^ flip);
                AppendBits(rows[y], glyph[2 * y + 1] ^ flip);
            }
            i += 2;
        } else {
            for (int y = 0; y < StripRows; ++y) {
                AppendBits(rows[y], fonts_.latinGlyphs[16 * text[i] + y] ^ flip);
            }
            ++i;
        }
    }
    return rows;
}

std::vector<std::string> TestWindow::Picture(std::string_view text, bool inverse) {
    return Picture(std::span(reinterpret_cast<const BYTE*>(text.data()), text.size()), inverse);
}

bool TestWindow::IsWhite(int x, int y, int width, int height) const {
    const Surface* surface = GetWindowSurface(HWindow);
    // The right and bottom edges are exclusive, and an empty rectangle counts as white.
    for (int j = y; j < y + height; ++j) {
        for (int i = x; i < x + width; ++i) {
            if (surface->At(i, j) != kWhitePixel) {
                return false;
            }
        }
    }
    return true;
}
