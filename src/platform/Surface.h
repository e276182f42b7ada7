#pragma once
// A pixel surface: a window's client area or a colour bitmap. Pixels are
// 32-bit 0x00RRGGBB values (the layout of a 32-bit RGB image), row by row.
#include "platform/Types.h"

#include <cstdint>
#include <span>
#include <vector>

using Pixel = std::uint32_t;

inline constexpr Pixel kWhitePixel = 0x00FFFFFF;
inline constexpr Pixel kBlackPixel = 0x00000000;

// COLORREF is 0x00BBGGRR; a surface pixel is 0x00RRGGBB.
constexpr Pixel PixelFromColor(COLORREF c) {
    return (static_cast<Pixel>(GetRValue(c)) << 16) | (static_cast<Pixel>(GetGValue(c)) << 8) |
           static_cast<Pixel>(GetBValue(c));
}
constexpr COLORREF ColorFromPixel(Pixel p) {
    return RGB(static_cast<BYTE>((p >> 16) & 0xFF), static_cast<BYTE>((p >> 8) & 0xFF),
               static_cast<BYTE>(p & 0xFF));
}

class Surface {
public:
    Surface() = default;
    Surface(int width, int height, Pixel fill = kWhitePixel);

    int Width() const { return width_; }
    int Height() const { return height_; }
    RECT Bounds() const { return RECT{0, 0, width_, height_}; }

    // Outside the surface a read gives black and a write does nothing.
    Pixel At(int x, int y) const;
    void Set(int x, int y, Pixel p);
    // Fills the part of r that lies on the surface.
    void Fill(const RECT& r, Pixel p);

    std::span<const Pixel> Pixels() const { return pixels_; }
    std::span<Pixel> Pixels() { return pixels_; }
    std::span<const Pixel> Row(int y) const;
    std::span<Pixel> Row(int y);

    // New size; the old pixels keep their place at the top left, new ones get fill.
    void Resize(int width, int height, Pixel fill = kWhitePixel);

    // Bumped at every change through the drawing calls, so a host can tell
    // whether it must present the surface again.
    std::uint64_t Generation() const { return generation_; }
    void Touch() { ++generation_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
    std::uint64_t generation_ = 0;
};

// The client surface of a window (nullptr for no window).
Surface* GetWindowSurface(HWND hwnd);
