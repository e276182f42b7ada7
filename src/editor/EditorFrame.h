#pragma once
// What an editor window takes from the frame it lives in: the one font set
// every window draws with, and the keyboard layout new windows start with
// (which the window's layout commands also set). The frame implements it.
#include "glyphs/FontSet.h"
#include "platform/Types.h"

class TEditorFrame {
public:
    virtual ~TEditorFrame() = default;
    virtual TFontSet& FrameFontSet() = 0;
    // 1 = 2-beolsik, 0 = 3-beolsik.
    virtual int16& FrameDefaultLayout2() = 0;
};
