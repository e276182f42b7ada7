/*
 * Holds a rectangle of pixels in one vector, row after row, so pixel (x, y) is at y * width + x.
 * Reads, writes and fills are clipped to the rectangle. Fill and a real Resize advance the
 * generation; Set and writes through the spans do not, and Touch is there to record them.
 */
#include "platform/Surface.h"

#include <algorithm>

// Negative sides count as 0. The pixel count uses the clamped members, which works because they
// are declared before pixels_. Each side is widened before multiplying, so the product does not
// overflow int.
Surface::Surface(int width, int height, Pixel fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

Pixel Surface::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return kBlackPixel;
    }
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void Surface::Set(int x, int y, Pixel p) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)] = p;
}

void Surface::Fill(const RECT& r, Pixel p) {
    // Clipping first keeps the row offsets below inside the span.
    const RECT c = IntersectRect(r, Bounds());
    for (int y = c.top; y < c.bottom; ++y) {
        auto row = Row(y);
        std::fill(row.begin() + c.left, row.begin() + c.right, p);
    }
    ++generation_;
}

// A row outside the surface gives an empty span, so check its size before indexing.
std::span<const Pixel> Surface::Row(int y) const {
    if (y < 0 || y >= height_) {
        return {};
    }
    return std::span<const Pixel>(pixels_).subspan(static_cast<std::size_t>(y) *
                                                       static_cast<std::size_t>(width_),
                                                   static_cast<std::size_t>(width_));
}

std::span<Pixel> Surface::Row(int y) {
    if (y < 0 || y >= height_) {
        return {};
    }
    return std::span<Pixel>(pixels_).subspan(static_cast<std::size_t>(y) *
                                                 static_cast<std::size_t>(width_),
                                             static_cast<std::size_t>(width_));
}

void Surface::Resize(int width, int height, Pixel fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // The same size changes nothing: fill is ignored and the generation stays.
    if (width == width_ && height == height_) {
        return;
    }
    std::vector<Pixel> next(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                            fill);
    const int w = std::min(width, width_);
    const int h = std::min(height, height_);
    for (int y = 0; y < h; ++y) {
        // Rows start at different offsets in the two buffers. Going from 4 x 3 to 6 x 2, row 1
        // moves from index 4 to index 6, and columns 4 and 5 keep the fill.
        std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_, w,
                    next.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    // The old buffer goes away here, so spans taken before a resize must not be used after it.
    pixels_ = std::move(next);
    width_ = width;
    height_ = height;
    ++generation_;
}
