/*
 * Draws shapes, text and single pixels through a device context. A drawing call looks the context
 * up, gets a canvas for it, clips its work to that canvas and writes pixels, either through
 * helpers such as FillArea or one by one followed by Touched. Where a context has no valid canvas
 * nothing is drawn, though several calls still report success for an information context. The
 * current position is shared by MoveTo and LineTo.
 */
#include "platform/Gdi.h"

#include "platform/SystemFont.h"
#include "platform/detail/Canvas.h"
#include "platform/detail/GdiObjects.h"

#include <algorithm>
#include <utility>

using namespace platform_detail;

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = Dc(hdc);
    if (dc == nullptr) {
        return FALSE;
    }
    Canvas c = CanvasOf(*dc);
    if (!c.Valid()) {
        return dc->kind == DcKind::Info ? TRUE : FALSE;
    }
    // Corners may come in any order; from here on left <= right and top <= bottom.
    if (right < left) {
        std::swap(left, right);
    }
    if (bottom < top) {
        std::swap(top, bottom);
    }
    const GdiObject* pen = Obj(dc->pen);
    const GdiObject* brush = Obj(dc->brush);
    const bool drawPen = pen != nullptr && !pen->null;
    if (brush != nullptr && !brush->null) {
        // Without a pen the filled area loses the right column and the bottom row.
        const RECT inner = drawPen ? RECT{left + 1, top + 1, right - 1, bottom - 1}
                                   : RECT{left, top, right - 1, bottom - 1};
        // For corners 0,0 and 10,10 a pen leaves 1 to 9 for the brush and draws the outline on 0
        // and 9; without a pen the brush fills 0 to 9, so its last column is 8. Widths are taken
        // in 64 bits because far-apart coordinates could overflow an int.
        const RECT area =
            ClipTo(c, inner.left, inner.top, static_cast<std::int64_t>(inner.right) - inner.left,
                   static_cast<std::int64_t>(inner.bottom) - inner.top);
        FillArea(*dc, c, area, brush->pixel);
    }
    // A rectangle with no width or no height gets no outline. At a width of 1 the left and right
    // edges fall on the same column.
    if (drawPen && right - left >= 1 && bottom - top >= 1) {
        const Pixel p = pen->pixel;
        const RECT edges[] = {
            RECT{left, top, right, top + 1}, RECT{left, bottom - 1, right, bottom},
            RECT{left, top, left + 1, bottom}, RECT{right - 1, top, right, bottom}};
        for (const RECT& e : edges) {
            FillArea(*dc, c,
                     ClipTo(c, e.left, e.top, static_cast<std::int64_t>(e.right) - e.left,
                            static_cast<std::int64_t>(e.bottom) - e.top),
                     p);
        }
    }
    return TRUE;
}

DWORD MoveTo(HDC hdc, int x, int y) {
    DeviceContext* dc = Dc(hdc);
    if (dc == nullptr) {
        return 0;
    }
    const POINT old = dc->pos;
    dc->pos = POINT{x, y};
    // The old position is packed with x in the low word and y in the high word, each cut to 16
    // bits: 300,20 gives 20 * 65536 + 300 = 1311020.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(old.x), static_cast<WORD>(old.y)));
}

