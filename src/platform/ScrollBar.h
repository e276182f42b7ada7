#pragma once
// The two scroll bars of a window: a range and a position each. The host
// shows them (for windows styled WS_HSCROLL / WS_VSCROLL, while the range is
// not empty) and turns a user action into WM_HSCROLL / WM_VSCROLL with the
// action code and then SB_ENDSCROLL (DeliverScroll in Host.h).
#include "platform/Types.h"

inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;
inline constexpr int SB_BOTH = 3;

inline constexpr WPARAM SB_LINEUP = 0;
inline constexpr WPARAM SB_LINELEFT = 0;
inline constexpr WPARAM SB_LINEDOWN = 1;
inline constexpr WPARAM SB_LINERIGHT = 1;
inline constexpr WPARAM SB_PAGEUP = 2;
inline constexpr WPARAM SB_PAGELEFT = 2;
inline constexpr WPARAM SB_PAGEDOWN = 3;
inline constexpr WPARAM SB_PAGERIGHT = 3;
inline constexpr WPARAM SB_THUMBPOSITION = 4;
inline constexpr WPARAM SB_THUMBTRACK = 5;
inline constexpr WPARAM SB_TOP = 6;
inline constexpr WPARAM SB_LEFT = 6;
inline constexpr WPARAM SB_BOTTOM = 7;
inline constexpr WPARAM SB_RIGHT = 7;
inline constexpr WPARAM SB_ENDSCROLL = 8;

// A new range keeps the position inside it. Both return their results as
// their original platform did: SetScrollPos the previous position.
void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
void ShowScrollBar(HWND hwnd, int bar, BOOL show);

struct ScrollBarState {
    int minPos = 0;
    int maxPos = 0;
    int pos = 0;
    bool shown = false; // the window has the style and the range is not empty (or ShowScrollBar)
};

ScrollBarState GetScrollBarState(HWND hwnd, int bar);
