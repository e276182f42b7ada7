/*
 * Keeps the range, position and visibility of a window's scroll bars in its WindowRecord. The
 * setters change the record first and then call Refresh, which works out visibility and notifies
 * the host, whatever the redraw argument says. An unknown window or bar leaves setters without
 * effect and makes getters give zeros.
 */
#include "platform/ScrollBar.h"

#include "platform/Host.h"
#include "platform/detail/WindowRecord.h"

#include <algorithm>

using platform_detail::FindWindowRecord;
using platform_detail::WindowRecord;

namespace {

// The bar number is also the index into bars, so SB_CTL and SB_BOTH are turned away here.
ScrollBarState* Bar(HWND hwnd, int bar) {
    if (bar != SB_HORZ && bar != SB_VERT) {
        return nullptr;
    }
    WindowRecord* r = FindWindowRecord(hwnd);
    return r == nullptr ? nullptr : &r->bars[bar];
}

// The record is used unchecked: callers must have found the window and pass only SB_HORZ or
// SB_VERT.
void Refresh(HWND hwnd, int bar) {
    WindowRecord* r = FindWindowRecord(hwnd);
    ScrollBarState& b = r->bars[bar];
    const DWORD style = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
    // An empty range hides the bar, as it always did.
    b.shown = r->barForced[bar] || ((r->style & style) != 0 && b.maxPos > b.minPos);
    GetHost().ScrollBarChanged(hwnd, bar);
}

} // namespace

void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    (void)redraw;
    ScrollBarState* b = Bar(hwnd, bar);
    if (b == nullptr) {
        return;
    }
    b->minPos = minPos;
    b->maxPos = maxPos;
    // Ordered bounds keep std::clamp defined for a reversed range. With a new range of 0 to 50,
    // position 80 becomes 50.
    b->pos = std::clamp(b->pos, std::min(minPos, maxPos), std::max(minPos, maxPos));
    Refresh(hwnd, bar);
}

void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
    const ScrollBarState* b = Bar(hwnd, bar);
    if (minPos != nullptr) {
        *minPos = b == nullptr ? 0 : b->minPos;
    }
    if (maxPos != nullptr) {
        *maxPos = b == nullptr ? 0 : b->maxPos;
    }
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    (void)redraw;
    ScrollBarState* b = Bar(hwnd, bar);
    if (b == nullptr) {
        return 0;
    }
    const int previous = b->pos;
    b->pos = std::clamp(pos, std::min(b->minPos, b->maxPos), std::max(b->minPos, b->maxPos));
    Refresh(hwnd, bar);
    return previous;
}

int GetScrollPos(HWND hwnd, int bar) {
    const ScrollBarState* b = Bar(hwnd, bar);
    return b == nullptr ? 0 : b->pos;
}

void ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr) {
        return;
    }
    for (int which : {SB_HORZ, SB_VERT}) {
        if (bar == which || bar == SB_BOTH) {
            r->barForced[which] = show != FALSE;
            const DWORD style = which == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
            // Must precede Refresh, which reads the style. Hiding clears it, so a later
            // SetScrollRange alone does not bring the bar back.
            r->style = show ? (r->style | style) : (r->style & ~style);
            Refresh(hwnd, which);
        }
    }
}

ScrollBarState GetScrollBarState(HWND hwnd, int bar) {
    const ScrollBarState* b = Bar(hwnd, bar);
    return b == nullptr ? ScrollBarState{} : *b;
}
