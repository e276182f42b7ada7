#include "platform/Gdi.h"

#include "platform/detail/Canvas.h"
#include "platform/detail/GdiObjects.h"

#include <algorithm>
#include <cstdint>

using namespace platform_detail;

namespace {

// One blit once clipping is done: every pixel of area on the destination
// takes the source pixel offX, offY from it.
struct Blit {
    Canvas& dest;
    const Canvas& src;
    RECT area;
    std::int64_t offX = 0;
    std::int64_t offY = 0;
    DWORD rop = 0;

    int SourceX(int x) const { return static_cast<int>(x + offX); }
    int SourceY(int y) const { return static_cast<int>(y + offY); }
};

// The glyph path: monochrome strips onto a surface with SRCCOPY or
// NOTSRCCOPY, row by row, a nibble of bits to four pixels at a time.
void BlitMonoOntoColour(const Blit& b, Pixel text, Pixel back) {
    const Pixel one = b.rop == NOTSRCCOPY ? text : back;
    const Pixel zero = b.rop == NOTSRCCOPY ? back : text;
    const MonoBits& from = *b.src.mono;
    for (int y = b.area.top; y < b.area.bottom; ++y) {
        const BYTE* srcRow = from.bits.data() + static_cast<std::size_t>(b.SourceY(y)) *
                                                    static_cast<std::size_t>(from.widthBytes);
        ForEachVisibleRun(b.dest, y, b.area.left, b.area.right, [&](int l, int r) {
            b.dest.surface->PutBits(y, l, srcRow, b.SourceX(l), r - l, one, zero);
        });
    }
}

// Strips into monochrome bitmaps (menu labels) with SRCCOPY or NOTSRCCOPY:
// bit for bit, whole bytes at once where source and destination bytes line up.
void BlitMonoOntoMono(const Blit& b) {
    const BYTE flip = b.rop == NOTSRCCOPY ? 0xFF : 0x00;
    const MonoBits& src = *b.src.mono;
    MonoBits& dest = *b.dest.mono;
    for (int y = b.area.top; y < b.area.bottom; ++y) {
        const BYTE* from = src.bits.data() + static_cast<std::size_t>(b.SourceY(y)) *
                                                 static_cast<std::size_t>(src.widthBytes);
        BYTE* to = dest.bits.data() +
                   static_cast<std::size_t>(y) * static_cast<std::size_t>(dest.widthBytes);
        for (int x = b.area.left; x < b.area.right;) {
            const int sx = b.SourceX(x);
            if ((x & 7) == 0 && (sx & 7) == 0 && b.area.right - x >= 8) {
                to[x >> 3] = static_cast<BYTE>(from[sx >> 3] ^ flip);
                x += 8;
                continue;
            }
            const int bit = ((from[sx >> 3] >> (7 - (sx & 7))) ^ flip) & 1;
            const BYTE mask = static_cast<BYTE>(0x80u >> (x & 7));
            to[x >> 3] = bit != 0 ? static_cast<BYTE>(to[x >> 3] | mask)
                                  : static_cast<BYTE>(to[x >> 3] & ~mask);
            ++x;
        }
    }
}

// Any other raster operation, pixel by pixel: a monochrome source takes the
// destination's text and background colours, a colour source onto
// monochrome is 1 where it shows the source's background colour.
void BlitByRasterOperation(const Blit& b, Pixel pattern, Pixel text, Pixel back, Pixel srcBack) {
    const BYTE code = static_cast<BYTE>((b.rop >> 16) & 0xFF);
    for (int y = b.area.top; y < b.area.bottom; ++y) {
        const int sy = b.SourceY(y);
        for (int x = b.area.left; x < b.area.right; ++x) {
            if (!b.dest.Visible(x, y)) {
                continue;
            }
            const int sx = b.SourceX(x);
            Pixel source = 0;
            if (b.src.IsMono() && !b.dest.IsMono()) {
                source = b.src.mono->Get(sx, sy) ? back : text;
            } else if (!b.src.IsMono() && b.dest.IsMono()) {
                source = b.src.surface->At(sx, sy) == srcBack ? kWhitePixel : kBlackPixel;
            } else {
                source = b.src.Get(sx, sy);
            }
            b.dest.Put(x, y, Rop3(code, pattern, source, b.dest.Get(x, y)));
        }
    }
}

int Clamped(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    DeviceContext* d = Dc(dest);
    if (d == nullptr) {
        return FALSE;
    }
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

    // Only where both the destination and the source exist.
    const RECT srcArea = ClipTo(sc, srcX, srcY, width, height);
    const std::int64_t offX = static_cast<std::int64_t>(srcX) - x;
    const std::int64_t offY = static_cast<std::int64_t>(srcY) - y;
    const RECT area =
        IntersectRect(ClipTo(dc, x, y, width, height),
                      RECT{Clamped(srcArea.left - offX), Clamped(srcArea.top - offY),
                           Clamped(srcArea.right - offX), Clamped(srcArea.bottom - offY)});
    if (IsRectEmpty(area)) {
        return TRUE;
    }
    // Reading and writing the same bitmap: copy the source first.
    const bool same = (dc.surface != nullptr && dc.surface == sc.surface) ||
                      (dc.mono != nullptr && dc.mono == sc.mono);
    Surface srcCopy;
    MonoBits monoCopy;
    if (same) {
        if (sc.surface != nullptr) {
            srcCopy = *sc.surface;
            sc.surface = &srcCopy;
        } else {
            monoCopy = *sc.mono;
            sc.mono = &monoCopy;
        }
    }
    const Blit blit{dc, sc, area, offX, offY, rop};
    const Pixel text = PixelFromColor(d->text);
    const Pixel back = PixelFromColor(d->bk);
    const bool copy = rop == SRCCOPY || rop == NOTSRCCOPY;
    if (copy && sc.IsMono() && !dc.IsMono()) {
        BlitMonoOntoColour(blit, text, back);
    } else if (copy && sc.IsMono() && dc.IsMono()) {
        BlitMonoOntoMono(blit);
    } else {
        BlitByRasterOperation(blit, BrushPixel(*d), text, back, PixelFromColor(s->bk));
    }
    Touched(*d, dc, area);
    return TRUE;
}
