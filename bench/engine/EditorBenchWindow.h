#pragma once
// A bare window holding one document for the engine's benchmarks: the
// editor window's setup of a new document, a font whose glyphs all have ink,
// and its character gate.
#include <memory>

#include "codes/ControlChars.h"
#include "engine/CharEntry.h"
#include "engine/EditBuffer.h"
#include "engine/Scroll.h"
#include "glyphs/FontSet.h"
#include "platform/Gdi.h"
#include "platform/Memory.h"
#include "platform/Window.h"

class EditorBenchWindow {
public:
    EditorBenchWindow(int width, int height) : window_(nullptr, "bench") {
        for (std::size_t i = 0; i < fonts_.latinGlyphs.size(); ++i) {
            fonts_.latinGlyphs[i] = static_cast<BYTE>(i * 37 + 11);
        }
        for (std::size_t i = 0; i < fonts_.hangulGlyphs.size(); ++i) {
            fonts_.hangulGlyphs[i] = static_cast<BYTE>(i * 53 + 7);
        }
        window_.Attr.Style = WS_VISIBLE | WS_VSCROLL | WS_HSCROLL;
        window_.Attr.X = 0;
        window_.Attr.Y = 0;
        window_.Attr.W = width;
        window_.Attr.H = height;
        window_.Create();
        NewDocument();
    }

    // Throws the document away and starts a new, empty one.
    void NewDocument() {
        buffer_ = std::make_unique<TEditBuffer>(fonts_);
        SetupNewDocument(*buffer_, 1);
        UpdateMetrics(*buffer_, Handle());
    }

    // WM_CHAR as the editor window passes it on.
    void Char(uint16 ch) {
        TEditBuffer& b = *buffer_;
        if (ch != Enter && ch != Backspace && ch != Tab) {
            PadToCaret(b);
            if (CheckRoom(b, Handle()) == 0) {
                return;
            }
        }
        CharEntry(b, Handle(), ch);
    }

    TEditBuffer& Buffer() { return *buffer_; }
    HWND Handle() const { return window_.HWindow; }

private:
    TFontSet fonts_;
    TWindow window_;
    std::unique_ptr<TEditBuffer> buffer_;
};
