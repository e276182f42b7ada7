#pragma once
// Builds the symbol and Hanja file: the KS C 5601 symbol rows 0xA1-0xAC and
// the 4888 Hanja of rows 0xCA-0xFD, 16 x 16 each, in the layout of
// glyphs/FontSet.h, so that Johab's symbol and Hanja codes draw as
// themselves rather than as jamo.
#include <vector>

#include "SourceFont.h"
#include "glyphs/FontSet.h"

// source: a 16-pixel face with the KS C 5601 repertoire; filler: any 16-pixel
// face for what it lacks. Positions KS leaves empty stay blank.
std::vector<BYTE> BuildSymbolFont(const FontSource& source, const FontSource& filler);

// The glyph of the file that KS code ks (first byte high) stands at, or -1.
int SymbolGlyphOfKs(WORD ks);
