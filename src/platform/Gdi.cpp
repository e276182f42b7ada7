/*
 * Keeps device contexts and drawing objects in tables keyed by handle, and draws through them on
 * window surfaces and bitmaps. SelectObject puts an object into a context's slot, and the
 * selections recorded on the object hold back DeleteObject until the last context lets go. Drawing
 * calls look up the context, build a fresh Canvas, change visible pixels and record the changed
 * box with Touched. For a window that box is passed on only by FlushDirty, when another object is
 * selected or the context is deleted, so contexts need releasing. Painting runs from BeginPaint,
 * which erases the background, to EndPaint.
 */
#include "platform/Gdi.h"

#include "platform/GdiObjects.h"
#include "platform/Handles.h"
#include "platform/Host.h"
#include "platform/PlatformState.h"
#include "platform/SystemFont.h"
#include "platform/WindowRecord.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace platform_detail {

// A negative size becomes 0, giving a bitmap in which no coordinate passes the checks of Get and
// Set. The bits start at 0, which reads as black.
MonoBits::MonoBits(int w, int h)
    : width(std::max(w, 0)), height(std::max(h, 0)), widthBytes(MonoWidthBytes(std::max(w, 0))),
      bits(static_cast<std::size_t>(widthBytes) * static_cast<std::size_t>(height), 0) {}

int MonoBits::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return 0;
    }
    // Rows lie widthBytes apart and the leftmost pixel is the top bit. With widthBytes 2, pixel
    // (10, 2) is in byte 2 * 2 + 1 = 5, at shift 7 - 2 = 5.
    const BYTE b = bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(widthBytes) +
                        static_cast<std::size_t>(x / 8)];
    return (b >> (7 - x % 8)) & 1;
}

void MonoBits::Set(int x, int y, int bit) {
    // Writes outside the bitmap are dropped, so callers needn't clip for memory's sake.
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    BYTE& b = bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(widthBytes) +
                   static_cast<std::size_t>(x / 8)];
    const BYTE mask = static_cast<BYTE>(0x80u >> (x % 8));
    // Only the masked bit changes; the seven neighbours in the byte keep their values.
    b = bit ? static_cast<BYTE>(b | mask) : static_cast<BYTE>(b & ~mask);
}

int MonoBitOf(Pixel p) {
    const int r = static_cast<int>((p >> 16) & 0xFF);
    const int g = static_cast<int>((p >> 8) & 0xFF);
    const int b = static_cast<int>(p & 0xFF);
    // Weighted brightness, with weights adding up to 100: pure green gives 150 and becomes 1, pure
    // red gives 76 and becomes 0.
    return (r * 30 + g * 59 + b * 11) / 100 >= 128 ? 1 : 0;
}

} // namespace platform_detail

using namespace platform_detail;

namespace {

GdiState& G() {
    return State().gdi;
}

// The pointer leads into the table, so it is dead once FreeObject has erased that handle. Unknown
// and freed handles give null, which is how callers detect them.
GdiObject* Obj(HGDIOBJ h) {
    auto it = G().objects.find(h);
    return it == G().objects.end() ? nullptr : &it->second;
}

DeviceContext* Dc(HDC h) {
    auto it = G().dcs.find(h);
    return it == G().dcs.end() ? nullptr : &it->second;
}

HGDIOBJ NewObject(GdiObject o) {
    const HANDLE h = AllocateHandle();
    // With no handle left nothing is stored, and 0 travels up as the creating call's result.
    if (h == 0) {
        return 0;
    }
    G().objects.emplace(h, std::move(o));
    return h;
}

void FreeObject(HGDIOBJ h) {
    // The entry goes before the number is given back, so a returned number never still has an
    // object.
    G().objects.erase(h);
    ReleaseHandle(h);
}

HGDIOBJ MakeStock(int index) {
    GdiObject o;
    o.stock = true;
    switch (index) {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH:
    case NULL_BRUSH: {
        static constexpr Pixel kBrush[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000, 0};
        o.kind = ObjKind::Brush;
        // The stock index is used directly as the subscript, so the table must follow the order of
        // the brush constants, WHITE_BRUSH (0) to NULL_BRUSH (5).
        o.pixel = kBrush[index];
        o.null = index == NULL_BRUSH;
        break;
    }
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN:
        o.kind = ObjKind::Pen;
        o.pixel = index == WHITE_PEN ? kWhitePixel : kBlackPixel;
        o.null = index == NULL_PEN;
        o.style = index == NULL_PEN ? PS_NULL : PS_SOLID;
        break;
    // Whatever Stock lets through besides brushes and pens is a font.
    default:
        o.kind = ObjKind::Font;
        break;
    }
    return NewObject(std::move(o));
}

HGDIOBJ Stock(int index) {
    // In the Windows numbering 9 is unassigned and 15 is the palette, which has no object here.
    if (index < 0 || index > 16 || index == 9 || index == 15) {
        return 0;
    }
    HGDIOBJ& h = G().stock[index];
    // Made on first use and then shared. If no handle was free the slot stays 0, and the next call
    // tries again.
    if (h == 0) {
        h = MakeStock(index);
    }
    return h;
}

// One 1 by 1 monochrome bitmap serves all memory contexts until a real bitmap is selected into
// them.
HBITMAP StockBitmap() {
    HBITMAP& h = G().stockBitmap;
    if (h == 0) {
        GdiObject o;
        o.stock = true;
        o.kind = ObjKind::Bitmap;
        o.mono = true;
        o.monoBits = MonoBits(1, 1);
        h = NewObject(std::move(o));
    }
    return h;
}

// Drops one selection of an object, deleting it when a delete was pending.
void Deselect(HGDIOBJ h) {
    GdiObject* o = Obj(h);
    if (o == nullptr) {
        return;
    }
    // A bitmap has a single owner and so records its context; pens, brushes and fonts can be in
    // many contexts and are counted.
    if (o->kind == ObjKind::Bitmap) {
        o->selectedIn = 0;
    } else if (o->selections > 0) {
        --o->selections;
    }
    // A brush deleted while two contexts hold it survives the first Deselect (count 1) and is
    // freed by the second (count 0).
    const bool free = o->deletePending && o->selectedIn == 0 && o->selections == 0;
    if (free) {
        FreeObject(h);
    }
}

// Only notes the selection on the object. The caller fills the context's slot and calls Deselect
// for what was there before.
void SelectInto(HDC dc, HGDIOBJ h) {
    GdiObject* o = Obj(h);
    if (o == nullptr) {
        return;
    }
    if (o->kind == ObjKind::Bitmap) {
        o->selectedIn = dc;
    } else {
        ++o->selections;
    }
}

HDC NewDc(DeviceContext dc) {
    const HANDLE h = AllocateHandle();
    if (h == 0) {
        return 0;
    }
    // The pen, brush and font slots start with stock objects, so SelectObject has a previous
    // handle to return that the caller can put back.
    dc.pen = Stock(BLACK_PEN);
    dc.brush = Stock(WHITE_BRUSH);
    dc.font = Stock(SYSTEM_FONT);
    if (dc.kind == DcKind::Memory) {
        dc.bitmap = StockBitmap();
    }
    G().dcs.emplace(h, std::move(dc));
    // The context has been moved into the table, so it is reached through its handle from here on.
    SelectInto(h, Dc(h)->pen);
    SelectInto(h, Dc(h)->brush);
    SelectInto(h, Dc(h)->font);
    // The stock bitmap is left unmarked because many contexts hold it at once, while selectedIn
    // has room for one.
    if (Dc(h)->bitmap != 0 && !Obj(Dc(h)->bitmap)->stock) {
        SelectInto(h, Dc(h)->bitmap);
    }
    return h;
}

// Where a context draws: a window surface, a colour bitmap or monochrome bits,
// with the clip rectangle and, while painting, the region mask.
struct Canvas {
    Surface* surface = nullptr;
    MonoBits* mono = nullptr;
    // Borrowed from the context: one byte per pixel, row after row, nonzero where drawing is
    // allowed. Null leaves the whole canvas open.
    const std::vector<BYTE>* mask = nullptr;
    int width = 0;
    int height = 0;
    RECT bounds{}; // nothing outside it is drawn (the paint region's box)
    WindowRecord* window = nullptr;

