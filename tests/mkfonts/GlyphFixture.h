#pragma once
// What the tests of the steps after the fit share: a syllable composed from
// a set of glyphs, glyphs that each hold a pattern of their own, and a
// character as the built files draw it.
#include <array>
#include <cstdint>
#include <string>

#include "JamoFit.h"
#include "Text.h"
#include "glyphs/ComposeGlyph.h"

inline Cell ComposeSlots(const HangulGlyphs& glyphs, const std::array<int, 3>& slots) {
    Cell out{};
    for (const int s : slots) {
        if (s != 0) {
            out = out | glyphs[static_cast<std::size_t>(s)];
        }
    }
    return out;
}

// Inks the box from (x0, y0) to (x1, y1), both included: a stroke.
inline void Line(Cell& cell, int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            SetInk(cell, x, y, true);
        }
    }
}

// Every glyph one pixel of its own, so that no two syllables compose alike.
inline HangulGlyphs PatternGlyphs() {
    HangulGlyphs glyphs{};
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
        glyphs[g][g % 16] = static_cast<std::uint16_t>(0x8000u >> (g * 7 % 11));
    }
    return glyphs;
}

// A syllable or lone jamo as the program draws it with the font set.
inline Cell DrawnCell(const TFontSet& set, char32_t c) {
    const auto code = ToJohab(std::u32string(1, c));
    std::array<BYTE, 32> out{};
    ComposeGlyph(set, code[0], code[1], out);
    return LoadCell(out);
}
