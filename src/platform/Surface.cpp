/*
 * Keeps a pixel grid either as palette indices or as 32-bit values and hides the difference from
 * the drawing calls. A call that draws in a colour first drops the cached 32-bit copy, then looks
 * the colour up in the palette and writes indices. When that look-up fails the surface has just
 * become 32-bit, and the same call goes on to write pixels instead. Renumbering the palette makes
 * the remembered colour index and the bit tables stale, so both are reset with it. Release
 * followed by Restore brings the surface back in indexed form.
 */
#include "platform/Surface.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::size_t kPaletteSize = 256;

// Row v holds the four output values for the bits of v, highest bit first, so v = 5 (0101) gives
// zero, one, zero, one. ExpandBits relies on this order and reads the two plain values back from
// the last column of rows 0 and 1.
template <typename T>
void MakeNibbles(std::array<std::array<T, 4>, 16>& nibbles, T one, T zero) {
    for (std::size_t v = 0; v < nibbles.size(); ++v) {
        for (std::size_t k = 0; k < 4; ++k) {
            nibbles[v][k] = ((v >> (3 - k)) & 1) != 0 ? one : zero;
        }
    }
}

// Writes the n bits of a monochrome row from bit sx on as values; whole
// bytes go four values at a time.
template <typename T>
void ExpandBits(const BYTE* bits, int sx, int n, T* out,
                const std::array<std::array<T, 4>, 16>& nibbles) {
    const T one = nibbles[1][3];
    const T zero = nibbles[0][3];
    const auto bitAt = [&](int x) { return (bits[x >> 3] >> (7 - (x & 7))) & 1; };
    for (; n > 0 && (sx & 7) != 0; --n, ++sx) {
        *out++ = bitAt(sx) != 0 ? one : zero;
    }
    // The loop above has brought sx to a byte boundary, so whole bytes can be used here. With sx =
    // 5 and n = 20, it wrote bits 5 to 7, this loop writes two bytes (16 values), and the last
    // loop writes the one bit left.
    for (const BYTE* b = bits + (sx >> 3); n >= 8; n -= 8, sx += 8, ++b, out += 8) {
        std::memcpy(out, nibbles[*b >> 4].data(), 4 * sizeof(T));
        std::memcpy(out + 4, nibbles[*b & 0x0F].data(), 4 * sizeof(T));
    }
    for (; n > 0; --n, ++sx) {
        *out++ = bitAt(sx) != 0 ? one : zero;
    }
}

} // namespace

Surface::Surface(int width, int height, Pixel fill, Storage storage)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      indexed_(storage == Storage::Indexed) {
    // Both factors are widened before multiplying, so the product is not limited to the range of
    // int.
    const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    if (indexed_) {
        // The fill colour becomes palette entry 0, so indices that are all zero already show it.
        palette_.push_back(fill);
        indices_.assign(n, 0);
    } else {
        pixels_.assign(n, fill);
    }
}

Pixel Surface::At(int x, int y) const {
    // The range test comes before the released test: a released surface still reads black outside
    // its bounds and white inside.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return kBlackPixel;
    }
    if (released_) {
        return kWhitePixel;
    }
    return indexed_ ? palette_[indices_[Offset(x, y)]] : pixels_[Offset(x, y)];
}

void Surface::Set(int x, int y, Pixel p) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || released_) {
        return;
    }
    Changed();
    if (indexed_) {
        // A negative index means that IndexOf has turned the surface into 32-bit pixels, with
        // pixels_ already sized and filled, so control falls through to the direct write below.
        if (const int i = IndexOf(p); i >= 0) {
            indices_[Offset(x, y)] = static_cast<std::uint8_t>(i);
            return;
        }
    }
    pixels_[Offset(x, y)] = p;
}

