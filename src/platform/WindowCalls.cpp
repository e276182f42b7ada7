/*
 * Implements the window calls that take a handle. Each looks the handle up in the shared table of
 * window records and reads or changes that record; an unknown handle ends in 0, nullptr, FALSE or
 * an empty result, with no error raised. Calls that change a window update the record first, copy
 * style or geometry into the attached TWindow, tell the host, and send messages. Handlers run
 * inside those calls and may destroy windows or move the focus, so the code looks a handle up
 * again before it relies on it after a message.
 */
#include "platform/Window.h"

#include "platform/Host.h"
#include "platform/detail/PlatformState.h"
#include "platform/detail/WindowInternals.h"
#include "platform/detail/WindowRecord.h"
#include "platform/detail/WindowState.h"

#include <algorithm>
#include <cstring>

using namespace platform_detail;

namespace platform_detail {

WindowState& Windows() {
    return State().windows;
}

// The table owns the record, so the pointer is good only while the window exists. Look it up again
// after anything that can run a message handler.
WindowRecord* FindWindowRecord(HWND hwnd) {
    if (hwnd == 0) {
        return nullptr;
    }
    auto it = Windows().records.find(hwnd);
    return it == Windows().records.end() ? nullptr : it->second.get();
}

} // namespace platform_detail

Surface* GetWindowSurface(HWND hwnd) {
    WindowRecord* r = FindWindowRecord(hwnd);
    return r == nullptr ? nullptr : &r->surface;
}

TWindow* GetObjectPtr(HWND hwnd) {
    WindowRecord* r = FindWindowRecord(hwnd);
    return r == nullptr ? nullptr : r->object;
}

BOOL IsWindow(HWND hwnd) {
    return FindWindowRecord(hwnd) != nullptr ? TRUE : FALSE;
}

// A window counts as visible only when it and every ancestor are. The walk ends at the first
// parent handle without a record, which for a top-level window is 0.
BOOL IsWindowVisible(HWND hwnd) {
    for (WindowRecord* r = FindWindowRecord(hwnd); r != nullptr; r = FindWindowRecord(r->parent)) {
        if (!r->visible) {
            return FALSE;
        }
    }
    // The loop also falls through at once for an unknown handle, so this lookup tells that case
    // from a chain that was visible all the way up.
    return FindWindowRecord(hwnd) != nullptr ? TRUE : FALSE;
}

// Returns the earlier visibility, not success. Only SW_HIDE hides; every other command,
// SW_MINIMIZE included, just shows. Asking for the present state does nothing.
BOOL ShowWindow(HWND hwnd, int showCommand) {
    WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr) {
        return FALSE;
    }
    const bool was = r->visible;
    const bool now = showCommand != SW_HIDE;
    if (was == now) {
        return was ? TRUE : FALSE;
    }
    r->visible = now;
    // WS_VISIBLE in the record and in Attr.Style has to agree with the visible flag.
    r->style = now ? (r->style | WS_VISIBLE) : (r->style & ~WS_VISIBLE);
    if (TWindow* o = r->object) {
        o->Attr.Style = r->style;
    }
    // A hidden window keeps no pixels; shown again it paints them all afresh.
    if (now) {
        r->surface.Restore(kWhitePixel);
        AddToUpdateRegion(*r, r->surface.Bounds(), true);
    } else {
        r->surface.Release();
    }
    GetHost().WindowShown(hwnd, now);
    // The focus must not stay inside a hidden subtree, so it goes to the parent. For a top-level
    // window that is 0, which clears the focus.
    if (!now && Windows().focus != 0) {
        TWindow* focus = GetObjectPtr(Windows().focus);
        if (focus != nullptr && IsDescendantOrSelf(focus, r->object)) {
            SetFocus(r->parent);
        }
    }
    return was ? TRUE : FALSE;
}

// Goes through the object's virtual Destroy, so a derived class's override takes part.
BOOL DestroyWindow(HWND hwnd) {
    TWindow* o = GetObjectPtr(hwnd);
    if (o == nullptr) {
        return FALSE;
    }
    o->Destroy();
    return TRUE;
}

HWND GetParent(HWND hwnd) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    return r == nullptr ? 0 : r->parent;
}

HWND GetFocus() {
    return Windows().focus;
}

HWND SetFocus(HWND hwnd) {
    if (hwnd != 0 && FindWindowRecord(hwnd) == nullptr) {
        return 0;
    }
    const HWND old = Windows().focus;
    if (old == hwnd) {
        return old;
    }
    // The new focus is stored before any message goes out, so a WM_KILLFOCUS handler calling
    // GetFocus already sees it.
    Windows().focus = hwnd;
    if (FindWindowRecord(old) != nullptr) {
        SendMessage(old, WM_KILLFOCUS, static_cast<WPARAM>(hwnd), 0);
    }
    // The WM_KILLFOCUS handler may have moved the focus on or destroyed the new window;
    // WM_SETFOCUS is sent only if neither happened.
    if (hwnd != 0 && Windows().focus == hwnd && FindWindowRecord(hwnd) != nullptr) {
        SendMessage(hwnd, WM_SETFOCUS, static_cast<WPARAM>(old), 0);
    }
    GetHost().FocusChanged(Windows().focus);
    return old;
}

// Derived from the focus: climbs to its topmost ancestor, and gives 0 when nothing has the focus.
HWND GetActiveWindow() {
    HWND h = Windows().focus;
    while (h != 0 && GetParent(h) != 0) {
        h = GetParent(h);
    }
    return h;
}

