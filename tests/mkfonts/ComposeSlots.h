#pragma once
// The picture a syllable composes to from its glyph slots, for tests that
// build glyph sets by hand.
#include <array>

#include "JamoFit.h"

inline Cell ComposeSlots(const HangulGlyphs& glyphs, const std::array<int, 3>& slots) {
    Cell out{};
    for (const int s : slots) {
        if (s != 0) {
            out = out | glyphs[static_cast<std::size_t>(s)];
        }
    }
    return out;
}