    bool Valid() const { return surface != nullptr || mono != nullptr; }
    bool Visible(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return false;
        }
        return mask == nullptr ||
               (*mask)[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)] != 0;
    }
    // A monochrome pixel is widened to black or white, so raster operations can combine it with
    // colour pixels.
    Pixel Get(int x, int y) const {
        if (mono != nullptr) {
            return mono->Get(x, y) ? kWhitePixel : kBlackPixel;
        }
        return surface->At(x, y);
    }
    // Callers check Visible first.
    void Put(int x, int y, Pixel p) {
        if (mono != nullptr) {
            // Colours are reduced to one bit by brightness.
            mono->Set(x, y, MonoBitOf(p));
        } else {
            surface->Set(x, y, p);
        }
    }
    bool IsMono() const { return mono != nullptr; }
};

// The canvas only points into the window or bitmap, so it is built anew for each drawing call and
// not kept. It stays invalid for an information context, a window that is gone or a missing
// bitmap.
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
        // The mask is indexed with the canvas width, so it is used only while its size equals that
        // of the surface. After a resize it no longer fits, and the whole surface is open.
        if (dc.paint && dc.mask.size() == static_cast<std::size_t>(c.width) *
                                              static_cast<std::size_t>(c.height)) {
            c.mask = &dc.mask;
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
    // With bounds 0 to 10, x = -5 and w = 20 give left 0 and right min(15, 10) = 10. A negative
    // width or height counts as 0.
    const std::int64_t l = std::max<std::int64_t>(x, c.bounds.left);
    const std::int64_t t = std::max<std::int64_t>(y, c.bounds.top);
    const std::int64_t r = std::min<std::int64_t>(x + std::max<std::int64_t>(w, 0), c.bounds.right);
    const std::int64_t b =
        std::min<std::int64_t>(y + std::max<std::int64_t>(h, 0), c.bounds.bottom);
    // Every empty result has the same form, all zeros, so no caller sees a rectangle with crossed
    // edges.
    if (r <= l || b <= t) {
        return RECT{0, 0, 0, 0};
    }
    return RECT{static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)};
}

// Only gathers the changed box in the context; the window hears of it in FlushDirty, once for many
// drawing calls.
void Touched(DeviceContext& dc, Canvas& c, const RECT& r) {
    if (IsRectEmpty(r)) {
        return;
    }
    if (c.surface != nullptr) {
        c.surface->Touch();
    }
    dc.dirty = UnionRect(dc.dirty, r);
}

void FlushDirty(DeviceContext& dc) {
    if (dc.kind == DcKind::Window && !IsRectEmpty(dc.dirty)) {
        // The window may have been destroyed while the context lived; its changes are then
        // dropped.
        if (WindowRecord* w = FindWindowRecord(dc.hwnd)) {
            SurfaceChanged(*w, dc.dirty);
        }
    }
    dc.dirty = RECT{0, 0, 0, 0};
}

