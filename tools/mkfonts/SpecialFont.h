#pragma once
// Builds the special-character font: 128 glyphs of 16 x 16, glyph c the
// symbol of the special-character table for the key with character c.
#include <array>

#include "SourceFont.h"
#include "glyphs/FontSet.h"

using SpecialFontBytes = std::array<BYTE, SpecialFontSize>;

// source: a 16-pixel face with the KS C 5601 symbols; numbers: one whose
// circled and parenthesised numbers stay apart (③ and ⑧), for those; filler:
// any 16-pixel face for what the others lack.
SpecialFontBytes BuildSpecialFont(const FontSource& source, const FontSource& numbers,
                                  const FontSource& filler);
