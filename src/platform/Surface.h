#pragma once
// A pixel surface: a window's client area or a colour bitmap. Pixels are
// 32-bit 0x00RRGGBB values (the layout of a 32-bit RGB image), row by row.
// A window surface is held in indexed form: one byte a pixel naming a colour
// of its palette, a quarter of the memory, for the program paints windows in
// a handful of colours. It turns into 32-bit pixels for good when it meets a
// 257th colour, or when a caller asks for writable pixels.
#include "platform/Types.h"

#include <array>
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
    enum class Storage { Direct, Indexed };

    Surface() = default;
    Surface(int width, int height, Pixel fill = kWhitePixel, Storage storage = Storage::Direct);

    int Width() const { return width_; }
    int Height() const { return height_; }
    RECT Bounds() const { return RECT{0, 0, width_, height_}; }

    // Outside the surface a read gives black and a write does nothing.
    Pixel At(int x, int y) const;
    void Set(int x, int y, Pixel p);
    // Fills the part of r that lies on the surface.
    void Fill(const RECT& r, Pixel p);
    // Row y from x to right (clipped to the surface) becomes p.
    void FillRun(int y, int x, int right, Pixel p);
    // n pixels of row y from x on take the bits of a monochrome row from bit
    // sx on: one where a bit is set, zero where not. Callers keep the run on
    // the surface and within the bits.
    void PutBits(int y, int x, const BYTE* bits, int sx, int n, Pixel one, Pixel zero);
    // n pixels of row y from x on become those of row sy from sx on (the two
    // may overlap). Callers keep both runs on the surface.
    void MoveRun(int y, int x, int sy, int sx, int n);

    // Every pixel as a 32-bit value, rows Width() apart. An indexed surface
    // makes them for the reader (a copy kept until the next change).
    std::span<const Pixel> Pixels() const;
    // Writable 32-bit pixels; an indexed surface becomes a 32-bit one.
    std::span<Pixel> Pixels();

    // The indexed form, for a host that shows the surface without a 32-bit
    // copy: a byte a pixel, rows Width() apart, naming a Palette() entry.
    // Empty when the surface holds 32-bit pixels.
    bool Indexed() const { return indexed_; }
    std::span<const std::uint8_t> Indices() const { return indices_; }
    std::span<const Pixel> Palette() const { return palette_; }

    // New size; the old pixels keep their place at the top left, new ones get fill.
    void Resize(int width, int height, Pixel fill = kWhitePixel);

    // Drops every pixel but keeps the size, for a window nobody sees: until
    // Restore, reads give white and drawing does nothing.
    void Release();
    // Pixels again after Release, all of them fill.
    void Restore(Pixel fill = kWhitePixel);
    bool Released() const { return released_; }

    // Bumped at every change through the drawing calls, so a host can tell
    // whether it must present the surface again.
    std::uint64_t Generation() const { return generation_; }
    void Touch() { ++generation_; }

private:
    std::size_t Offset(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    // The palette index of p, added when new; -1 when the palette is full of
    // colours in use, after which the surface holds 32-bit pixels. Making
    // room drops colours no pixel uses, all but `keep`.
    int IndexOf(Pixel p, Pixel keep);
    int IndexOf(Pixel p);
    void DropUnusedColours(Pixel keep);
    void MakeDirect();
    void Changed() { copyValid_ = false; }

    int width_ = 0;
    int height_ = 0;
    bool indexed_ = false;
    bool released_ = false;
    std::vector<Pixel> pixels_;         // 32-bit form
    std::vector<std::uint8_t> indices_; // indexed form
    std::vector<Pixel> palette_;
    Pixel lastColour_ = 0; // the colour looked up last and its index
    int lastIndex_ = -1;
    // What PutBits wrote last: its two colours as indices and as pixels.
    Pixel bitsOne_ = 0;
    Pixel bitsZero_ = 0;
    bool bitsValid_ = false;
    std::array<std::array<std::uint8_t, 4>, 16> nibbles8_{};
    std::array<std::array<Pixel, 4>, 16> nibbles32_{};
    mutable std::vector<Pixel> copy_; // Pixels() of an indexed surface
    mutable bool copyValid_ = false;
    std::uint64_t generation_ = 0;
};

// The client surface of a window (nullptr for no window).
Surface* GetWindowSurface(HWND hwnd);
