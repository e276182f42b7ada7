#include "platform/detail/UpdateRegion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform_detail {

namespace {

std::size_t Offset(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
}

} // namespace

UpdateRegion::UpdateRegion(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      mask_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

bool UpdateRegion::Contains(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return false;
    }
    return mask_[Offset(x, y, width_)] != 0;
}

std::span<BYTE> UpdateRegion::Row(int y) {
    return {mask_.data() + Offset(0, y, width_), static_cast<std::size_t>(width_)};
}

void UpdateRegion::Add(const RECT& rect, bool erase) {
    const RECT r = IntersectRect(rect, RECT{0, 0, width_, height_});
    if (IsRectEmpty(r)) {
        return;
    }
    for (int y = r.top; y < r.bottom; ++y) {
        std::fill_n(mask_.begin() + static_cast<std::ptrdiff_t>(Offset(r.left, y, width_)),
                    r.right - r.left, BYTE{1});
    }
    bounds_ = UnionRect(bounds_, r);
    erasePending_ = erasePending_ || erase;
}

void UpdateRegion::Remove(const RECT* rect) {
    // Outside its bounds the region holds nothing, so only they are cleared.
    const RECT r = IntersectRect(rect != nullptr ? *rect : bounds_, bounds_);
    for (int y = r.top; y < r.bottom; ++y) {
        std::fill_n(mask_.begin() + static_cast<std::ptrdiff_t>(Offset(r.left, y, width_)),
                    r.right - r.left, BYTE{0});
    }
    // The bounds shrink to what is left.
    bounds_ = rect != nullptr ? MaskBounds(mask_, width_, bounds_) : RECT{};
    if (IsRectEmpty(bounds_)) {
        erasePending_ = false;
    }
}

void UpdateRegion::Resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const int oldW = width_;
    const int oldH = height_;
    if (width == oldW && height == oldH) {
        return;
    }
    std::vector<BYTE> next(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < std::min(height, oldH); ++y) {
        for (int x = 0; x < std::min(width, oldW); ++x) {
            next[Offset(x, y, width)] = mask_[Offset(x, y, oldW)];
        }
    }
    mask_ = std::move(next);
    width_ = width;
    height_ = height;
    bounds_ = IntersectRect(bounds_, RECT{0, 0, width, height});
    // What the new size uncovers must be painted.
    Add(RECT{oldW, 0, width, height}, true);
    Add(RECT{0, oldH, width, height}, true);
}

void UpdateRegion::Rescan(const RECT& changed, bool uncovered) {
    // Only the changed area moved: the region lies within it and the old bounds.
    bounds_ = MaskBounds(mask_, width_, UnionRect(bounds_, changed));
    erasePending_ = !IsRectEmpty(bounds_) && (erasePending_ || uncovered);
}

const BYTE* FirstNonZero(const BYTE* p, const BYTE* end) {
    for (std::uint64_t eight = 0; end - p >= 8; p += 8) {
        std::memcpy(&eight, p, sizeof eight);
        if (eight != 0) {
            break;
        }
    }
    while (p != end && *p == 0) {
        ++p;
    }
    return p;
}

RECT MaskBounds(const std::vector<BYTE>& mask, int width, const RECT& within) {
    const RECT r = IntersectRect(
        within, RECT{0, 0, width, width > 0 ? static_cast<int>(mask.size()) / width : 0});
    RECT b{0, 0, 0, 0};
    for (int y = r.top; y < r.bottom; ++y) {
        const BYTE* row = mask.data() + Offset(0, y, width);
        const BYTE* end = row + r.right;
        const BYTE* first = FirstNonZero(row + r.left, end);
        if (first == end) {
            continue;
        }
        const BYTE* last = end;
        while (last[-1] == 0) {
            --last;
        }
        b = UnionRect(b,
                      RECT{static_cast<int>(first - row), y, static_cast<int>(last - row), y + 1});
    }
    return b;
}

} // namespace platform_detail