// The ternary raster operation of code on pattern, source and destination.
Pixel Rop3(BYTE code, Pixel p, Pixel s, Pixel d) {
    Pixel r = 0;
    // Bit i of the code is the result for pattern, source and destination bits read as the number
    // i, pattern highest. Code 0xF0 has bits 4 to 7 set, exactly those with the pattern bit on, so
    // the result is the pattern.
    for (int i = 0; i < 8; ++i) {
        if (((code >> i) & 1) != 0) {
            r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        }
    }
    // The complements also set the top byte, which is not part of the colour.
    return r & 0x00FFFFFF;
}

bool RopUsesSource(DWORD rop) {
    const BYTE code = static_cast<BYTE>((rop >> 16) & 0xFF);
    // The source matters if flipping its bit, a distance of 2 in the code, changes a result. 0xCC
    // (copy source) gives 0x33 and is true; 0xF0 (copy pattern) gives 0 and is false.
    return (((code >> 2) ^ code) & 0x33) != 0;
}

Pixel BrushPixel(const DeviceContext& dc) {
    const GdiObject* b = Obj(dc.brush);
    return b == nullptr ? kWhitePixel : b->pixel;
}

// Calls run(l, r) for each run of visible pixels of row y within [left, right):
// the whole span without a region mask, else each stretch the region holds.
template <typename Run>
void ForEachVisibleRun(const Canvas& c, int y, int left, int right, Run&& run) {
    // The row and the span must already lie on the canvas; the mask is read without further
    // checks.
    if (left >= right) {
        return;
    }
    if (c.mask == nullptr) {
        run(left, right);
        return;
    }
    const BYTE* mask =
        c.mask->data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(c.width);
    const BYTE* const end = mask + right;
    const BYTE* p = mask + left;
    // Steps from the first nonzero byte to the next zero. A mask row of 0 1 1 0 1 with span [0, 5)
    // gives run(1, 3) and run(4, 5).
    while (p != end) {
        p = FirstNonZero(p, end);
        const void* zero = std::memchr(p, 0, static_cast<std::size_t>(end - p));
        const BYTE* q = zero != nullptr ? static_cast<const BYTE*>(zero) : end;
        // Nothing visible was left if both ends meet, as with trailing zeros.
        if (p != q) {
            run(static_cast<int>(p - mask), static_cast<int>(q - mask));
        }
        p = q;
    }
}

// The four pixels of each 4-bit value, most significant bit leftmost.
using NibblePixels = std::array<std::array<Pixel, 4>, 16>;

NibblePixels MakeNibblePixels(Pixel one, Pixel zero) {
    NibblePixels t{};
    for (int v = 0; v < 16; ++v) {
        for (int k = 0; k < 4; ++k) {
            // The value 5 is 0101 in binary and becomes zero, one, zero, one.
            t[static_cast<std::size_t>(v)][static_cast<std::size_t>(k)] =
                ((v >> (3 - k)) & 1) != 0 ? one : zero;
        }
    }
    return t;
}

// Writes the n bits of a monochrome row from bit sx on as pixels; whole bytes
// go four pixels at a time.
void ExpandBits(const BYTE* bits, int sx, int n, Pixel* out, const NibblePixels& nibbles) {
    const auto bitAt = [&](int x) { return (bits[x >> 3] >> (7 - (x & 7))) & 1; };
    // The two colours are taken back out of the table: the last pixel of value 1 is a set bit,
    // that of value 0 a clear one.
    const Pixel one = nibbles[1][3];
    const Pixel zero = nibbles[0][3];
    // Single bits up to a byte boundary, then whole bytes, then the remaining bits. For sx = 5 and
    // n = 20 that is 3 bits, 2 bytes and 1 bit.
    for (; n > 0 && (sx & 7) != 0; --n, ++sx) {
        *out++ = bitAt(sx) != 0 ? one : zero;
    }
    for (const BYTE* b = bits + (sx >> 3); n >= 8; n -= 8, sx += 8, ++b, out += 8) {
        std::memcpy(out, nibbles[*b >> 4].data(), 4 * sizeof(Pixel));
        std::memcpy(out + 4, nibbles[*b & 0x0F].data(), 4 * sizeof(Pixel));
    }
    for (; n > 0; --n, ++sx) {
        *out++ = bitAt(sx) != 0 ? one : zero;
    }
}

