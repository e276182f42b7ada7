#pragma once
// Draws the short strokes beside a vowel's stem (the tick of ㅏ and ㅓ, the
// two of ㅑ and ㅕ) whole. Where a face sets the tick a row higher or lower
// from syllable to syllable, the fit keeps of it only the pixel next to the
// stem on each row it takes, and ㅏ, a stub on two rows, comes within a pixel
// of ㅑ, a stub on two rows further apart: 가 reads as 갸. Each tick then
// stands on the row most of the syllables set it on, as long as most of them
// draw it, and at least as long as a screen draws it.
#include <span>
#include <string_view>

#include "JamoFit.h"

// For each of vowels (ㅏ ㅑ ㅓ ㅕ), in each vowel set: the ticks of its
// syllables beside the glyph's stem (the leftmost column with two thirds of
// the ink of the fullest), each on the weighted median row of its syllables'
// and of their median length but at least shortest pixels, replace what the
// glyph inked there. A glyph whose syllables mostly show another number of
// ticks keeps what it has; nothing forbidden (as in FitJamo) is inked.
// Returns how many glyphs changed.
int DrawWholeVowelTicks(std::u32string_view vowels, int shortest,
                        std::span<const FitSample> samples, HangulGlyphs& glyphs,
                        std::span<const Cell> forbidden);
