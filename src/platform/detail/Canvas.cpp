/*
 * Turns a device context into something to draw on and draws filled areas and lines there.
 * CanvasOf finds the target and its clip, and ClipTo cuts a request down to that clip. The drawing
 * then goes through Touched, which gathers the changed box in the context until FlushDirty reports
 * it for a window. An unresolved target leaves a canvas with empty bounds, so clipped requests
 * come out empty.
 */
#include "platform/detail/Canvas.h"

#include "platform/detail/GdiObjects.h"

#include <algorithm>
#include <cstdlib>

namespace platform_detail {

// The canvas borrows pointers to the window record, the bitmap and the context's own mask, so it
// must not outlive or be kept across changes to them.
Canvas CanvasOf(DeviceContext& dc) {
    Canvas c;
    if (dc.kind == DcKind::Window) {
        WindowRecord* w = FindWindowRecord(dc.hwnd);
        if (w == nullptr) {
            return c;
        }
        c.window = w;
        c.surface = &w->surface;
        c.width = w->surface.Width();
        c.height = w->surface.Height();
        c.bounds = RECT{0, 0, c.width, c.height};
        // A paint draws only into the region: its box, and its map unless
        // the region is the box itself.
        const bool mapped = dc.mask.size() ==
                            static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height);
        // The mask is indexed with the canvas width, so it is used only when its size matches the
        // surface. A nonempty mask of another size is ignored together with its box.
        if (dc.paint && (mapped || dc.mask.empty())) {
            c.mask = mapped && !dc.mask.empty() ? &dc.mask : nullptr;
            c.bounds = IntersectRect(c.bounds, dc.maskBounds);
        }
    } else if (dc.kind == DcKind::Memory) {
        GdiObject* b = Obj(dc.bitmap);
        if (b == nullptr) {
            return c;
        }
        if (b->mono) {
            c.mono = &b->monoBits;
            c.width = b->monoBits.width;
            c.height = b->monoBits.height;
        } else {
            c.surface = &b->color;
            c.width = b->color.Width();
            c.height = b->color.Height();
        }
        c.bounds = RECT{0, 0, c.width, c.height};
    }
    return c;
}

// The part of [x, x + w) x [y, y + h) on the canvas, computed without overflow.
RECT ClipTo(const Canvas& c, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
    const std::int64_t l = std::max<std::int64_t>(x, c.bounds.left);
    const std::int64_t t = std::max<std::int64_t>(y, c.bounds.top);
    // A negative extent counts as zero. With bounds 0 to 10, x = -5 and w = 20 give l = 0 and r =
    // min(15, 10) = 10.
    const std::int64_t r = std::min<std::int64_t>(x + std::max<std::int64_t>(w, 0), c.bounds.right);
    const std::int64_t b =
        std::min<std::int64_t>(y + std::max<std::int64_t>(h, 0), c.bounds.bottom);
    if (r <= l || b <= t) {
        return RECT{0, 0, 0, 0};
    }
    return RECT{static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)};
}

void Touched(DeviceContext& dc, Canvas& c, const RECT& r) {
    if (IsRectEmpty(r)) {
        return;
    }
    if (c.surface != nullptr) {
        c.surface->Touch();
    }
    dc.dirty = UnionRect(dc.dirty, r);
}

// The window is looked up again by handle, and the box is cleared even when nothing is reported,
// so old areas never carry over.
void FlushDirty(DeviceContext& dc) {
    if (dc.kind == DcKind::Window && !IsRectEmpty(dc.dirty)) {
        if (WindowRecord* w = FindWindowRecord(dc.hwnd)) {
            SurfaceChanged(*w, dc.dirty);
        }
    }
    dc.dirty = RECT{0, 0, 0, 0};
}

// The ternary raster operation of code on pattern, source and destination.
Pixel Rop3(BYTE code, Pixel p, Pixel s, Pixel d) {
    Pixel r = 0;
    // Bit i of code is the result for pattern, source and destination bits read as the number i.
    // Code 0xCC has bits 2, 3, 6 and 7 set, exactly those with the source bit on, so it yields s.
    for (int i = 0; i < 8; ++i) {
        if (((code >> i) & 1) != 0) {
            r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        }
    }
    return r & 0x00FFFFFF;
}

bool RopUsesSource(DWORD rop) {
    const BYTE code = static_cast<BYTE>((rop >> 16) & 0xFF);
    // Compares each result bit for source 0 with its partner two places up for source 1. For 0xF0,
    // 0x3C ^ 0xF0 is 0xCC, and & 0x33 leaves 0: no source needed.
    return (((code >> 2) ^ code) & 0x33) != 0;
}

Pixel BrushPixel(const DeviceContext& dc) {
    const GdiObject* b = Obj(dc.brush);
    return b == nullptr ? kWhitePixel : b->pixel;
}

// The runs test the mask but not the bounds, so area must already be clipped, as ClipTo does.
void FillArea(DeviceContext& dc, Canvas& c, const RECT& area, Pixel p) {
    for (int y = area.top; y < area.bottom; ++y) {
        if (c.surface != nullptr) {
            ForEachVisibleRun(c, y, area.left, area.right,
                              [&](int l, int r) { c.surface->FillRun(y, l, r, p); });
        } else {
            ForEachVisibleRun(c, y, area.left, area.right, [&](int l, int r) {
                for (int x = l; x < r; ++x) {
                    c.Put(x, y, p);
                }
            });
        }
    }
    Touched(dc, c, area);
}

void PlotLine(DeviceContext& dc, Canvas& c, int x0, int y0, int x1, int y1, Pixel p) {
    // Bresenham, end point excluded.
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    // From (0,0) to (3,1), err starts at 3 - 1 = 2 and the pixels are (0,0), (1,0) and (2,1).
    // Equal end points draw nothing.
    int err = dx + dy;
    int x = x0;
    int y = y0;
    RECT touched{0, 0, 0, 0};
    while (x != x1 || y != y1) {
        if (c.Visible(x, y)) {
            c.Put(x, y, p);
            touched = UnionRect(touched, RECT{x, y, x + 1, y + 1});
        }
        // Both tests need the error from before this step, so it is saved before either changes
        // err.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    Touched(dc, c, touched);
}

} // namespace platform_detail