void FillArea(DeviceContext& dc, Canvas& c, const RECT& area, Pixel p) {
    // A run like the one filled last is copied from it: a block copy is far
    // quicker than storing pixel by pixel, and erasing fills whole rectangles.
    const Pixel* last = nullptr;
    int lastL = 0;
    int lastR = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        if (c.surface != nullptr) {
            Pixel* row = c.surface->Row(y).data();
            ForEachVisibleRun(c, y, area.left, area.right, [&](int l, int r) {
                // The copy is right only for the same left and right ends, because the earlier row
                // is known to hold p just there. Unmasked, a fill of 100 rows stores one row and
                // copies 99.
                if (last != nullptr && l == lastL && r == lastR) {
                    std::memcpy(row + l, last + l, static_cast<std::size_t>(r - l) * sizeof(Pixel));
                } else {
                    std::fill(row + l, row + r, p);
                }
                last = row;
                lastL = l;
                lastR = r;
            });
        } else {
            // Monochrome rows are packed bits, so they go through Put pixel by pixel.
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
    // dy is kept negative, so err holds the balance of both axes in one number. From (0, 0) to (4,
    // 2) it starts at 4 - 2 = 2 and the pixels are (0, 0), (1, 1), (2, 1), (3, 2).
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int x = x0;
    int y = y0;
    RECT touched{0, 0, 0, 0};
    // Equal start and end points draw nothing.
    while (x != x1 || y != y1) {
        // The ends may lie off the canvas, so each point is checked, and only points really drawn
        // enlarge the changed box.
        if (c.Visible(x, y)) {
            c.Put(x, y, p);
            touched = UnionRect(touched, RECT{x, y, x + 1, y + 1});
        }
        // Both tests use the value from before the step, so one turn can move along both axes for
        // a diagonal step.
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

} // namespace

// ---- platform_detail helpers for other services ----

namespace platform_detail {

const MonoBits* GetMonoBits(HBITMAP bitmap) {
    const GdiObject* o = Obj(bitmap);
    // Colour bitmaps and other objects give null. The result points into the object and lasts only
    // as long as it does.
    if (o == nullptr || o->kind != ObjKind::Bitmap || !o->mono) {
        return nullptr;
    }
    return &o->monoBits;
}

HBITMAP MakeMonoBitmap(const MonoBits& bits) {
    GdiObject o;
    o.kind = ObjKind::Bitmap;
    o.mono = true;
    // The object holds its own copy of the bits; the caller gets the handle and has to delete it.
    o.monoBits = bits;
    return NewObject(std::move(o));
}

HBITMAP MakeColorBitmap(const Surface& pixels) {
    GdiObject o;
    o.kind = ObjKind::Bitmap;
    o.mono = false;
    o.color = pixels;
    return NewObject(std::move(o));
}

} // namespace platform_detail

// ---- contexts ----

HDC GetDC(HWND hwnd) {
    if (FindWindowRecord(hwnd) == nullptr) {
        return 0;
    }
    // Each call makes a separate context with default objects and no paint mask, so it can draw on
    // the whole surface.
    DeviceContext dc;
    dc.kind = DcKind::Window;
    dc.hwnd = hwnd;
    return NewDc(std::move(dc));
}

int ReleaseDC(HWND hwnd, HDC hdc) {
    DeviceContext* dc = Dc(hdc);
    // The window must be the one the context was made for; otherwise nothing is released and 0 is
    // returned.
    if (dc == nullptr || dc->kind != DcKind::Window || dc->hwnd != hwnd) {
        return 0;
    }
    return DeleteDC(hdc);
}

namespace {

// A context drawing only into the window's update region as it stands now.
HDC RegionDc(const WindowRecord& w) {
    DeviceContext dc;
    dc.kind = DcKind::Window;
    dc.hwnd = w.hwnd;
    dc.paint = true;
    // The mask is copied, so BeginPaint can empty the region afterwards without changing what this
    // context may draw on.
    dc.mask = w.region.Mask();
    dc.maskBounds = w.region.Bounds();
    return NewDc(std::move(dc));
}

} // namespace

namespace platform_detail {

bool EraseUpdateRegion(HWND hwnd) {
    WindowRecord* w = FindWindowRecord(hwnd);
    if (w == nullptr || !w->region.ErasePending()) {
        return true;
    }
    // Cleared before the message goes out, so a handler that itself comes back here doesn't send
    // it a second time.
    w->region.SetErasePending(false);
    const HDC eraseDc = RegionDc(*w);
    const bool erased = SendMessage(hwnd, WM_ERASEBKGND, static_cast<WPARAM>(eraseDc), 0) != 0;
    // The context lasts only for the message. Deleting it also passes the erased area on to the
    // window.
    DeleteDC(eraseDc);
    return erased;
}

} // namespace platform_detail

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    if (FindWindowRecord(hwnd) == nullptr) {
        if (ps != nullptr) {
            *ps = PAINTSTRUCT{};
        }
        return 0;
    }
    // The background is erased first, as the class says.
    const bool erased = EraseUpdateRegion(hwnd);
    // Looked up again, because handling the erase message may have destroyed the window.
    WindowRecord* w = FindWindowRecord(hwnd);
    if (w == nullptr) {
        return 0;
    }
    // The bounds and the context's mask are read from the region, so both must be taken before it
    // is emptied.
    const RECT bounds = w->region.Bounds();
    const HDC h = RegionDc(*w);
    w->region.Remove(nullptr);
    if (ps != nullptr) {
        ps->hdc = h;
        // TRUE tells the painter that the erase message was not handled and the background is
        // still its own job.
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
    // Only a context of this very window is deleted; a stale handle in ps is ignored.
    if (dc != nullptr && dc->kind == DcKind::Window && dc->hwnd == hwnd) {
        DeleteDC(ps->hdc);
    }
}

HDC CreateCompatibleDC(HDC hdc) {
    (void)hdc;
    // The given context plays no part. The new one starts on the 1 by 1 stock bitmap, so a bitmap
    // must be selected before drawing shows more than one pixel.
    DeviceContext dc;
    dc.kind = DcKind::Memory;
    return NewDc(std::move(dc));
}

HDC CreateDC(const char* driver, const char* device, const char* output, const void* init) {
    (void)device, (void)output, (void)init;
    if (driver == nullptr) {
        return 0;
    }
    DeviceContext dc;
    // An information context has attributes but no canvas. Drawing calls accept it and put down no
    // pixels.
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
    // Must come first: the changed box is lost with the context.
    FlushDirty(*dc);
    // The handles are copied out because dc points into the entry erased next.
    const HGDIOBJ held[] = {dc->pen, dc->brush, dc->font, dc->bitmap};
    G().dcs.erase(hdc);
    ReleaseHandle(hdc);
    for (HGDIOBJ h : held) {
        // Frees objects whose deletion was waiting for this context. The bitmap slot is 0 for a
        // window context, and Deselect ignores that.
        Deselect(h);
    }
    return TRUE;
}

// ---- objects ----

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767) {
        return 0;
    }
    // Colour bitmaps take 4 bytes a pixel: no bigger than a large screen.
    if (planes * bitsPerPixel > 1 && static_cast<long long>(width) * height > 8192LL * 8192LL) {
        return 0;
    }
    GdiObject o;
    o.kind = ObjKind::Bitmap;
    // One plane of one bit is stored as packed bits; anything deeper is stored with 32 bits a
    // pixel, whatever depth was asked for.
    if (planes * bitsPerPixel <= 1) {
        o.mono = true;
        o.monoBits = MonoBits(width, height);
        if (bits != nullptr) {
            // bits must supply widthBytes * height bytes, in the same row layout as MonoBits.
            std::memcpy(o.monoBits.bits.data(), bits, o.monoBits.bits.size());
        }
    } else {
        o.mono = false;
        o.color = Surface(width, height, kBlackPixel);
        if (bits != nullptr) {
            // bits must supply 4 bytes a pixel: 20000 for a 100 by 50 bitmap.
            std::memcpy(o.color.Pixels().data(), bits, o.color.Pixels().size_bytes());
        }
    }
    return NewObject(std::move(o));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    bool mono = false;
    if (DeviceContext* dc = Dc(hdc); dc != nullptr && dc->kind == DcKind::Memory) {
        const GdiObject* b = Obj(dc->bitmap);
        // The bitmap in the memory context decides, not the screen. A fresh memory context holds
        // the monochrome stock bitmap, so asking with it gives a monochrome bitmap; a window
        // context gives colour.
        mono = b == nullptr || b->mono;
    }
    return CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
}

