#include "EditorTypist.h"

#include "Typist.h"

#include "engine/CharEntry.h"
#include "engine/Composition.h"
#include "engine/EditBuffer.h"
#include "engine/Layout.h"
#include "engine/Scroll.h"
#include "glyphs/FontSet.h"
#include "platform/Host.h"
#include "platform/Keyboard.h"
#include "platform/Memory.h"
#include "platform/Window.h"

namespace {

// Wide enough that a line never comes near the right edge, so the view never
// scrolls sideways while typing.
constexpr int TypistWidth = 160 * 8;
constexpr int TypistHeight = 40;

// Committed text leaves the line once it is this long, well before the room
// check of a typed character would refuse one.
constexpr int FlushLength = 128;

constexpr uint16 Enter = 13;
constexpr uint16 Backspace = 8;
constexpr uint16 Tab = 9;

} // namespace

// The editor window's part: the document's setup and the character gate.
class TypistWindow : public TWindow {
public:
    explicit TypistWindow(int16 layout2) : TWindow(nullptr, "hantype"), layout2_(layout2) {
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = TypistWidth;
        Attr.H = TypistHeight;
        MapMessage(WM_CHAR, &TypistWindow::WMChar);
    }
    ~TypistWindow() override {
        if (HWindow != 0) {
            Destroy();
        }
    }

    TEditBuffer& Buffer() { return *buffer_; }

protected:
    void SetupWindow() override {
        TWindow::SetupWindow();
        buffer_ = std::make_unique<TEditBuffer>(fonts_);
        SetupNewDocument(*buffer_, layout2_);
        UpdateMetrics(*buffer_, HWindow);
    }

private:
    void WMChar(TMessage& msg) {
        TEditBuffer& b = *buffer_;
        const uint16 ch = msg.WParam;
        if (ch != Enter && ch != Backspace && ch != Tab) {
            PadToCaret(b);
            if (CheckRoom(b, HWindow) == 0) {
                return;
            }
        }
        CharEntry(b, HWindow, ch);
    }

    TFontSet fonts_; // all glyphs blank: nothing is shown
    std::unique_ptr<TEditBuffer> buffer_;
    int16 layout2_;
};

EditorTypist::EditorTypist(int16 layout2) : window_(std::make_unique<TypistWindow>(layout2)) {
    window_->Create();
}

EditorTypist::~EditorTypist() = default;

namespace {

// Moves the line's text to out and empties the line; a caret standing in the
// free space after the text keeps its distance from it.
void TakeLine(TEditBuffer& b, std::string& out) {
    if (b.curText == nullptr) {
        return;
    }
    out.append(reinterpret_cast<const char*>(b.curText), static_cast<std::size_t>(b.curLen));
    b.caretCol = static_cast<int16>(b.caretCol - b.curLen);
    b.curCol = 0;
    b.curLen = 0;
    b.curText[0] = 0;
}

} // namespace

std::string EditorTypist::Type(std::string_view keys) {
    std::string out;
    Continue(keys, out);
    Finish(out);
    return out;
}

void EditorTypist::Continue(std::string_view keys, std::string& out) {
    TEditBuffer& b = window_->Buffer();
    const HWND hwnd = window_->HWindow;
    if (b.curText == nullptr) {
        return; // the line block could not be had
    }
    b.hangulMode = 1;
    for (const char c : keys) {
        if (c == '\r' || c == '\n') {
            continue; // a document line has no line break inside
        }
        if (b.curLen >= FlushLength && b.caretCol >= b.curLen) {
            TakeLine(b, out);
        }
        DeliverChar(hwnd, static_cast<unsigned char>(c), TypedWithShift(c) ? KEY_SHIFT : 0);
    }
}

void EditorTypist::Finish(std::string& out) {
    TEditBuffer& b = window_->Buffer();
    if (b.curText == nullptr) {
        return;
    }
    CommitAndStepOver(b, window_->HWindow);
    TakeLine(b, out);
    b.caretCol = 0;
    b.leftCol = 0;
}
