#include "glyphs/DrawStrip.h"

#include <algorithm>
#include <array>

#include "glyphs/ComposeGlyph.h"
#include "platform/Gdi.h"

namespace {

// Complement of a glyph byte under the inverse switch.
BYTE Shade(const TFontSet& fontSet, BYTE b) {
    return fontSet.inverse == 1 ? static_cast<BYTE>(b ^ 0xFF) : b;
}

} // namespace

void DrawStrip(TFontSet& fontSet, HDC dc, int x, int y, const BYTE* text, int cells) {
    cells = std::clamp(cells, 0, MaxStripCells);
    const int width = (cells + 1) / 2 * 2; // bytes a row, even: rows are word-aligned
    // Zeroed: cells after a text shorter than cells, and the pad byte, stay blank.
    std::array<BYTE, StripHeight * MaxStripCells> work{};

    int k = 0;
    const BYTE* p = text;
    while (p != nullptr && *p != 0 && k < cells) {
        if (*p >= 0x80) {
            std::array<BYTE, 32> glyph;
            ComposeGlyph(fontSet, p[0], p[1], glyph);
            for (int r = 0; r < StripHeight; ++r) {
                work[r * width + k] = Shade(fontSet, glyph[2 * r]);
                // A character begun in the last cell has no cell for its right
                // half; with an odd count that would be the pad byte, cleared below.
                if (k + 1 < cells) {
                    work[r * width + k + 1] = Shade(fontSet, glyph[2 * r + 1]);
                }
            }
            // A lead byte just before the terminating zero ends the text.
            p += p[1] == 0 ? 1 : 2;
            k += 2;
        } else {
            for (int r = 0; r < StripHeight; ++r) {
                work[r * width + k] = Shade(fontSet, fontSet.latinGlyphs[16 * *p + r]);
            }
            ++p;
            ++k;
        }
    }
    if (cells % 2 == 1) {
        for (int r = 0; r < StripHeight; ++r) {
            work[r * width + width - 1] = 0;
        }
    }

    const HBITMAP bitmap = CreateBitmap(width * CellWidth, StripHeight, 1, 1, work.data());
    const HDC memory = CreateCompatibleDC(dc);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(dc, x, y, cells * CellWidth, StripHeight, memory, 0, 0, NOTSRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(bitmap);
}
