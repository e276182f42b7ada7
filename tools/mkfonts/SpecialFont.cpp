#include "SpecialFont.h"

#include "codes/SpecialChars.h"

SpecialFontBytes BuildSpecialFont(const FontSource& sourceEntry, const FontSource& fillerEntry) {
    const SourceFont source(sourceEntry);
    const SourceFont filler(fillerEntry);
    SpecialFontBytes bytes{};
    for (std::size_t g = 0; g < SpecialCharUnicode.size(); ++g) {
        const char32_t c = SpecialCharUnicode[g];
        if (c == 0) {
            continue;
        }
        auto cell = source.Glyph(c);
        if (!cell) {
            cell = filler.Glyph(c);
        }
        if (cell) {
            StoreCell(*cell, std::span<BYTE, 32>(bytes.data() + 32 * g, 32));
        }
    }
    return bytes;
}
