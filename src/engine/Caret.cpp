/*
 * Manages the window's caret, whose bitmap is kept in the buffer and so outlives each caret made
 * from it. Creation comes first; placement then turns the buffer's cell position into pixels and
 * leaves that position unchanged.
 */
#include "engine/Caret.h"

#include <array>

#include "engine/Drawing.h"
#include "platform/Caret.h"
#include "platform/Gdi.h"

namespace {

constexpr int CaretWidth = 2;
constexpr int CaretHeight = 16;

// 16 rows of 2 bytes (monochrome rows are word aligned): both pixels set.
constexpr std::array<BYTE, 2 * CaretHeight> CaretBits = [] {
    std::array<BYTE, 2 * CaretHeight> bits{};
    for (int row = 0; row < CaretHeight; ++row) {
        // 0xC0 is binary 11000000: the two leftmost pixels; the second byte only pads the row.
        bits[2 * row] = 0xC0;
        bits[2 * row + 1] = 0x00;
    }
    return bits;
}();

} // namespace

void CreateEditCaret(TEditBuffer& buffer, HWND window) {
    if (buffer.caretBitmap == 0) {
        buffer.caretBitmap = CreateBitmap(CaretWidth, CaretHeight, 1, 1, CaretBits.data());
    }
    CreateCaret(window, buffer.caretBitmap, CaretWidth, CaretHeight);
    // A new caret starts hidden.
    ShowCaret(window);
}

void DestroyEditCaret(TEditBuffer&, HWND window) {
    HideCaret(window);
    DestroyCaret();
}

void PlaceCaret(TEditBuffer& buffer, HWND) {
    SetCaretPos(buffer.caretCol * CellWidth, buffer.caretRow * RowHeight);
}
