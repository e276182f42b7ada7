#pragma once
// GDI objects and device contexts as the drawing calls keep them. Not for
// program code.
#include "platform/Gdi.h"

#include <memory>
#include <vector>

namespace platform_detail {

// A monochrome bitmap: rows padded to 2 bytes, most significant bit leftmost.
struct MonoBits {
    int width = 0;
    int height = 0;
    int widthBytes = 0;
    std::vector<BYTE> bits;

    MonoBits() = default;
    MonoBits(int w, int h);
    int Get(int x, int y) const;
    void Set(int x, int y, int bit);
};

inline int MonoWidthBytes(int width) {
    return ((width + 15) / 16) * 2;
}

// A colour made 0 or 1 for a monochrome target: light colours are white (1).
int MonoBitOf(Pixel p);

// For the caret and resources: the monochrome pixels of a bitmap (nullptr
// for a colour bitmap or an invalid handle).
const MonoBits* GetMonoBits(HBITMAP bitmap);
// A new bitmap object made from pixels (resources).
HBITMAP MakeMonoBitmap(const MonoBits& bits);
HBITMAP MakeColorBitmap(const Surface& pixels);

} // namespace platform_detail
