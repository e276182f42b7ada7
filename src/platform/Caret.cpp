/*
 * Keeps the program's single caret in the shared platform state and tells the host after every
 * change to it. Visibility follows a count of hides: the caret shows only at 0. Creating a caret
 * replaces the previous one, whichever window owned it.
 */
#include "platform/Caret.h"

#include "platform/Host.h"
#include "platform/Window.h"
#include "platform/detail/GdiObjects.h"
#include "platform/detail/PlatformState.h"
#include "platform/detail/WindowRecord.h"

namespace {

CaretState& C() {
    return platform_detail::State().caret;
}

void Changed() {
    GetHost().CaretChanged();
}

} // namespace

namespace platform_detail {

void CaretOwnerDestroyed(HWND hwnd) {
    if (hwnd != 0 && C().owner == hwnd) {
        DestroyCaret();
    }
}

} // namespace platform_detail

// The new state is built aside and stored whole, so a bad window handle leaves the present caret
// untouched.
BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height) {
    if (!IsWindow(hwnd)) {
        return FALSE;
    }
    CaretState next;
    next.owner = hwnd;
    next.bitmap = bitmap;
    next.hideCount = 1; // a new caret starts hidden
    // A monochrome bitmap sets the size, and width and height are ignored. The shape holds one
    // byte per pixel, row by row: in an 8 wide bitmap, pixel (3, 2) is at 2 * 8 + 3 = 19.
    if (const platform_detail::MonoBits* bits = platform_detail::GetMonoBits(bitmap)) {
        next.width = bits->width;
        next.height = bits->height;
        next.shape.resize(static_cast<std::size_t>(next.width) *
                          static_cast<std::size_t>(next.height));
        for (int y = 0; y < next.height; ++y) {
            for (int x = 0; x < next.width; ++x) {
                next.shape[static_cast<std::size_t>(y) * static_cast<std::size_t>(next.width) +
                           static_cast<std::size_t>(x)] = static_cast<BYTE>(bits->Get(x, y));
            }
        }
    } else {
        // Otherwise a solid block; a size of 0 by 0 becomes 1 by 16.
        next.bitmap = 0;
        next.width = width > 0 ? width : 1;
        next.height = height > 0 ? height : 16;
        next.shape.assign(
            static_cast<std::size_t>(next.width) * static_cast<std::size_t>(next.height), 1);
    }
    C() = std::move(next);
    Changed();
    return TRUE;
}

BOOL DestroyCaret() {
    if (C().owner == 0) {
        return FALSE;
    }
    C() = CaretState{};
    Changed();
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    if (C().owner == 0) {
        return FALSE;
    }
    C().x = x;
    C().y = y;
    Changed();
    return TRUE;
}

BOOL GetCaretPos(POINT* point) {
    if (point == nullptr) {
        return FALSE;
    }
    *point = POINT{C().x, C().y};
    return TRUE;
}

BOOL HideCaret(HWND hwnd) {
    CaretState& c = C();
    if (c.owner == 0 || (hwnd != 0 && hwnd != c.owner)) {
        return FALSE;
    }
    // Hides add up: hiding a new caret makes the count 2, and it takes two ShowCaret calls to show
    // it.
    ++c.hideCount;
    c.visible = false;
    Changed();
    return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
    CaretState& c = C();
    if (c.owner == 0 || (hwnd != 0 && hwnd != c.owner)) {
        return FALSE;
    }
    // Stops at 0, so extra shows are not saved up against a later hide.
    if (c.hideCount > 0) {
        --c.hideCount;
    }
    c.visible = c.hideCount == 0;
    Changed();
    return TRUE;
}

CaretState GetCaretState() {
    CaretState s = C();
    s.visible = s.owner != 0 && s.hideCount == 0;
    return s;
}
