#pragma once
// What an editor window takes from the frame it lives in: the one font set
// every window draws with, the keyboard layout new windows start with
// (which the window's layout commands also set), and which keys are in use.
// The frame implements it.
#include "glyphs/FontSet.h"
#include "platform/Types.h"

class TEditorFrame {
public:
    virtual ~TEditorFrame() = default;
    virtual TFontSet& FrameFontSet() = 0;
    // 1 = 2-beolsik, 0 = 3-beolsik.
    virtual int16& FrameDefaultLayout2() = 0;
    // Whether Ctrl with a letter types its control byte, as the description's
    // keys do, rather than being a command or nothing.
    virtual bool FrameClassicKeys() const { return true; }
    // Ctrl+Q: the next key is typed as it is, its command (Ctrl+S...) set
    // aside until then; false when that key has come.
    virtual void FrameQuoteNextKey(bool quote) { (void)quote; }
};
