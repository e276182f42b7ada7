/*
 * Fills a zeroed font buffer by walking the KS symbol table, placing each drawn glyph at the slot
 * computed from its KS code.
 */
#include "SymbolFont.h"

#include <span>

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
    for (const KSSymbol& s : KSSymbolTable) {
        const int glyph = SymbolGlyphOfKs(s.ks);
        if (glyph < 0) {
            continue;
        }
        auto cell = source.Glyph(s.unicode);
        // A glyph present but without ink counts as lacking, so the filler is tried for it too.
        if (!cell || InkCount(*cell) == 0) {
            cell = filler.Glyph(s.unicode);
        }
        if (cell) {
            StoreCell(*cell, std::span<BYTE, 32>(bytes.data() + 32 * glyph, 32));
        }
    }
    return bytes;
}