LONG GetBitmapBits(HBITMAP bitmap, LONG count, void* bits) {
    const GdiObject* o = Obj(bitmap);
    if (o == nullptr || o->kind != ObjKind::Bitmap || bits == nullptr || count <= 0) {
        return 0;
    }
    const std::size_t total = o->mono ? o->monoBits.bits.size() : o->color.Pixels().size_bytes();
    // At most the whole bitmap is copied, however large count is, and the result tells how much.
    const std::size_t n = std::min(total, static_cast<std::size_t>(count));
    std::memcpy(bits,
                o->mono ? static_cast<const void*>(o->monoBits.bits.data())
                        : static_cast<const void*>(o->color.Pixels().data()),
                n);
    return static_cast<LONG>(n);
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits) {
    GdiObject* o = Obj(bitmap);
    if (o == nullptr || o->kind != ObjKind::Bitmap || bits == nullptr) {
        return 0;
    }
    const std::size_t total = o->mono ? o->monoBits.bits.size() : o->color.Pixels().size_bytes();
    const std::size_t n = std::min(total, static_cast<std::size_t>(count));
    std::memcpy(o->mono ? static_cast<void*>(o->monoBits.bits.data())
                        : static_cast<void*>(o->color.Pixels().data()),
                bits, n);
    // Surfaces need telling that their pixels changed; packed bits have no such mark.
    if (!o->mono) {
        o->color.Touch();
    }
    return static_cast<LONG>(n);
}

int GetObject(HGDIOBJ object, int size, void* out) {
    const GdiObject* o = Obj(object);
    // Answers for bitmaps only, and writes nothing unless the whole structure fits.
    if (o == nullptr || o->kind != ObjKind::Bitmap || out == nullptr ||
        size < static_cast<int>(sizeof(BITMAP))) {
        return 0;
    }
    BITMAP bm;
    bm.bmType = 0;
    bm.bmWidth = o->mono ? o->monoBits.width : o->color.Width();
    bm.bmHeight = o->mono ? o->monoBits.height : o->color.Height();
    // A colour row takes 4 bytes a pixel, so a width of 10 gives 40.
    bm.bmWidthBytes = o->mono ? o->monoBits.widthBytes : o->color.Width() * 4;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = o->mono ? 1 : 32;
    // The pixels are not exposed here; GetBitmapBits copies them out.
    bm.bmBits = nullptr;
    std::memcpy(out, &bm, sizeof bm);
    return static_cast<int>(sizeof bm);
}

int GetMonoBitmapBit(HBITMAP bitmap, int x, int y) {
    const MonoBits* m = GetMonoBits(bitmap);
    return m == nullptr ? 0 : m->Get(x, y);
}

const Surface* GetBitmapSurface(HBITMAP bitmap) {
    const GdiObject* o = Obj(bitmap);
    if (o == nullptr || o->kind != ObjKind::Bitmap || o->mono) {
        return nullptr;
    }
    return &o->color;
}

HPEN CreatePen(int style, int width, COLORREF color) {
    (void)width;
    // The width is not kept, since the outlines and lines drawn here are one pixel thick.
    GdiObject o;
    o.kind = ObjKind::Pen;
    o.style = style;
    // Drawing code tests this flag rather than the style, so a null pen leaves no line.
    o.null = style == PS_NULL;
    o.pixel = PixelFromColor(color);
    return NewObject(std::move(o));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    GdiObject o;
    o.kind = ObjKind::Brush;
    o.pixel = PixelFromColor(color);
    return NewObject(std::move(o));
}

HGDIOBJ GetStockObject(int object) {
    return Stock(object);
}

