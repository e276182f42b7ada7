/*
 * Keeps a window's surface and its update region together: calls that invalidate, resize or scroll
 * add to the region, while validating and painting take from it. The host hears of new paint work
 * through UpdateRegionGrew, and of changed pixels through SurfaceChanged. Public calls look the
 * record up by handle and do nothing for an unknown window. Sending a message runs program code
 * that may destroy the window, so a record found before a send must not be used after it.
 */
#include "platform/Window.h"

#include "platform/Host.h"
#include "platform/detail/WindowRecord.h"

#include <algorithm>
#include <cstring>

namespace platform_detail {

// Emptiness has to be read before Add, because UpdateRegionGrew compares the state before with the
// state after.
void AddToUpdateRegion(WindowRecord& w, const RECT& rect, bool erase) {
    const bool wasEmpty = w.region.Empty();
    w.region.Add(rect, erase);
    UpdateRegionGrew(w, wasEmpty);
}

// Wakes the host only when the region goes from empty to not empty; growth of a region that
// already had content makes no call.
void UpdateRegionGrew(WindowRecord& w, bool wasEmpty) {
    if (wasEmpty && !w.region.Empty()) {
        GetHost().MessagePosted();
    }
}

// A negative size becomes 0. An unchanged size returns early, so neither the surface nor the
// region is touched and no paint is caused.
void ResizeClientArea(WindowRecord& w, int width, int height) {
    width = std::clamp(width, 0, kMaxClientSize);
    height = std::clamp(height, 0, kMaxClientSize);
    if (width == w.surface.Width() && height == w.surface.Height()) {
        return;
    }
    w.surface.Resize(width, height, kWhitePixel);
    const bool wasEmpty = w.region.Empty();
    w.region.Resize(width, height);
    UpdateRegionGrew(w, wasEmpty);
}

void SurfaceChanged(WindowRecord& w, const RECT& rect) {
    if (!IsRectEmpty(rect)) {
        GetHost().SurfaceDirty(w.hwnd, rect);
    }
}

} // namespace platform_detail

using namespace platform_detail;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr) {
        return FALSE;
    }
    // A null rect stands for the whole client area.
    AddToUpdateRegion(*r, rect != nullptr ? *rect : r->surface.Bounds(), erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr) {
        return FALSE;
    }
    r->region.Remove(rect);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
    WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr) {
        if (rect != nullptr) {
            *rect = RECT{0, 0, 0, 0};
        }
        return FALSE;
    }
    if (rect != nullptr) {
        *rect = r->region.Bounds();
    }
    // The bounds and this flag are taken before the erase, since EraseUpdateRegion sends a message
    // whose handler may change the region or destroy the window; r is not used after it.
    const bool any = !r->region.Empty();
    if (any && erase) {
        EraseUpdateRegion(hwnd);
    }
    return any ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
    WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr) {
        return FALSE;
    }
    if (!r->region.Empty()) {
        SendMessage(hwnd, WM_PAINT, 0, 0);
        // A paint response that never began painting leaves the region
        // valid all the same, so painting cannot repeat without end.
        if (WindowRecord* again = FindWindowRecord(hwnd)) {
            again->region.Remove(nullptr);
        }
    }
    return TRUE;
}

bool IsPointInUpdateRegion(HWND hwnd, int x, int y) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    // Points off the surface are answered here, so Contains is asked only about coordinates within
    // it.
    if (r == nullptr || x < 0 || y < 0 || x >= r->surface.Width() || y >= r->surface.Height()) {
        return false;
    }
    return r->region.Contains(x, y);
}

bool IsErasePending(HWND hwnd) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    return r != nullptr && r->region.ErasePending();
}

void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip) {
    WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr) {
        return;
    }
    const RECT client = r->surface.Bounds();
    const RECT area = rect != nullptr ? IntersectRect(*rect, client) : client;
    const RECT limit = clip != nullptr ? IntersectRect(*clip, client) : client;
    // Pixels come from area and may land only inside limit, so nothing outside this overlap
    // changes.
    const RECT changed = IntersectRect(area, limit);
    if (IsRectEmpty(changed)) {
        return;
    }
    bool uncovered = false;
    // Every pixel of the changed area takes the pixel dx, dy before it when
    // that one lay in the scrolled rectangle; the rest is uncovered. The
    // pixels move in place, rows walked from the side they move towards, so
    // each source row is read before it is overwritten.
    const long long fromX =
        std::max<long long>(changed.left, static_cast<long long>(area.left) + dx);
    // fromX to toX are the columns that have a source. For an area and clip of 0 to 100, dx 10
    // gives 10 to 100 and dx -10 gives 0 to 90. The sums are 64-bit so that a huge dx cannot
    // overflow.
    const long long toX =
        std::min<long long>(changed.right, static_cast<long long>(area.right) + dx);
    const int rows = changed.bottom - changed.top;
    for (int i = 0; i < rows; ++i) {
        const int y = dy > 0 ? changed.bottom - 1 - i : changed.top + i;
        const long long sy = static_cast<long long>(y) - dy;
        BYTE* mask = r->region.Row(y).data();
        // A row whose source lies above or below the area has nothing to copy: l and rr both
        // become changed.right and the move is skipped.
        const bool rowInside = sy >= area.top && sy < area.bottom;
        const int l =
            rowInside ? static_cast<int>(std::max<long long>(fromX, changed.left)) : changed.right;
        const int rr =
            rowInside ? static_cast<int>(std::min<long long>(toX, changed.right)) : changed.right;
        if (l < rr) {
            const int srcL = static_cast<int>(l - dx);
            const std::size_t n = static_cast<std::size_t>(rr - l);
            r->surface.MoveRun(y, l, static_cast<int>(sy), srcL, static_cast<int>(n));
            const BYTE* srcMask = r->region.Row(static_cast<int>(sy)).data();
            // The mask travels with the pixels, so a spot still waiting for paint stays marked at
            // its new place. With dy 0 both runs are in the same row and may overlap, hence
            // memmove.
            std::memmove(mask + l, srcMask + srcL, n);
        }
        // What is left of the row was uncovered.
        const int coveredL = l < rr ? l : changed.right;
        // A row with no source gets changed.right for both ends, so the first fill marks all of it
        // and the second nothing. With dx 10 in the example above, columns 0 to 10 are marked;
        // with dx -10, columns 90 to 100.
        const int coveredR = l < rr ? rr : changed.right;
        if (changed.left < coveredL) {
            std::fill(mask + changed.left, mask + coveredL, BYTE{1});
            uncovered = true;
        }
        if (coveredR < changed.right) {
            std::fill(mask + coveredR, mask + changed.right, BYTE{1});
            uncovered = true;
        }
    }
    const bool wasEmpty = r->region.Empty();
    // The loop wrote the mask directly and not through Add, so the region is told which rectangle
    // changed and whether any of it was uncovered.
    r->region.Rescan(changed, uncovered);
    UpdateRegionGrew(*r, wasEmpty);
    r->surface.Touch();
    SurfaceChanged(*r, changed);
}
