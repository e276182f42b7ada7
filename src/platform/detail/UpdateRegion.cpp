/*
 * Keeps the invalid part of a client area as a plain box for as long as it can, and as a byte map
 * once the shape needs one. An empty mask_ means the region is exactly bounds_; otherwise nonzero
 * bytes are the region and bounds_ is their box. Add, Remove and Resize keep the two in step
 * themselves. Writing through Row does not, so Rescan must follow it before the bounds or the
 * erase flag are relied on.
 */
#include "platform/detail/UpdateRegion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform_detail {

namespace {

std::size_t Offset(int x, int y, int width) {
    // Both factors are widened before multiplying, so a large client does not overflow int.
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
}

} // namespace

UpdateRegion::UpdateRegion(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {}

bool UpdateRegion::Contains(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return false;
    }
    if (mask_.empty()) {
        return x >= bounds_.left && x < bounds_.right && y >= bounds_.top && y < bounds_.bottom;
    }
    return mask_[Offset(x, y, width_)] != 0;
}

// y must be a valid row. The span points into mask_, so it goes stale once a call such as Add or
// Resize drops or replaces the map.
std::span<BYTE> UpdateRegion::Row(int y) {
    MakeMask();
    return {mask_.data() + Offset(0, y, width_), static_cast<std::size_t>(width_)};
}

void UpdateRegion::MakeMask() {
    if (!mask_.empty()) {
        return;
    }
    mask_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    // Relies on bounds_ lying inside the client, which Add and Resize ensure by clipping.
    for (int y = bounds_.top; y < bounds_.bottom; ++y) {
        std::fill_n(mask_.begin() + static_cast<std::ptrdiff_t>(Offset(bounds_.left, y, width_)),
                    bounds_.right - bounds_.left, BYTE{1});
    }
}

void UpdateRegion::DropMaskIfRectangular() {
    if (mask_.empty()) {
        return;
    }
    // One zero byte inside the box is enough to keep the map. Empty bounds skip the loop, so the
    // map of an empty region is dropped.
    for (int y = bounds_.top; y < bounds_.bottom; ++y) {
        const BYTE* row = mask_.data() + Offset(0, y, width_);
        if (std::find(row + bounds_.left, row + bounds_.right, BYTE{0}) != row + bounds_.right) {
            return;
        }
    }
    mask_ = {};
}

void UpdateRegion::Add(const RECT& rect, bool erase) {
    const RECT r = IntersectRect(rect, RECT{0, 0, width_, height_});
    if (IsRectEmpty(r)) {
        return;
    }
    // Set only after clipping, so a rectangle wholly outside the client requests no erase.
    erasePending_ = erasePending_ || erase;
    const RECT both = UnionRect(bounds_, r);
    if (mask_.empty()) {
        // Still one rectangle when one holds the other, or when the two
        // share a side's full length and meet or overlap.
        const auto covers = [](const RECT& a, const RECT& b) {
            // Empty bounds count as covered, so the first rectangle added simply becomes the
            // region.
            return IsRectEmpty(b) || IntersectRect(a, b) == b;
        };
        // With bounds (0,0,10,10), adding (0,10,10,20) touches the lower edge and gives
        // (0,0,10,20). Adding (0,15,10,20) leaves a gap, so a map is needed.
        const bool sameColumns = r.left == bounds_.left && r.right == bounds_.right &&
                                 r.top <= bounds_.bottom && bounds_.top <= r.bottom;
        const bool sameRows = r.top == bounds_.top && r.bottom == bounds_.bottom &&
                              r.left <= bounds_.right && bounds_.left <= r.right;
        if (covers(r, bounds_) || covers(bounds_, r) || sameColumns || sameRows) {
            bounds_ = both;
            return;
        }
        // Must run while bounds_ is still the old box; filling from the union would mark pixels
        // nobody added.
        MakeMask();
    } else if (IntersectRect(r, bounds_) == bounds_) {
        // Covers all there was, as invalidating the whole client does.
        mask_ = {};
        bounds_ = r;
        return;
    }
    for (int y = r.top; y < r.bottom; ++y) {
        std::fill_n(mask_.begin() + static_cast<std::ptrdiff_t>(Offset(r.left, y, width_)),
                    r.right - r.left, BYTE{1});
    }
    bounds_ = both;
}