COLORREF GetSysColor(int index) {
    switch (index) {
    case COLOR_WINDOW:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_CAPTIONTEXT:
        return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT:
    case COLOR_MENUTEXT:
    case COLOR_BTNTEXT:
    case COLOR_WINDOWFRAME:
        return RGB(0, 0, 0);
    case COLOR_BTNSHADOW:
    case COLOR_GRAYTEXT:
        return RGB(128, 128, 128);
    case COLOR_HIGHLIGHT:
    case COLOR_ACTIVECAPTION:
        return RGB(0, 0, 128);
    case COLOR_BTNFACE:
    case COLOR_MENU:
    case COLOR_SCROLLBAR:
    case COLOR_APPWORKSPACE:
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER:
    case COLOR_INACTIVECAPTION:
    case COLOR_BACKGROUND:
    // An unknown index gets the same light grey as the faces and menus.
    default:
        return RGB(192, 192, 192);
    }
}

HBRUSH GetSysColorBrush(int index) {
    auto& brushes = G().sysBrushes;
    auto it = brushes.find(index);
    // One brush is kept per index. It is checked against the table, so a handle that no longer
    // names an object is replaced.
    if (it != brushes.end() && Obj(it->second) != nullptr) {
        return it->second;
    }
    GdiObject o;
    o.kind = ObjKind::Brush;
    // Marked as stock so that a caller's DeleteObject can't remove the shared brush.
    o.stock = true;
    o.pixel = PixelFromColor(GetSysColor(index));
    const HBRUSH h = NewObject(std::move(o));
    brushes[index] = h;
    return h;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    DeviceContext* dc = Dc(hdc);
    GdiObject* o = Obj(object);
    // An object already waiting for deletion can't be selected again; that would put off its end.
    if (dc == nullptr || o == nullptr || o->deletePending) {
        return 0;
    }
    HGDIOBJ* slot = nullptr;
    switch (o->kind) {
    case ObjKind::Pen:
        slot = &dc->pen;
        break;
    case ObjKind::Brush:
        slot = &dc->brush;
        break;
    case ObjKind::Font:
        slot = &dc->font;
        break;
    case ObjKind::Bitmap:
        // Window and information contexts have no bitmap slot to fill.
        if (dc->kind != DcKind::Memory) {
            return 0;
        }
        // A bitmap is in one memory context at a time.
        if (!o->stock && o->selectedIn != 0 && o->selectedIn != hdc) {
            return 0;
        }
        slot = &dc->bitmap;
        break;
    }
    const HGDIOBJ previous = *slot;
    // Selecting the same object again must not raise its count, since only one Deselect will
    // follow.
    if (previous == object) {
        return previous;
    }
    // For a window this passes on what was drawn so far. Selecting another object is thus one of
    // the moments when drawing becomes known to the window.
    FlushDirty(*dc);
    *slot = object;
    // The same exemption as in NewDc: the stock bitmap never records a context.
    if (!(o->kind == ObjKind::Bitmap && o->stock)) {
        SelectInto(hdc, object);
    }
    // If the old object was waiting for deletion and this was its last selection, it is freed
    // here, and the handle returned below names nothing any more.
    Deselect(previous);
    return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
    GdiObject* o = Obj(object);
    if (o == nullptr) {
        return FALSE;
    }
    if (o->stock) {
        // Stock objects stay, but the caller is told all went well, so code may delete whatever it
        // was given.
        return TRUE;
    }
    if (o->selectedIn != 0 || o->selections > 0) {
        // Still selected: it goes when the context lets it go.
        o->deletePending = true;
        return TRUE;
    }
    // No context holds it, so no slot can be left with a dead handle.
    FreeObject(object);
    return TRUE;
}

// ---- attributes ----

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = Dc(hdc);
    if (dc == nullptr) {
        return 0;
    }
    // The old colour is returned so that the caller can restore it.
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
    // An unknown mode changes nothing and gives 0, just like an unknown context.
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) {
        return 0;
    }
    return std::exchange(dc->bkMode, mode);
}

int GetBkMode(HDC hdc) {
    DeviceContext* dc = Dc(hdc);
    return dc == nullptr ? 0 : dc->bkMode;
}

