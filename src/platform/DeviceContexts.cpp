/*
 * Creates, hands out and deletes device contexts, and keeps their colour attributes. Window,
 * memory and information contexts all go through NewDc, which gives them a handle and default
 * objects, and end in DeleteDC, which lets those objects go. Painting runs from BeginPaint,
 * through the background erase, to a context limited to the update region, and EndPaint deletes
 * that context.
 */
#include "platform/Gdi.h"

#include "platform/detail/Canvas.h"
#include "platform/detail/GdiObjects.h"
#include "platform/detail/Handles.h"
#include "platform/detail/WindowRecord.h"

#include <utility>

using namespace platform_detail;

namespace {

HDC NewDc(DeviceContext dc) {
    const HANDLE h = AllocateHandle();
    if (h == 0) {
        return 0;
    }
    dc.pen = Stock(BLACK_PEN);
    dc.brush = Stock(WHITE_BRUSH);
    dc.font = Stock(SYSTEM_FONT);
    if (dc.kind == DcKind::Memory) {
        dc.bitmap = StockBitmap();
    }
    // The record must be in the table before the SelectInto calls below, which work by handle.
    // They pair with the Deselect calls in DeleteDC.
    G().dcs.emplace(h, std::move(dc));
    SelectInto(h, Dc(h)->pen);
    SelectInto(h, Dc(h)->brush);
    SelectInto(h, Dc(h)->font);
    if (Dc(h)->bitmap != 0 && !Obj(Dc(h)->bitmap)->stock) {
        SelectInto(h, Dc(h)->bitmap);
    }
    return h;
}

// A context drawing only into the window's update region as it stands now.
HDC RegionDc(const WindowRecord& w) {
    DeviceContext dc;
    dc.kind = DcKind::Window;
    dc.hwnd = w.hwnd;
    dc.paint = true;
    dc.mask = w.region.Mask();
    dc.maskBounds = w.region.Bounds();
    return NewDc(std::move(dc));
}

} // namespace

namespace platform_detail {

bool EraseUpdateRegion(HWND hwnd) {
    WindowRecord* w = FindWindowRecord(hwnd);
    // Nothing to erase counts as erased, so BeginPaint then sets fErase to FALSE.
    if (w == nullptr || !w->region.ErasePending()) {
        return true;
    }
    // Cleared before the message goes out: a handler that calls BeginPaint or GetUpdateRect comes
    // back here and must not cause a second WM_ERASEBKGND.
    w->region.SetErasePending(false);
    const HDC eraseDc = RegionDc(*w);
    const bool erased = SendMessage(hwnd, WM_ERASEBKGND, static_cast<WPARAM>(eraseDc), 0) != 0;
    DeleteDC(eraseDc);
    return erased;
}

} // namespace platform_detail

HDC GetDC(HWND hwnd) {
    if (FindWindowRecord(hwnd) == nullptr) {
        return 0;
    }
    DeviceContext dc;
    dc.kind = DcKind::Window;
    dc.hwnd = hwnd;
    return NewDc(std::move(dc));
}

int ReleaseDC(HWND hwnd, HDC hdc) {
    DeviceContext* dc = Dc(hdc);
    // Only a window context of this same window is released; a memory or information context gives
    // 0 and stays alive.
    if (dc == nullptr || dc->kind != DcKind::Window || dc->hwnd != hwnd) {
        return 0;
    }
    return DeleteDC(hdc);
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    if (FindWindowRecord(hwnd) == nullptr) {
        if (ps != nullptr) {
            *ps = PAINTSTRUCT{};
        }
        return 0;
    }
    // The background is erased first, as the class says.
    const bool erased = EraseUpdateRegion(hwnd);
    // Looked up afresh, since the WM_ERASEBKGND handler may have destroyed the window.
    WindowRecord* w = FindWindowRecord(hwnd);
    if (w == nullptr) {
        return 0;
    }
    const RECT bounds = w->region.Bounds();
    const HDC h = RegionDc(*w);
    // The region is emptied only after its bounds are saved and RegionDc has taken its mask; the
    // other way round, the context would have nothing to draw into.
    w->region.Remove(nullptr);
    if (ps != nullptr) {
        ps->hdc = h;
        // TRUE tells the program that its WM_ERASEBKGND handler returned 0 and the background is
        // still to be erased.
        ps->fErase = erased ? FALSE : TRUE;
        ps->rcPaint = bounds;
    }
    return h;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (ps == nullptr) {
        return;
    }
    DeviceContext* dc = Dc(ps->hdc);
    // A handle that is already deleted, or belongs to another window, is ignored.
    if (dc != nullptr && dc->kind == DcKind::Window && dc->hwnd == hwnd) {
        DeleteDC(ps->hdc);
    }
}

HDC CreateCompatibleDC(HDC hdc) {
    (void)hdc;
    DeviceContext dc;
    dc.kind = DcKind::Memory;
    return NewDc(std::move(dc));
}

HDC CreateDC(const char* driver, const char* device, const char* output, const void* init) {
    (void)device, (void)output, (void)init;
    // The driver name is only checked for null; the result is an information context whatever it
    // says.
    if (driver == nullptr) {
        return 0;
    }
    DeviceContext dc;
    dc.kind = DcKind::Info;
    return NewDc(std::move(dc));
}

HDC CreateIC(const char* driver, const char* device, const char* output, const void* init) {
    return CreateDC(driver, device, output, init);
}

BOOL DeleteDC(HDC hdc) {
    DeviceContext* dc = Dc(hdc);
    if (dc == nullptr) {
        return FALSE;
    }
    // Pending changes are flushed while the record still exists. The object handles are copied out
    // because erase destroys the record, and they are deselected once the context is gone.
    FlushDirty(*dc);
    const HGDIOBJ held[] = {dc->pen, dc->brush, dc->font, dc->bitmap};
    G().dcs.erase(hdc);
    ReleaseHandle(hdc);
    for (HGDIOBJ h : held) {
        Deselect(h);
    }
    return TRUE;
}

// ---- attributes ----

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = Dc(hdc);
    if (dc == nullptr) {
        return 0;
    }
    // Returns the colour that was set before, so a caller can put it back later.
    return std::exchange(dc->text, color);
}

COLORREF GetTextColor(HDC hdc) {
    DeviceContext* dc = Dc(hdc);
    return dc == nullptr ? 0 : dc->text;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = Dc(hdc);
    if (dc == nullptr) {
        return 0;
    }
    return std::exchange(dc->bk, color);
}

COLORREF GetBkColor(HDC hdc) {
    DeviceContext* dc = Dc(hdc);
    return dc == nullptr ? 0 : dc->bk;
}

int SetBkMode(HDC hdc, int mode) {
    DeviceContext* dc = Dc(hdc);
    // An unknown mode returns 0 and leaves the current one in place.
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) {
        return 0;
    }
    return std::exchange(dc->bkMode, mode);
}

int GetBkMode(HDC hdc) {
    DeviceContext* dc = Dc(hdc);
    return dc == nullptr ? 0 : dc->bkMode;
}

int LiveDeviceContexts() {
    return static_cast<int>(G().dcs.size());
}