void GetClientRect(HWND hwnd, RECT* rect) {
    if (rect == nullptr) {
        return;
    }
    const WindowRecord* r = FindWindowRecord(hwnd);
    *rect = r == nullptr ? RECT{0, 0, 0, 0} : r->surface.Bounds();
}

void GetWindowRect(HWND hwnd, RECT* rect) {
    if (rect == nullptr) {
        return;
    }
    const WindowRecord* r = FindWindowRecord(hwnd);
    *rect = r == nullptr ? RECT{0, 0, 0, 0}
                         : RECT{r->x, r->y, r->x + r->surface.Width(), r->y + r->surface.Height()};
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr) {
        return FALSE;
    }
    const bool moved = r->x != x || r->y != y;
    // Must be worked out before ResizeClientArea changes the surface. A negative size counts as 0,
    // so asking for -5 on a client 0 wide is no change.
    const bool sized =
        r->surface.Width() != std::max(width, 0) || r->surface.Height() != std::max(height, 0);
    r->x = x;
    r->y = y;
    ResizeClientArea(*r, width, height);
    if (TWindow* o = r->object) {
        o->Attr.X = x;
        o->Attr.Y = y;
        // Takes the size from the surface, not the arguments, since the resize may have limited
        // it.
        o->Attr.W = r->surface.Width();
        o->Attr.H = r->surface.Height();
    }
    if (repaint) {
        AddToUpdateRegion(*r, r->surface.Bounds(), true);
    }
    GetHost().WindowMoved(hwnd);
    if (moved) {
        SendMessage(hwnd, WM_MOVE, 0, MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
    }
    // The WM_MOVE handler may have destroyed or resized the window, so the record is fetched anew
    // and its current size sent. A 640 by 480 client travels as 0x01E00280, width in the low word.
    if (sized && FindWindowRecord(hwnd) != nullptr) {
        WindowRecord* again = FindWindowRecord(hwnd);
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
                    MAKELONG(static_cast<WORD>(again->surface.Width()),
                             static_cast<WORD>(again->surface.Height())));
    }
    return TRUE;
}

// Sets only the record's text; the object's Title is left as it was.
void SetWindowText(HWND hwnd, const char* text) {
    WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr) {
        return;
    }
    r->text = text != nullptr ? text : "";
    GetHost().CaptionChanged(hwnd);
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr || buffer == nullptr || size <= 0) {
        return 0;
    }
    // One byte is kept for the terminator: "Window" with size 5 gives "Wind" and returns 4.
    const std::size_t n = std::min(r->text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, r->text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

int GetWindowTextLength(HWND hwnd) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    return r == nullptr ? 0 : static_cast<int>(r->text.size());
}

int GetClassName(HWND hwnd, char* buffer, int size) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr || buffer == nullptr || size <= 0) {
        return 0;
    }
    const std::size_t n = std::min(r->className.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, r->className.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

HWND GetDlgItem(HWND dialog, int id) {
    TWindow* d = GetObjectPtr(dialog);
    if (d == nullptr) {
        return 0;
    }
    TWindow* c = d->ChildWithId(id);
    return c == nullptr ? 0 : c->HWindow;
}

int GetDlgCtrlID(HWND hwnd) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    return r == nullptr ? 0 : r->id;
}

// Returns TRUE when the window was disabled before the call.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr) {
        return FALSE;
    }
    const bool wasDisabled = !r->enabled;
    r->enabled = enable != FALSE;
    // Equal values mean a change: disabled before and enabled now (true, true), or enabled before
    // and disabled now (false, false). Otherwise no message is sent.
    if (wasDisabled == r->enabled) {
        SendMessage(hwnd, WM_ENABLE, static_cast<WPARAM>(enable != FALSE), 0);
        GetHost().EnabledChanged(hwnd, enable != FALSE);
    }
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    return r != nullptr && r->enabled ? TRUE : FALSE;
}

// A handle without a window, 0 included, clears the capture. No message is sent to the previous
// holder.
HWND SetCapture(HWND hwnd) {
    const HWND old = Windows().capture;
    Windows().capture = FindWindowRecord(hwnd) != nullptr ? hwnd : 0;
    return old;
}

void ReleaseCapture() {
    Windows().capture = 0;
}

HWND GetCapture() {
    return Windows().capture;
}

// Returns a copy, so a caller can create or destroy windows while looping, but must expect handles
// in it to go stale.
std::vector<HWND> AllWindows() {
    return Windows().order;
}

WindowRole GetWindowRole(HWND hwnd) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    return r == nullptr ? WindowRole::None : r->role;
}

HWND GetMdiClient(HWND frame) {
    const WindowRecord* r = FindWindowRecord(frame);
    // The stored client handle is returned only while that window still has a record.
    return r != nullptr && FindWindowRecord(r->mdiClient) != nullptr ? r->mdiClient : 0;
}

DWORD GetWindowStyle(HWND hwnd) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    return r == nullptr ? 0 : r->style;
}

UINT GetClassStyle(HWND hwnd) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    return r == nullptr ? 0 : r->cls.style;
}

HCURSOR GetClassCursor(HWND hwnd) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    return r == nullptr ? 0 : r->cls.hCursor;
}

HICON GetClassIcon(HWND hwnd) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    return r == nullptr ? 0 : r->cls.hIcon;
}
