/*
 * Draws a line through GDI into a one-bit bitmap and copies the bits out for reading. Draw
 * refreshes bits_, so Row gives the line drawn last.
 */
#include "StripCanvas.h"

#include <algorithm>
#include <array>

namespace {

BYTE BackgroundByte(bool inverse) {
    return inverse ? BYTE{0x00} : BYTE{0xFF};
}

} // namespace

// Bitmap rows are padded to an even number of bytes: 81 columns give a stride of 82, 80 stay 80.
StripCanvas::StripCanvas(int columns, bool inverse)
    : columns_(columns), stride_((columns + 1) / 2 * 2), inverse_(inverse),
      background_(static_cast<std::size_t>(stride_) * StripHeight, BackgroundByte(inverse)),
      bits_(background_.size(), BackgroundByte(inverse)),
      gap_(static_cast<std::size_t>(columns), BackgroundByte(inverse)) {
    bitmap_ = CreateBitmap(columns * CellWidth, StripHeight, 1, 1, background_.data());
    dc_ = CreateCompatibleDC(0);
    previous_ = SelectObject(dc_, bitmap_);
}

StripCanvas::~StripCanvas() {
    // GDI does not delete a bitmap still selected into a context, so the old one goes back first.
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
}

void StripCanvas::Draw(TFontSet& fontSet, std::span<const BYTE> text) {
    // Wipes the previous line, which a shorter one would not cover.
    SetBitmapBits(bitmap_, static_cast<DWORD>(background_.size()), background_.data());
    std::array<BYTE, MaxStripCells + 2> line{};
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(MaxStripCells));
    std::copy_n(text.begin(), length, line.begin());
    // The switch is set for this one call and cleared right after.
    fontSet.inverse = inverse_ ? 1 : 0;
    DrawStrip(fontSet, dc_, 0, 0, line.data(), static_cast<int>(length));
    fontSet.inverse = 0;
    GetBitmapBits(bitmap_, static_cast<LONG>(bits_.size()), bits_.data());
}

std::span<const BYTE> StripCanvas::Row(int r) const {
    // Steps by stride but returns columns_ bytes, leaving the padding out.
    return std::span<const BYTE>(bits_).subspan(static_cast<std::size_t>(r) * stride_,
                                                static_cast<std::size_t>(columns_));
}
