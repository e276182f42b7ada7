#pragma once
// A small editor window for the engine's tests: it owns a font set with a test
// font and one document, and hands WM_CHAR, WM_SIZE, WM_PAINT, focus, scroll
// and key messages to the engine the way the editor window does, so tests
// drive the engine through messages and look at the pixels it leaves.
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EditBuffer.h"
#include "glyphs/FontSet.h"
#include "platform/Window.h"

// A font set whose every glyph is a distinct pattern (space and glyph 0
// blank, the all-fill syllable blank), so a wrong glyph in a cell shows.
void FillTestFont(TFontSet& fonts);

class TestWindow : public TWindow {
public:
    // A window with a client area of width x height pixels; layout2 is what
    // the frame would hand a new window (1 = 2-beolsik, 0 = 3-beolsik).
    TestWindow(int width, int height, int16 layout2);
    ~TestWindow() override;

    // Creates the window and gives it the focus.
    static std::unique_ptr<TestWindow> Open(int width = 640, int height = 400, int16 layout2 = 1);

    TEditBuffer& Buffer() { return *buffer_; }
    const TEditBuffer& Buffer() const { return *buffer_; }
    TFontSet& Fonts() { return fonts_; }

    // Input, through the platform's delivery of key and scroll events.
    void Char(int ch, UINT modifiers = 0, int repeat = 1);
    // Each character of text as one key press; Shift is held for upper-case
    // letters and the shifted symbols of a US keyboard.
    void Type(std::string_view text);
    void Key(int vk, UINT modifiers = 0);
    // A left click on the cell (column, row).
    void Click(int column, int row);
    // Puts the cursor on column of the cursor line (view unscrolled), as
    // the arrow keys would, without going through them.
    void PutCursor(int column);
    void Scroll(int bar, WPARAM code, int position = 0);
    void Resize(int width, int height);
    // Repaints the whole client area now.
    void Repaint();

    // Replaces the document with these lines, as loading a file does, and
    // repaints; the cursor goes to the start of line 0.
    void SetLines(std::initializer_list<std::string_view> lines);
    void SetLines(const std::vector<std::string>& lines);

    std::string Line(int n) const;
    std::vector<std::string> Lines() const;

    // Pixels: per pixel row of the 16-pixel strip, a string of '#' (black)
    // and '.' (white), for cells column .. column + cells - 1 of a row.
    std::vector<std::string> Shown(int column, int row, int cells) const;
    // What the strip renderer makes of text (the same form).
    std::vector<std::string> Picture(std::span<const BYTE> text, bool inverse = false);
    std::vector<std::string> Picture(std::string_view text, bool inverse = false);
    // Whether every pixel of the rectangle is white.
    bool IsWhite(int x, int y, int width, int height) const;

    int statusReports = 0; // WM_UPDATESTATUS the editor window would send

protected:
    void SetupWindow() override;
    void Paint(HDC dc, PAINTSTRUCT& ps) override;
    void GetWindowClass(WNDCLASS& wc) override;
    const char* GetClassName() override { return "EngineTestWindow"; }

private:
    void WMSize(TMessage& msg);
    void WMSetFocus(TMessage& msg);
    void WMKillFocus(TMessage& msg);
    void WMKeyDown(TMessage& msg);
    void WMChar(TMessage& msg);
    void WMVScroll(TMessage& msg);
    void WMHScroll(TMessage& msg);
    void WMLButtonDown(TMessage& msg);
    void WMDestroy(TMessage& msg);

    TFontSet fonts_;
    std::unique_ptr<TEditBuffer> buffer_;
    int16 layout2_;
};