void Surface::Fill(const RECT& r, Pixel p) {
    const RECT c = IntersectRect(r, Bounds());
    for (int y = c.top; y < c.bottom; ++y) {
        FillRun(y, c.left, c.right, p);
    }
    // The count goes up once for the whole rectangle, even when the clipped part is empty; FillRun
    // itself leaves it alone.
    ++generation_;
}

void Surface::FillRun(int y, int x, int right, Pixel p) {
    x = std::max(x, 0);
    right = std::min(right, width_);
    if (y < 0 || y >= height_ || x >= right || released_) {
        return;
    }
    Changed();
    const auto n = static_cast<std::size_t>(right - x);
    if (indexed_) {
        if (const int i = IndexOf(p); i >= 0) {
            // One index is one byte, so memset can fill the run.
            std::memset(indices_.data() + Offset(x, y), i, n);
            return;
        }
    }
    std::fill_n(pixels_.data() + Offset(x, y), n, p);
}

void Surface::PutBits(int y, int x, const BYTE* bits, int sx, int n, Pixel one, Pixel zero) {
    if (n <= 0 || released_) {
        return;
    }
    Changed();
    // A strip is blitted row by row in the same two colours: their values
    // are made once.
    if (!bitsValid_ || bitsOne_ != one || bitsZero_ != zero) {
        if (indexed_) {
            // The second look-up may drop unused colours and so renumber the
            // first; `one` is kept and looked up again. A failed look-up
            // leaves 32-bit pixels.
            if (IndexOf(one) >= 0) {
                const int z = IndexOf(zero, one);
                const int o = z >= 0 ? IndexOf(one) : -1;
                if (o >= 0) {
                    MakeNibbles(nibbles8_, static_cast<std::uint8_t>(o),
                                static_cast<std::uint8_t>(z));
                }
            }
        }
        // Made for an indexed surface too: if it later turns into 32-bit pixels, bitsValid_ stays
        // set and the next call with the same colours uses this table at once.
        MakeNibbles(nibbles32_, one, zero);
        bitsOne_ = one;
        bitsZero_ = zero;
        bitsValid_ = true;
    }
    // Tested afresh, because the look-ups above may have changed the form.
    if (indexed_) {
        ExpandBits(bits, sx, n, indices_.data() + Offset(x, y), nibbles8_);
    } else {
        ExpandBits(bits, sx, n, pixels_.data() + Offset(x, y), nibbles32_);
    }
}

void Surface::MoveRun(int y, int x, int sy, int sx, int n) {
    if (n <= 0 || released_) {
        return;
    }
    Changed();
    if (indexed_) {
        // Both rows share one palette, so indices move as they are; memmove copes with runs that
        // overlap in the same row.
        std::memmove(indices_.data() + Offset(x, y), indices_.data() + Offset(sx, sy),
                     static_cast<std::size_t>(n));
    } else {
        std::memmove(pixels_.data() + Offset(x, y), pixels_.data() + Offset(sx, sy),
                     static_cast<std::size_t>(n) * sizeof(Pixel));
    }
}

std::span<const Pixel> Surface::Pixels() const {
    if (released_) {
        // A released surface has no stored pixels, so a white image is built at each call. It is
        // left marked as not valid, so that it is not taken for the real pixels after Restore.
        copy_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                     kWhitePixel);
        copyValid_ = false;
        return copy_;
    }
    if (!indexed_) {
        return pixels_;
    }
    if (!copyValid_) {
        copy_.resize(indices_.size());
        std::transform(indices_.begin(), indices_.end(), copy_.begin(),
                       [this](std::uint8_t i) { return palette_[i]; });
        copyValid_ = true;
    }
    return copy_;
}

std::span<Pixel> Surface::Pixels() {
    if (released_) {
        Restore();
    }
    // The caller may write any value through the span, which a palette could not follow. Such
    // writes do not move the generation; Touch does that.
    MakeDirect();
    return pixels_;
}

