/*
 * Keeps the table of pens, brushes, fonts and bitmaps behind the drawing calls. Creation functions
 * fill in a GdiObject and pass it to NewObject, which stores it under a fresh handle; later calls
 * find it again through Obj. SelectObject puts a handle into a device context and records the use
 * on the object, and DeleteObject consults that record: an object in use is only marked, and
 * Deselect frees it when the last use ends. Stock objects are made on first request and stay
 * outside this deletion. The tables live in the shared GdiState that G returns.
 */
#include "platform/Gdi.h"

#include "platform/detail/Canvas.h"
#include "platform/detail/GdiObjects.h"
#include "platform/detail/Handles.h"
#include "platform/detail/PlatformState.h"

#include <algorithm>
#include <cstring>

namespace platform_detail {

// Negative sizes become 0. The bits initialiser reads widthBytes and height, so the class must
// declare those two before bits. All pixels start as 0.
MonoBits::MonoBits(int w, int h)
    : width(std::max(w, 0)), height(std::max(h, 0)), widthBytes(MonoWidthBytes(std::max(w, 0))),
      bits(static_cast<std::size_t>(widthBytes) * static_cast<std::size_t>(height), 0) {}

int MonoBits::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return 0;
    }
    const BYTE b = bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(widthBytes) +
                        static_cast<std::size_t>(x / 8)];
    // The leftmost pixel is the top bit: x = 10 is in byte 1 of the row, shifted right by 7 - 2 =
    // 5.
    return (b >> (7 - x % 8)) & 1;
}

void MonoBits::Set(int x, int y, int bit) {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    BYTE& b = bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(widthBytes) +
                   static_cast<std::size_t>(x / 8)];
    // The same bit order as Get: x = 10 gives 0x80 >> 2 = 0x20, which is bit 5 of byte 1.
    const BYTE mask = static_cast<BYTE>(0x80u >> (x % 8));
    b = bit ? static_cast<BYTE>(b | mask) : static_cast<BYTE>(b & ~mask);
}

// Weighs red, green and blue 30:59:11 and calls the result white from 128 up. Pure green gives 255
// * 59 / 100 = 150, so 1; pure red gives 76, so 0.
int MonoBitOf(Pixel p) {
    const int r = static_cast<int>((p >> 16) & 0xFF);
    const int g = static_cast<int>((p >> 8) & 0xFF);
    const int b = static_cast<int>(p & 0xFF);
    return (r * 30 + g * 59 + b * 11) / 100 >= 128 ? 1 : 0;
}

} // namespace platform_detail

using namespace platform_detail;

namespace {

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
        // Indexed by the stock constant itself, so the order must follow WHITE_BRUSH (0) to
        // NULL_BRUSH (5). The last entry only fills the place, as null is set for that brush.
        static constexpr Pixel kBrush[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000, 0};
        o.kind = ObjKind::Brush;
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
    // Stock has already rejected unused numbers, so what remains here are the font constants.
    default:
        o.kind = ObjKind::Font;
        break;
    }
    return NewObject(std::move(o));
}

} // namespace

namespace platform_detail {

GdiState& G() {
    return State().gdi;
}

// The pointer leads into the table and dangles once FreeObject erases the entry, which Deselect
// may do.
GdiObject* Obj(HGDIOBJ h) {
    auto it = G().objects.find(h);
    return it == G().objects.end() ? nullptr : &it->second;
}

DeviceContext* Dc(HDC h) {
    auto it = G().dcs.find(h);
    return it == G().dcs.end() ? nullptr : &it->second;
}

// Returns 0 and stores nothing when no handle can be had, so 0 never becomes a key here and
// creation functions can pass the result straight on.
HGDIOBJ NewObject(GdiObject o) {
    const HANDLE h = AllocateHandle();
    if (h == 0) {
        return 0;
    }
    G().objects.emplace(h, std::move(o));
    return h;
}

void FreeObject(HGDIOBJ h) {
    G().objects.erase(h);
    ReleaseHandle(h);
}

HGDIOBJ Stock(int index) {
    // 9 and 15 are gaps in the stock constants, and 16 is the highest.
    if (index < 0 || index > 16 || index == 9 || index == 15) {
        return 0;
    }
    HGDIOBJ& h = G().stock[index];
    // Made once and then shared. If creation failed the slot is still 0, so the next call tries
    // again.
    if (h == 0) {
        h = MakeStock(index);
    }
    return h;
}

// A single 1 x 1 monochrome bitmap shared by its users; being stock, it may be selected in several
// contexts at once.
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
    // A bitmap has one owner, held in selectedIn, while pens, brushes and fonts may be in many
    // contexts and are counted. A pen in two contexts that is then deleted goes from 2 to 1 to 0
    // and is freed at 0.
    if (o->kind == ObjKind::Bitmap) {
        o->selectedIn = 0;
    } else if (o->selections > 0) {
        --o->selections;
    }
    const bool free = o->deletePending && o->selectedIn == 0 && o->selections == 0;
    if (free) {
        FreeObject(h);
    }
}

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

// Gives nullptr for a stale handle, another kind of object or a colour bitmap, so callers can use
// it as the test for monochrome.
const MonoBits* GetMonoBits(HBITMAP bitmap) {
    const GdiObject* o = Obj(bitmap);
    if (o == nullptr || o->kind != ObjKind::Bitmap || !o->mono) {
        return nullptr;
    }
    return &o->monoBits;
}

