#pragma once
// Takes out of a glyph the ink that every syllable it was fitted to gets
// from its other glyphs anyway. No such syllable changes, but a jamo drawn alone or in
// an incomplete syllable (ㄳ typed alone, ㄱ with a final and no vowel) no
// longer shows strokes of the syllables its glyph was fitted to: a final
// that only one syllable uses otherwise holds that whole syllable.
#include "JamoFit.h"

// Finals first, then initials, then vowels: where a pixel could go either
// way the vowel keeps it. A glyph is never emptied. Syllables the samples do
// not hold lose only ink that was not their own jamo's. Returns how many
// pixels were taken out.
int StripCoveredInk(HangulGlyphs& glyphs, std::span<const FitSample> samples);
