#include "SymbolFont.h"

#include <span>

#include "codes/KSJamoTable.h"
#include "codes/KSSymbolTable.h"

int SymbolGlyphOfKs(WORD ks) {
    const int row = ks >> 8;
    const int column = (ks & 0xFF) - 0xA1;
    if (column < 0 || column >= SymbolsPerRow) {
        return -1;
    }
    if (row >= 0xA1 && row <= 0xAC) {
        return SymbolsPerRow * (row - 0xA1) + column;
    }
    if (row >= 0xCA && row <= 0xFD) {
        // The second block follows the first's 12 rows directly, so 0xCAA1 lands on glyph 12 *
        // SymbolsPerRow.
        return SymbolsPerRow * (12 + row - 0xCA) + column;
    }
    return -1;
}

std::vector<BYTE> BuildSymbolFont(const FontSource& sourceEntry, const FontSource& fillerEntry) {
    const SourceFont source(sourceEntry);
    const SourceFont filler(fillerEntry);
    std::vector<BYTE> bytes(SymbolFontSize);
    const auto store = [&](WORD ks, char32_t unicode) {
        const int glyph = SymbolGlyphOfKs(ks);
        // The Hangul filler (0xA4D4) is blank by nature; fonts that draw it
        // draw a picture of its name.
        if (glyph < 0 || unicode == 0x3164) {
            return;
        }
        auto cell = source.Glyph(unicode);
        if (!cell || InkCount(*cell) == 0) {
            cell = filler.Glyph(unicode);
        }
        if (cell) {
            StoreCell(*cell, std::span<BYTE, 32>(bytes.data() + 32 * glyph, 32));
        }
    };
    for (const KSSymbol& s : KSSymbolTable) {
        store(s.ks, s.unicode);
    }
    // The 51 modern jamo of row 0xA4 (U+3131-U+3163), with which the editor
    // draws a lone jamo whole.
    for (int j = 0; j < KSJamoCount; ++j) {
        store(static_cast<WORD>(0xA4A1 + j), static_cast<char32_t>(0x3131 + j));
    }
    return bytes;
}
