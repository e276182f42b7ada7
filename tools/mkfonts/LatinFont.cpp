#include "LatinFont.h"

#include <algorithm>
#include <optional>

namespace {

// The left half of a filler cell, when the filler draws the character in
// half a cell as the Latin font needs.
std::optional<LatinGlyph> HalfCell(const std::optional<Cell>& cell) {
    if (!cell) {
        return std::nullopt;
    }
    LatinGlyph glyph{};
    for (int y = 0; y < CellSize; ++y) {
        if (((*cell)[y] & 0xFF) != 0) {
            return std::nullopt;
        }
        glyph[static_cast<std::size_t>(y)] = static_cast<BYTE>((*cell)[y] >> 8);
    }
    return glyph;
}

} // namespace

LatinFontBytes BuildLatinFont(const LatinFace& face) {
    const ConsoleFont source(face.source);
    const SourceFont filler(face.filler);
    LatinFontBytes bytes{};
    for (std::size_t k = 1; k < PcCodePage.size(); ++k) {
        auto glyph = source.Glyph(PcCodePage[k]);
        if (!glyph) {
            glyph = HalfCell(filler.Glyph(PcCodePage[k]));
        }
        if (glyph) {
            std::copy(glyph->begin(), glyph->end(), bytes.begin() + static_cast<long>(16 * k));
        }
    }
    return bytes;
}
