#pragma once
// A font set whose glyph areas hold a busy pattern, so composing and drawing
// do the work a real font asks for.
#include <cstddef>

#include "glyphs/FontSet.h"

inline TFontSet PatternFontSet() {
    TFontSet fontSet;
    for (std::size_t n = 0; n < fontSet.hangulGlyphs.size(); ++n) {
        fontSet.hangulGlyphs[n] = static_cast<BYTE>(n * 131 + 7);
    }
    for (std::size_t n = 0; n < fontSet.latinGlyphs.size(); ++n) {
        fontSet.latinGlyphs[n] = static_cast<BYTE>(n * 17 + 1);
    }
    for (std::size_t n = 0; n < fontSet.specialGlyphs.size(); ++n) {
        fontSet.specialGlyphs[n] = static_cast<BYTE>(n * 29 + 3);
    }
    return fontSet;
}