HBITMAP MakeMonoBitmap(const MonoBits& bits) {
    GdiObject o;
    o.kind = ObjKind::Bitmap;
    o.mono = true;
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
    // A product of 0 also counts as monochrome; anything above 1 is stored as 32-bit pixels.
    if (planes * bitsPerPixel <= 1) {
        o.mono = true;
        o.monoBits = MonoBits(width, height);
        if (bits != nullptr) {
            // Reads the whole bitmap from bits, so the caller must supply every padded row: 9 x 2
            // monochrome takes 2 bytes a row, 4 in all.
            std::memcpy(o.monoBits.bits.data(), bits, o.monoBits.bits.size());
        }
    } else {
        o.mono = false;
        o.color = Surface(width, height, kBlackPixel);
        if (bits != nullptr) {
            // Four bytes a pixel whatever bitsPerPixel says: 10 x 2 reads 80 bytes.
            std::memcpy(o.color.Pixels().data(), bits, o.color.Pixels().size_bytes());
        }
    }
    return NewObject(std::move(o));
}

// Only a memory context can give monochrome, when its bitmap is monochrome or no longer exists. An
// unknown hdc gives a colour bitmap.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    bool mono = false;
    if (DeviceContext* dc = Dc(hdc); dc != nullptr && dc->kind == DcKind::Memory) {
        const GdiObject* b = Obj(dc->bitmap);
        mono = b == nullptr || b->mono;
    }
    return CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
}

LONG GetBitmapBits(HBITMAP bitmap, LONG count, void* bits) {
    const GdiObject* o = Obj(bitmap);
    // count is signed, and a negative one cast to size_t would become huge, so it is turned away
    // before the min below.
    if (o == nullptr || o->kind != ObjKind::Bitmap || bits == nullptr || count <= 0) {
        return 0;
    }
    const std::size_t total = o->mono ? o->monoBits.bits.size() : o->color.Pixels().size_bytes();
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
    // Extra input is ignored; with a short count the rest of the bitmap keeps its old bits.
    const std::size_t n = std::min(total, static_cast<std::size_t>(count));
    std::memcpy(o->mono ? static_cast<void*>(o->monoBits.bits.data())
                        : static_cast<void*>(o->color.Pixels().data()),
                bits, n);
    if (!o->mono) {
        // The memcpy wrote straight into the pixel storage, so the surface is told afterwards.
        o->color.Touch();
    }
    return static_cast<LONG>(n);
}

int GetObject(HGDIOBJ object, int size, void* out) {
    const GdiObject* o = Obj(object);
    // The record is written whole or not at all: a buffer smaller than BITMAP gets nothing and the
    // result is 0.
    if (o == nullptr || o->kind != ObjKind::Bitmap || out == nullptr ||
        size < static_cast<int>(sizeof(BITMAP))) {
        return 0;
    }
    BITMAP bm;
    bm.bmType = 0;
    bm.bmWidth = o->mono ? o->monoBits.width : o->color.Width();
    bm.bmHeight = o->mono ? o->monoBits.height : o->color.Height();
    bm.bmWidthBytes = o->mono ? o->monoBits.widthBytes : o->color.Width() * 4;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = o->mono ? 1 : 32;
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

// width is not stored, so it makes no difference to the pen. PS_NULL sets the null flag, as for
// the stock NULL_PEN.
HPEN CreatePen(int style, int width, COLORREF color) {
    (void)width;
    GdiObject o;
    o.kind = ObjKind::Pen;
    o.style = style;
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
    // An index outside the listed constants gets the same light grey as the button face.
    default:
        return RGB(192, 192, 192);
    }
}

HBRUSH GetSysColorBrush(int index) {
    auto& brushes = G().sysBrushes;
    auto it = brushes.find(index);
    // The cached handle is looked up again before use, so a brush that no longer exists, or a 0
    // from a failed creation, is replaced.
    if (it != brushes.end() && Obj(it->second) != nullptr) {
        return it->second;
    }
    GdiObject o;
    o.kind = ObjKind::Brush;
    // Marked as stock so that DeleteObject leaves the shared brush alone and LiveGdiObjects does
    // not count it.
    o.stock = true;
    o.pixel = PixelFromColor(GetSysColor(index));
    const HBRUSH h = NewObject(std::move(o));
    brushes[index] = h;
    return h;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    DeviceContext* dc = Dc(hdc);
    GdiObject* o = Obj(object);
    // An object waiting for deletion can't be selected again, or its release could be put off
    // without end.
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
    // Needed for correct bookkeeping: going on with the same bitmap would set selectedIn and then
    // have Deselect clear it while the bitmap is still in the slot.
    if (previous == object) {
        return previous;
    }
    // Comes before the slot changes, so the flush still sees the context with its old object.
    FlushDirty(*dc);
    *slot = object;
    // The stock bitmap keeps selectedIn at 0, as one field could not name all the contexts holding
    // it.
    if (!(o->kind == ObjKind::Bitmap && o->stock)) {
        SelectInto(hdc, object);
    }
    // This may free the previous object if its deletion was pending; the handle returned then no
    // longer names anything and can't be selected back.
    Deselect(previous);
    return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
    GdiObject* o = Obj(object);
    if (o == nullptr) {
        return FALSE;
    }
    if (o->stock) {
        return TRUE;
    }
    // A marked object stays in the table, so drawing with it goes on working and LiveGdiObjects
    // still counts it until Deselect frees it.
    if (o->selectedIn != 0 || o->selections > 0) {
        // Still selected: it goes when the context lets it go.
        o->deletePending = true;
        return TRUE;
    }
    FreeObject(object);
    return TRUE;
}

int LiveGdiObjects() {
    int n = 0;
    for (const auto& [h, o] : G().objects) {
        // Stock objects are made on demand and kept, so counting them would look like a leak.
        if (!o.stock) {
            ++n;
        }
    }
    return n;
}
