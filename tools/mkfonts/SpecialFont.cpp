/*
 * Fills a font of 32-byte cells, one for each entry of the special-character table, asking the
 * filler face only when the face preferred for that character lacks it.
 */
#include "SpecialFont.h"

#include "codes/SpecialChars.h"

namespace {

// ①-⒇ and ⑴-⒇: U+2460-U+2487.
constexpr bool IsNumberedSymbol(char32_t c) {
    return c >= 0x2460 && c <= 0x2487;
}

} // namespace

SpecialFontBytes BuildSpecialFont(const FontSource& sourceEntry, const FontSource& numbersEntry,
                                  const FontSource& fillerEntry) {
    const SourceFont source(sourceEntry);
    const SourceFont numbers(numbersEntry);
    const SourceFont filler(fillerEntry);
    SpecialFontBytes bytes{};
    for (std::size_t g = 0; g < SpecialCharUnicode.size(); ++g) {
        const char32_t c = SpecialCharUnicode[g];
        if (c == 0) {
            continue;
        }
        auto cell = IsNumberedSymbol(c) ? numbers.Glyph(c) : source.Glyph(c);
        if (!cell) {
            cell = filler.Glyph(c);
        }
        if (cell) {
            // Glyph g starts at byte 32 * g, so glyph 3 at 96; a slot never stored stays blank
            // from the zeroed array.
            StoreCell(*cell, std::span<BYTE, 32>(bytes.data() + 32 * g, 32));
        }
    }
    return bytes;
}
