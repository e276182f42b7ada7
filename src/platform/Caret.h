#pragma once
// The caret: one for the whole program, owned by one window (normally the
// one with the focus). It starts hidden; HideCaret and ShowCaret nest, and it
// shows while the hide count is 0. The host draws it inverted over the
// owner's surface and makes it blink; the surface itself never holds it.
#include "platform/Types.h"

#include <vector>

// bitmap: a monochrome bitmap whose 1 bits invert (width and height are then
// the bitmap's); 0: a solid width x height block.
BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(POINT* point);
// hwnd 0 = the caret's owner; refused (FALSE) for another window.
BOOL HideCaret(HWND hwnd);
BOOL ShowCaret(HWND hwnd);

struct CaretState {
    HWND owner = 0; // 0: no caret
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    HBITMAP bitmap = 0;
    int hideCount = 0;
    bool visible = false;    // exists and hideCount == 0
    std::vector<BYTE> shape; // width * height entries, 1 = this pixel inverts
};

CaretState GetCaretState();
