#pragma once
// Helpers shared by the shell's tests: a font set whose glyphs show, a plain
// window that records the commands reaching it, and documents of numbered lines.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/EditBuffer.h"
#include "engine/Scroll.h"
#include "glyphs/FontSet.h"
#include "platform/Window.h"

// Every Latin glyph row is its character code, every jamo glyph row its index:
// no glyph but space and 0 is blank.
inline void FillPatternFont(TFontSet& fonts) {
    for (std::size_t i = 0; i < fonts.latinGlyphs.size(); ++i) {
        fonts.latinGlyphs[i] = i / 16 == ' ' ? 0 : static_cast<BYTE>(i / 16);
    }
    for (std::size_t i = 0; i < fonts.hangulGlyphs.size(); ++i) {
        fonts.hangulGlyphs[i] = static_cast<BYTE>(i * 7 + 1);
    }
}

// A top-level window of a given client size that records the commands and
// notifications it is sent.
class RecordingWindow : public TWindow {
public:
    RecordingWindow(int width, int height) : TWindow(nullptr, "test") {
        Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = width;
        Attr.H = height;
    }
    void DefCommandProc(TMessage& msg) override { commands.push_back(msg.WParam); }
    const char* GetClassName() override { return "ShellTestWindow"; }
    std::vector<UINT> commands;
};

// lineCount lines "L0", "L1", ... in buffer, the view set for window.
inline void FillDocument(TEditBuffer& b, HWND window, int lineCount) {
    FreeLinesFrom(b, 0);
    for (int n = 0; n < lineCount; ++n) {
        b.lines[static_cast<std::size_t>(n)] = NewLineBlock();
        const std::string text = "L" + std::to_string(n);
        std::memcpy(LineText(b, n), text.c_str(), text.size() + 1);
    }
    b.lineCount = static_cast<int16>(lineCount);
    UpdateMetrics(b, window);
    MakeLineCurrent(b, 0);
    b.curLen = LineLength(b.curText);
}
