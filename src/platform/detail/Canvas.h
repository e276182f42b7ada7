#pragma once
// Where a device context draws, and the raster primitives the drawing calls
// share. Not for program code.
#include "platform/detail/GdiObjects.h"
#include "platform/detail/WindowRecord.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace platform_detail {

// Where a context draws: a window surface, a colour bitmap or monochrome bits,
// with the clip rectangle and, while painting, the region mask.
struct Canvas {
    Surface* surface = nullptr;
    MonoBits* mono = nullptr;
    const std::vector<BYTE>* mask = nullptr;
    int width = 0;
    int height = 0;
    RECT bounds{}; // nothing outside it is drawn (the paint region's box)
    WindowRecord* window = nullptr;

    bool Valid() const { return surface != nullptr || mono != nullptr; }
    bool Visible(int x, int y) const {
        if (x < bounds.left || y < bounds.top || x >= bounds.right || y >= bounds.bottom) {
            return false;
        }
        return mask == nullptr ||
               (*mask)[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)] != 0;
    }
    Pixel Get(int x, int y) const {
        if (mono != nullptr) {
            return mono->Get(x, y) ? kWhitePixel : kBlackPixel;
        }
        return surface->At(x, y);
    }
    // Callers check Visible first.
    void Put(int x, int y, Pixel p) {
        if (mono != nullptr) {
            mono->Set(x, y, MonoBitOf(p));
        } else {
            surface->Set(x, y, p);
        }
    }
    bool IsMono() const { return mono != nullptr; }
};

Canvas CanvasOf(DeviceContext& dc);
// The part of [x, x + w) x [y, y + h) on the canvas, computed without overflow.
RECT ClipTo(const Canvas& c, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h);
// Records that the context drew within r.
void Touched(DeviceContext& dc, Canvas& c, const RECT& r);
// Tells the host what a window context drew since the last flush.
void FlushDirty(DeviceContext& dc);

// The ternary raster operation of code on pattern, source and destination.
Pixel Rop3(BYTE code, Pixel p, Pixel s, Pixel d);
bool RopUsesSource(DWORD rop);
Pixel BrushPixel(const DeviceContext& dc);

// Calls run(l, r) for each run of visible pixels of row y within [left, right):
// the whole span without a region mask, else each stretch the region holds.
template <typename Run>
void ForEachVisibleRun(const Canvas& c, int y, int left, int right, Run&& run) {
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
    while (p != end) {
        p = FirstNonZero(p, end);
        const void* zero = std::memchr(p, 0, static_cast<std::size_t>(end - p));
        const BYTE* q = zero != nullptr ? static_cast<const BYTE*>(zero) : end;
        if (p != q) {
            run(static_cast<int>(p - mask), static_cast<int>(q - mask));
        }
        p = q;
    }
}

// Fills the visible part of area with p.
void FillArea(DeviceContext& dc, Canvas& c, const RECT& area, Pixel p);
// Bresenham, end point excluded.
void PlotLine(DeviceContext& dc, Canvas& c, int x0, int y0, int x1, int y1, Pixel p);

} // namespace platform_detail
