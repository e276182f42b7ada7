#pragma once
// Builds the special-character font: 128 glyphs of 16 x 16, glyph c the
// symbol of the special-character table for the key with character c.
#include <array>

#include "SourceFont.h"
#include "glyphs/FontSet.h"

using SpecialFontBytes = std::array<BYTE, SpecialFontSize>;

// source: a 16-pixel face with the KS C 5601 symbols; filler: any 16-pixel
// face for what it lacks, centred in the cell.
SpecialFontBytes BuildSpecialFont(const FontSource& source, const FontSource& filler);