int Surface::IndexOf(Pixel p, Pixel keep) {
    if (lastIndex_ >= 0 && lastColour_ == p) {
        return lastIndex_;
    }
    auto it = std::find(palette_.begin(), palette_.end(), p);
    if (it == palette_.end()) {
        if (palette_.size() == kPaletteSize) {
            // Room is made only when the palette is full, since it scans every pixel. If all 256
            // colours are still in use or kept, the surface gives up its indexed form.
            DropUnusedColours(keep);
        }
        if (palette_.size() == kPaletteSize) {
            MakeDirect();
            return -1;
        }
        palette_.push_back(p);
        it = palette_.end() - 1;
    }
    lastColour_ = p;
    lastIndex_ = static_cast<int>(it - palette_.begin());
    return lastIndex_;
}

int Surface::IndexOf(Pixel p) {
    return IndexOf(p, p);
}

void Surface::DropUnusedColours(Pixel keep) {
    std::array<bool, kPaletteSize> used{};
    for (const std::uint8_t i : indices_) {
        used[i] = true;
    }
    std::array<std::uint8_t, kPaletteSize> renumbered{};
    std::vector<Pixel> kept;
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        // Survivors close up in their old order: if entries 0 and 2 of four are used and entry 3
        // is `keep`, they become 0, 1 and 2. The pixels must then be rewritten through the same
        // table.
        if (used[i] || palette_[i] == keep) {
            renumbered[i] = static_cast<std::uint8_t>(kept.size());
            kept.push_back(palette_[i]);
        }
    }
    for (std::uint8_t& i : indices_) {
        i = renumbered[i];
    }
    palette_ = std::move(kept);
    lastIndex_ = -1;
    bitsValid_ = false;
}

void Surface::MakeDirect() {
    if (!indexed_) {
        return;
    }
    // The pixels are built before the indices and palette they come from are dropped.
    pixels_.resize(indices_.size());
    std::transform(indices_.begin(), indices_.end(), pixels_.begin(),
                   [this](std::uint8_t i) { return palette_[i]; });
    indices_ = {};
    palette_ = {};
    copy_ = {};
    copyValid_ = false;
    indexed_ = false;
    lastIndex_ = -1;
}

void Surface::Resize(int width, int height, Pixel fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) {
        return;
    }
    Changed();
    if (released_) {
        width_ = width;
        height_ = height;
        ++generation_;
        return;
    }
    const int w = std::min(width, width_);
    const int h = std::min(height, height_);
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The look-up must come before the test of indexed_ below, as it can switch the form; a
    // fillIndex of -1 is then never used.
    const int fillIndex = indexed_ ? IndexOf(fill) : -1;
    if (indexed_) {
        std::vector<std::uint8_t> next(count, static_cast<std::uint8_t>(fillIndex));
        for (int y = 0; y < h; ++y) {
            // Offset still counts in the old width here, which is why width_ and height_ change
            // only after the copy.
            std::copy_n(indices_.begin() + static_cast<std::ptrdiff_t>(Offset(0, y)), w,
                        next.begin() + static_cast<std::ptrdiff_t>(y) * width);
        }
        indices_ = std::move(next);
    } else {
        std::vector<Pixel> next(count, fill);
        for (int y = 0; y < h; ++y) {
            std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(Offset(0, y)), w,
                        next.begin() + static_cast<std::ptrdiff_t>(y) * width);
        }
        pixels_ = std::move(next);
    }
    width_ = width;
    height_ = height;
    ++generation_;
}

void Surface::Release() {
    pixels_ = {};
    indices_ = {};
    palette_ = {};
    copy_ = {};
    copyValid_ = false;
    lastIndex_ = -1;
    indexed_ = true; // made indexed again when restored
    released_ = true;
    bitsValid_ = false;
    ++generation_;
}

void Surface::Restore(Pixel fill) {
    if (!released_) {
        return;
    }
    released_ = false;
    bitsValid_ = false;
    // Release left the palette empty, so fill lands at entry 0, the index given to every pixel.
    palette_.push_back(fill);
    indices_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    ++generation_;
}
