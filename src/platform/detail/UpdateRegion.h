#pragma once
// The part of a window's client area that needs painting: its bounding box,
// one byte per client pixel (1 = invalid) only while the region is not that
// box itself, and whether the background must be erased before the paint.
// An empty or rectangular region, what a window has nearly always, keeps no
// per-pixel map. Not for program code.
#include "platform/Types.h"

#include <span>
#include <vector>

namespace platform_detail {

class UpdateRegion {
public:
    UpdateRegion() = default;
    // An empty region over a width x height client.
    UpdateRegion(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return IsRectEmpty(bounds_); }
    // The bounding box of the invalid pixels (empty when none).
    const RECT& Bounds() const { return bounds_; }
    bool ErasePending() const { return erasePending_; }
    void SetErasePending(bool erase) { erasePending_ = erase; }
    bool Contains(int x, int y) const;
    // One byte per pixel, width bytes a row; empty while the region is empty
    // or exactly its bounds.
    const std::vector<BYTE>& Mask() const { return mask_; }
    // Row y of the map, made first when the region has none.
    std::span<BYTE> Row(int y);

    // Adds the part of rect inside the client; erase asks for an erase.
    void Add(const RECT& rect, bool erase);
    // Removes rect (nullptr: everything); the erase request goes with the last pixel.
    void Remove(const RECT* rect);
    // A new client size: what lies in both sizes is kept, what the new size
    // uncovers becomes invalid with erase.
    void Resize(int width, int height);
    // After Row writes within `changed`: the bounds are found again from the
    // mask, and an erase is pending when one was or `uncovered` asks for one,
    // as long as anything is left.
    void Rescan(const RECT& changed, bool uncovered);

private:
    // Makes the per-pixel map of a rectangular region.
    void MakeMask();
    // Drops the map when the region is empty or fills its bounds.
    void DropMaskIfRectangular();

    int width_ = 0;
    int height_ = 0;
    std::vector<BYTE> mask_;
    RECT bounds_{};
    bool erasePending_ = false;
};

// The first nonzero byte of [p, end), or end; eight bytes at a time where
// the mask is empty.
const BYTE* FirstNonZero(const BYTE* p, const BYTE* end);
// The bounding box of the nonzero bytes of a region mask (width bytes a row)
// that lie within `within`.
RECT MaskBounds(const std::vector<BYTE>& mask, int width, const RECT& within);

} // namespace platform_detail
