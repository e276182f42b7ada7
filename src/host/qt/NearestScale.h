#pragma once
// Integer nearest-neighbour enlargement of 32-bit pixels. Bitmap glyphs must
// stay crisp at any screen density, so a pixel only ever becomes a block of
// zoom x zoom identical pixels; nothing is ever interpolated.
#include <cstdint>
#include <span>

namespace qthost {

// A read-only view of 32-bit pixels, rows `stride` pixels apart; or, with
// `indices` set, of a byte a pixel naming an entry of `palette`.
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    const std::uint8_t* indices = nullptr;
    std::span<const std::uint32_t> palette = {};

    bool empty() const { return pixels == nullptr && indices == nullptr; }
};

// A writable view of 32-bit pixels, rows `stride` pixels apart.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// Copies the source rectangle (x, y, w, h) enlarged `zoom` times into the
// target, its top-left corner at (x * zoom, y * zoom). The rectangle is clipped
// to the source and the target; a zoom below 1 counts as 1.
void ScaleNearest(const PixelView& source, const PixelTarget& target, int x, int y, int w, int h,
                  int zoom);

} // namespace qthost