BOOL LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = Dc(hdc);
    if (dc == nullptr) {
        return FALSE;
    }
    Canvas c = CanvasOf(*dc);
    const GdiObject* pen = Obj(dc->pen);
    if (c.Valid() && pen != nullptr && !pen->null) {
        // Far-off coordinates are brought near the canvas so the walk stays short.
        auto near = [](int v) { return std::clamp(v, -65536, 65536); };
        PlotLine(*dc, c, near(dc->pos.x), near(dc->pos.y), near(x), near(y), pen->pixel);
    }
    // The position takes the coordinates as given, not the clamped ones, and moves even when a
    // null pen or an invalid canvas meant nothing was drawn.
    dc->pos = POINT{x, y};
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = Dc(hdc);
    const GdiObject* b = Obj(brush);
    // The handle must be a brush; another kind of object gives 0. A null brush is accepted and
    // returns 1 without painting.
    if (dc == nullptr || rect == nullptr || b == nullptr || b->kind != ObjKind::Brush) {
        return 0;
    }
    Canvas c = CanvasOf(*dc);
    if (c.Valid() && !b->null) {
        FillArea(*dc, c,
                 ClipTo(c, rect->left, rect->top,
                        static_cast<std::int64_t>(rect->right) - rect->left,
                        static_cast<std::int64_t>(rect->bottom) - rect->top),
                 b->pixel);
    }
    return 1;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    DeviceContext* dc = Dc(hdc);
    // There is no source bitmap here, so an operation that needs one is refused, and the 0 passed
    // to Rop3 as the source does not matter.
    if (dc == nullptr || RopUsesSource(rop)) {
        return FALSE;
    }
    Canvas c = CanvasOf(*dc);
    if (!c.Valid()) {
        return dc->kind == DcKind::Info ? TRUE : FALSE;
    }
    // The operation code is in bits 16 to 23: a rop of 0x00F00021 gives 0xF0.
    const BYTE code = static_cast<BYTE>((rop >> 16) & 0xFF);
    const Pixel p = BrushPixel(*dc);
    const RECT area = ClipTo(c, x, y, width, height);
    for (int yy = area.top; yy < area.bottom; ++yy) {
        for (int xx = area.left; xx < area.right; ++xx) {
            // area is only a rectangle, while a paint context's mask can leave out pixels inside
            // it, so each pixel is asked about.
            if (c.Visible(xx, yy)) {
                c.Put(xx, yy, Rop3(code, p, 0, c.Get(xx, yy)));
            }
        }
    }
    Touched(*dc, c, area);
    return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, const char* text, int count) {
    DeviceContext* d = Dc(hdc);
    // Null text is accepted when count is 0 or less; the loop then does not run.
    if (d == nullptr || (text == nullptr && count > 0)) {
        return FALSE;
    }
    Canvas c = CanvasOf(*d);
    if (!c.Valid()) {
        return d->kind == DcKind::Info ? TRUE : FALSE;
    }
    const Pixel fg = PixelFromColor(d->text);
    const Pixel bg = PixelFromColor(d->bk);
    const bool opaque = d->bkMode == OPAQUE;
    RECT touched{0, 0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const std::int64_t cellX =
            static_cast<std::int64_t>(x) + std::int64_t{i} * kSystemFontWidth;
        // Cells run left to right, so once one starts past the right edge the rest do too. A cell
        // wholly left of the canvas is only skipped, as later ones may still reach it.
        if (cellX >= c.width) {
            break;
        }
        if (cellX + kSystemFontWidth <= 0) {
            continue;
        }
        const auto glyph = SystemFontGlyph(static_cast<BYTE>(text[i]));
        const RECT cell = ClipTo(c, cellX, y, kSystemFontWidth, kSystemFontHeight);
        for (int yy = cell.top; yy < cell.bottom; ++yy) {
            // The row is counted from the unclipped y, so text cut off at the top starts in the
            // middle of its glyphs: with y at -3, canvas row 0 shows glyph row 3.
            const BYTE row = glyph[static_cast<std::size_t>(yy - y)];
            for (int xx = cell.left; xx < cell.right; ++xx) {
                if (!c.Visible(xx, yy)) {
                    continue;
                }
                // The highest bit is the leftmost pixel: column 0 of the cell shifts by 7, column
                // 7 by 0.
                const bool ink = ((row >> (7 - (xx - static_cast<int>(cellX)))) & 1) != 0;
                if (ink) {
                    c.Put(xx, yy, fg);
                } else if (opaque) {
                    // In TRANSPARENT mode the pixels around the ink keep what was there.
                    c.Put(xx, yy, bg);
                }
            }
        }
        touched = UnionRect(touched, cell);
    }
    Touched(*d, c, touched);
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DeviceContext* d = Dc(hdc);
    if (d == nullptr) {
        return static_cast<COLORREF>(-1);
    }
    Canvas c = CanvasOf(*d);
    if (!c.Valid() || !c.Visible(x, y)) {
        return static_cast<COLORREF>(-1);
    }
    c.Put(x, y, PixelFromColor(color));
    Touched(*d, c, RECT{x, y, x + 1, y + 1});
    // The colour is read back from the canvas, so it is the one really stored and may differ from
    // the one asked for.
    return ColorFromPixel(c.Get(x, y));
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DeviceContext* d = Dc(hdc);
    if (d == nullptr) {
        return static_cast<COLORREF>(-1);
    }
    Canvas c = CanvasOf(*d);
    // Only the canvas edges are checked, not the mask, so a paint context can read pixels it may
    // not draw on.
    if (!c.Valid() || x < 0 || y < 0 || x >= c.width || y >= c.height) {
        return static_cast<COLORREF>(-1);
    }
    return ColorFromPixel(c.Get(x, y));
}

int GetClipBox(HDC hdc, RECT* rect) {
    DeviceContext* d = Dc(hdc);
    if (d == nullptr || rect == nullptr) {
        return 0;
    }
    Canvas c = CanvasOf(*d);
    *rect = RECT{0, 0, c.width, c.height};
    // A context with a mask reports the bounds of that mask in place of the whole canvas.
    if (c.mask != nullptr) {
        *rect = MaskBounds(*c.mask, c.width, c.bounds);
    }
    return IsRectEmpty(*rect) ? 1 : 2;
}