void UpdateRegion::Remove(const RECT* rect) {
    if (rect == nullptr) {
        mask_ = {};
        bounds_ = RECT{};
        erasePending_ = false;
        return;
    }
    // Outside its bounds the region holds nothing, so only they are cleared.
    const RECT r = IntersectRect(*rect, bounds_);
    if (IsRectEmpty(r)) {
        return;
    }
    if (mask_.empty()) {
        // A band across the whole rectangle at one of its ends leaves a rectangle.
        RECT left = bounds_;
        const bool fullWidth = r.left == bounds_.left && r.right == bounds_.right;
        const bool fullHeight = r.top == bounds_.top && r.bottom == bounds_.bottom;
        // Removing (0,0,10,4) from (0,0,10,10) moves the top to 4. Removing the whole box also
        // lands here and leaves top equal to bottom, which is stored as an empty region below.
        if (fullWidth && r.top == bounds_.top) {
            left.top = r.bottom;
        } else if (fullWidth && r.bottom == bounds_.bottom) {
            left.bottom = r.top;
        } else if (fullHeight && r.left == bounds_.left) {
            left.left = r.right;
        } else if (fullHeight && r.right == bounds_.right) {
            left.right = r.left;
        } else {
            MakeMask();
        }
        // Still empty means one of the band cases applied. A hole, corner or middle band made a
        // map instead and goes on to clear bytes in it.
        if (mask_.empty()) {
            bounds_ = IsRectEmpty(left) ? RECT{} : left;
            erasePending_ = erasePending_ && !IsRectEmpty(bounds_);
            return;
        }
    }
    for (int y = r.top; y < r.bottom; ++y) {
        std::fill_n(mask_.begin() + static_cast<std::ptrdiff_t>(Offset(r.left, y, width_)),
                    r.right - r.left, BYTE{0});
    }
    // The bounds shrink to what is left.
    bounds_ = MaskBounds(mask_, width_, bounds_);
    if (IsRectEmpty(bounds_)) {
        erasePending_ = false;
    }
    DropMaskIfRectangular();
}

void UpdateRegion::Resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const int oldW = width_;
    const int oldH = height_;
    if (width == oldW && height == oldH) {
        return;
    }
    // The row length is part of every offset, so a new width means copying pixel by pixel with the
    // old width for reading and the new one for writing.
    if (!mask_.empty()) {
        std::vector<BYTE> next(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                               0);
        for (int y = 0; y < std::min(height, oldH); ++y) {
            for (int x = 0; x < std::min(width, oldW); ++x) {
                next[Offset(x, y, width)] = mask_[Offset(x, y, oldW)];
            }
        }
        mask_ = std::move(next);
    }
    // Set before the Add calls below, which clip to these members and would otherwise discard the
    // uncovered strips.
    width_ = width;
    height_ = height;
    // Cut to the new size; a map may hold less than the cut box.
    bounds_ = IntersectRect(bounds_, RECT{0, 0, width, height});
    if (!mask_.empty()) {
        bounds_ = MaskBounds(mask_, width_, bounds_);
    }
    if (IsRectEmpty(bounds_)) {
        bounds_ = RECT{};
        erasePending_ = false;
    }
    // What the new size uncovers must be painted.
    Add(RECT{oldW, 0, width, height}, true);
    // On a side that did not grow the rectangle is empty or inverted and adds nothing. From 10 x
    // 10 to 12 x 8, only the strip (10,0,12,8) is added.
    Add(RECT{0, oldH, width, height}, true);
    DropMaskIfRectangular();
}

// Bytes set outside both changed and the old bounds are not found, so changed must cover every
// write made through Row.
void UpdateRegion::Rescan(const RECT& changed, bool uncovered) {
    if (mask_.empty()) {
        // Nothing was written through Row.
        erasePending_ = !IsRectEmpty(bounds_) && (erasePending_ || uncovered);
        return;
    }
    // Only the changed area moved: the region lies within it and the old bounds.
    bounds_ = MaskBounds(mask_, width_, UnionRect(bounds_, changed));
    erasePending_ = !IsRectEmpty(bounds_) && (erasePending_ || uncovered);
    DropMaskIfRectangular();
}

const BYTE* FirstNonZero(const BYTE* p, const BYTE* end) {
    for (std::uint64_t eight = 0; end - p >= 8; p += 8) {
        // Copying avoids an unaligned read, and byte order does not matter for a test against
        // zero. The loop below finds the exact byte in the block, or handles a tail under eight
        // bytes.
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
    // The height comes from the map's size, and a zero width is kept out of the division.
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
        // Needs no range check, because the nonzero byte at first stops it. For bytes 0 0 1 1 0,
        // first is 2 and last ends at 4, one past the final set pixel.
        while (last[-1] == 0) {
            --last;
        }
        b = UnionRect(b,
                      RECT{static_cast<int>(first - row), y, static_cast<int>(last - row), y + 1});
    }
    return b;
}

} // namespace platform_detail