// ---- drawing ----

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = Dc(hdc);
    if (dc == nullptr) {
        return FALSE;
    }
    Canvas c = CanvasOf(*dc);
    if (!c.Valid()) {
        return dc->kind == DcKind::Info ? TRUE : FALSE;
    }
    // Ordering the corners first keeps the insets below pointing inward.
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
        // The inside is cut to the canvas and any paint region box. For (2, 2, 6, 6) with a pen,
        // columns and rows 3 and 4 are filled.
        const RECT area =
            ClipTo(c, inner.left, inner.top, static_cast<std::int64_t>(inner.right) - inner.left,
                   static_cast<std::int64_t>(inner.bottom) - inner.top);
        FillArea(*dc, c, area, brush->pixel);
    }
    if (drawPen && right - left >= 1 && bottom - top >= 1) {
        const Pixel p = pen->pixel;
        // Four strips one pixel thick go through the same fill as the inside, so clipping and
        // masks apply to them too.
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
    // Only the context changes; nothing is drawn until LineTo uses the position.
    dc->pos = POINT{x, y};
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
        // The end point itself is not drawn; in a chain of lines it is the first point of the next
        // one.
        PlotLine(*dc, c, near(dc->pos.x), near(dc->pos.y), near(x), near(y), pen->pixel);
    }
    dc->pos = POINT{x, y};
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = Dc(hdc);
    const GdiObject* b = Obj(brush);
    if (dc == nullptr || rect == nullptr || b == nullptr || b->kind != ObjKind::Brush) {
        return 0;
    }
    Canvas c = CanvasOf(*dc);
    // A null brush, or a context without pixels, is a success that paints nothing.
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
    // Checked before the canvas, so a source-dependent operation fails on an information context
    // too.
    if (dc == nullptr || RopUsesSource(rop)) {
        return FALSE;
    }
    Canvas c = CanvasOf(*dc);
    if (!c.Valid()) {
        return dc->kind == DcKind::Info ? TRUE : FALSE;
    }
    // The operation's truth table is in bits 16 to 23: 0x00F00021 gives 0xF0, a plain brush fill.
    const BYTE code = static_cast<BYTE>((rop >> 16) & 0xFF);
    const Pixel p = BrushPixel(*dc);
    const RECT area = ClipTo(c, x, y, width, height);
    for (int yy = area.top; yy < area.bottom; ++yy) {
        for (int xx = area.left; xx < area.right; ++xx) {
            if (c.Visible(xx, yy)) {
                // The old pixel is read first because the operation may combine it with the brush,
                // as an inversion does.
                c.Put(xx, yy, Rop3(code, p, 0, c.Get(xx, yy)));
            }
        }
    }
    Touched(*dc, c, area);
    return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    DeviceContext* d = Dc(dest);
    if (d == nullptr) {
        return FALSE;
    }
    // Without use for a source, src may be anything, even 0; PatBlt does the work.
    if (!RopUsesSource(rop)) {
        return PatBlt(dest, x, y, width, height, rop);
    }
    DeviceContext* s = Dc(src);
    if (s == nullptr) {
        return FALSE;
    }
    Canvas dc = CanvasOf(*d);
    Canvas sc = CanvasOf(*s);
    if (!dc.Valid() || !sc.Valid()) {
        return d->kind == DcKind::Info ? TRUE : FALSE;
    }
    const BYTE code = static_cast<BYTE>((rop >> 16) & 0xFF);
    const Pixel pattern = BrushPixel(*d);
    const Pixel text = PixelFromColor(d->text);
    const Pixel back = PixelFromColor(d->bk);
    // Taken from the source context, unlike the other three: it decides which source colour
    // becomes white when copying to monochrome.
    const Pixel srcBack = PixelFromColor(s->bk);

    // Only where both the destination and the source exist.
    RECT area = ClipTo(dc, x, y, width, height);
    const RECT srcArea = ClipTo(sc, srcX, srcY, width, height);
    // Adding the offset turns a destination coordinate into a source one. For x = 100 and srcX =
    // 10 it is -90, so column 105 reads column 15.
    const std::int64_t offX = static_cast<std::int64_t>(srcX) - x;
    const std::int64_t offY = static_cast<std::int64_t>(srcY) - y;
    // The source part is moved into destination coordinates and intersected, so neither bitmap is
    // read or written outside its edges. The clamp keeps the moved edges within int.
    area = IntersectRect(
        area,
        RECT{static_cast<int>(std::clamp<std::int64_t>(srcArea.left - offX, INT32_MIN, INT32_MAX)),
             static_cast<int>(std::clamp<std::int64_t>(srcArea.top - offY, INT32_MIN, INT32_MAX)),
             static_cast<int>(std::clamp<std::int64_t>(srcArea.right - offX, INT32_MIN, INT32_MAX)),
             static_cast<int>(
                 std::clamp<std::int64_t>(srcArea.bottom - offY, INT32_MIN, INT32_MAX))});
    if (IsRectEmpty(area)) {
        return TRUE;
    }
    // Reading and writing the same bitmap: copy the source first.
    const bool same = (dc.surface != nullptr && dc.surface == sc.surface) ||
                      (dc.mono != nullptr && dc.mono == sc.mono);
    // These live until the end of the call, because sc may point at one of them while pixels are
    // copied.
    Surface srcCopy;
    MonoBits monoCopy;
    if (same) {
        if (sc.surface != nullptr) {
            // Without the copy, an overlapping move would read pixels it had already overwritten.
            srcCopy = *sc.surface;
            sc.surface = &srcCopy;
        } else {
            monoCopy = *sc.mono;
            sc.mono = &monoCopy;
        }
    }
    if (sc.IsMono() && !dc.IsMono() && (rop == SRCCOPY || rop == NOTSRCCOPY)) {
        // The glyph path: monochrome strips onto a surface, row by row.
        const Pixel one = rop == NOTSRCCOPY ? text : back;
        // Normally a set bit takes the background colour and a clear bit the text colour; the
        // inverted copy swaps the two.
        const Pixel zero = rop == NOTSRCCOPY ? back : text;
        const NibblePixels nibbles = MakeNibblePixels(one, zero);
        for (int yy = area.top; yy < area.bottom; ++yy) {
            const int sy = static_cast<int>(yy + offY);
            const BYTE* srcRow =
                sc.mono->bits.data() +
                static_cast<std::size_t>(sy) * static_cast<std::size_t>(sc.mono->widthBytes);
            Pixel* row = dc.surface->Row(yy).data();
            ForEachVisibleRun(dc, yy, area.left, area.right, [&](int l, int r) {
                // Each visible stretch starts at its own source bit, l + offX, which need not be
                // on a byte boundary.
                ExpandBits(srcRow, static_cast<int>(l + offX), r - l, row + l, nibbles);
            });
        }
        Touched(*d, dc, area);
        return TRUE;
    }
    if (sc.IsMono() && dc.IsMono() && (rop == SRCCOPY || rop == NOTSRCCOPY)) {
        // Strips into monochrome bitmaps (menu labels): bit for bit, whole
        // bytes at once where source and destination bytes line up.
        const BYTE flip = rop == NOTSRCCOPY ? 0xFF : 0x00;
        // No mask is consulted: only window contexts have one, and the destination here is a
        // bitmap.
        for (int yy = area.top; yy < area.bottom; ++yy) {
            const int sy = static_cast<int>(yy + offY);
            const BYTE* from =
                sc.mono->bits.data() +
                static_cast<std::size_t>(sy) * static_cast<std::size_t>(sc.mono->widthBytes);
            BYTE* to = dc.mono->bits.data() +
                       static_cast<std::size_t>(yy) * static_cast<std::size_t>(dc.mono->widthBytes);
            for (int xx = area.left; xx < area.right;) {
                const int sx = static_cast<int>(xx + offX);
                // A whole byte may go only if both sides start on a byte boundary and 8 pixels are
                // left; otherwise bits outside the area would be overwritten.
                if ((xx & 7) == 0 && (sx & 7) == 0 && area.right - xx >= 8) {
                    to[xx >> 3] = static_cast<BYTE>(from[sx >> 3] ^ flip);
                    xx += 8;
                    continue;
                }
                // flip is 0xFF or 0, so after the final & 1 it inverts the single bit or leaves
                // it.
                const int bit = ((from[sx >> 3] >> (7 - (sx & 7))) ^ flip) & 1;
                const BYTE mask = static_cast<BYTE>(0x80u >> (xx & 7));
                to[xx >> 3] = bit != 0 ? static_cast<BYTE>(to[xx >> 3] | mask)
                                       : static_cast<BYTE>(to[xx >> 3] & ~mask);
                ++xx;
            }
        }
        Touched(*d, dc, area);
        return TRUE;
    }
    // The general path, pixel by pixel, for colour sources and for other operations.
    for (int yy = area.top; yy < area.bottom; ++yy) {
        const int sy = static_cast<int>(yy + offY);
        for (int xx = area.left; xx < area.right; ++xx) {
            if (!dc.Visible(xx, yy)) {
                continue;
            }
            const int sx = static_cast<int>(xx + offX);
            Pixel out;
            if (sc.IsMono() && !dc.IsMono()) {
                const int bit = sc.mono->Get(sx, sy);
                if (rop == SRCCOPY) {
                    out = bit ? back : text;
                } else if (rop == NOTSRCCOPY) {
                    out = bit ? text : back;
                } else {
                    // The bit is turned into a colour first and then combined with brush and
                    // destination.
                    out = Rop3(code, pattern, bit ? back : text, dc.Get(xx, yy));
                }
            } else if (!sc.IsMono() && dc.IsMono()) {
                // A source pixel in exactly the source's background colour becomes white, anything
                // else black; brightness plays no part.
                const Pixel sp = sc.surface->At(sx, sy) == srcBack ? kWhitePixel : kBlackPixel;
                out = Rop3(code, pattern, sp, dc.Get(xx, yy));
            } else {
                out = Rop3(code, pattern, sc.Get(sx, sy), dc.Get(xx, yy));
            }
            dc.Put(xx, yy, out);
        }
    }
    Touched(*d, dc, area);
    return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, const char* text, int count) {
    DeviceContext* d = Dc(hdc);
    // A null text is accepted with a count of 0 or less, which draws nothing.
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
        // Computed in 64 bits, since a long text or a far x would overflow int.
        const std::int64_t cellX =
            static_cast<std::int64_t>(x) + std::int64_t{i} * kSystemFontWidth;
        if (cellX >= c.width) {
            break;
        }
        if (cellX + kSystemFontWidth <= 0) {
            continue;
        }
        const auto glyph = SystemFontGlyph(static_cast<BYTE>(text[i]));
        const RECT cell = ClipTo(c, cellX, y, kSystemFontWidth, kSystemFontHeight);
        for (int yy = cell.top; yy < cell.bottom; ++yy) {
            // cell.top is never above y, so yy - y is the glyph row even when the top of the cell
            // is cut off.
            const BYTE row = glyph[static_cast<std::size_t>(yy - y)];
            for (int xx = cell.left; xx < cell.right; ++xx) {
                if (!c.Visible(xx, yy)) {
                    continue;
                }
                const bool ink = ((row >> (7 - (xx - static_cast<int>(cellX)))) & 1) != 0;
                // Ink takes the text colour. The other pixels of the cell are painted only in
                // opaque mode and otherwise keep what was there.
                if (ink) {
                    c.Put(xx, yy, fg);
                } else if (opaque) {
                    c.Put(xx, yy, bg);
                }
            }
        }
        // The union grows cell by cell, so Touched is called once for the whole text.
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
    // Visible includes the paint mask, so while painting a pixel outside the update region is
    // refused.
    if (!c.Valid() || !c.Visible(x, y)) {
        return static_cast<COLORREF>(-1);
    }
    c.Put(x, y, PixelFromColor(color));
    Touched(*d, c, RECT{x, y, x + 1, y + 1});
    // Returns the colour as stored, which on a monochrome bitmap is only black or white.
    return ColorFromPixel(c.Get(x, y));
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DeviceContext* d = Dc(hdc);
    if (d == nullptr) {
        return static_cast<COLORREF>(-1);
    }
    Canvas c = CanvasOf(*d);
    // Without a canvas or outside it the result is -1; the mask is not asked, so hidden pixels can
    // be read.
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
    // While painting, the box is narrowed from the whole canvas to the part the mask leaves open.
    if (c.mask != nullptr) {
        *rect = MaskBounds(*c.mask, c.width, c.bounds);
    }
    return IsRectEmpty(*rect) ? 1 : 2;
}

int LiveDeviceContexts() {
    return static_cast<int>(G().dcs.size());
}

int LiveGdiObjects() {
    // Stock objects and system brushes are left out. An object whose deletion is still pending
    // counts until its last context lets it go.
    int n = 0;
    for (const auto& [h, o] : G().objects) {
        if (!o.stock) {
            ++n;
        }
    }
    return n;
}
