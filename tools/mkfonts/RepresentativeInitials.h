#pragma once
// Draws each initial as one of the shapes it really takes in the source,
// rather than as the fit's pixel compromise. Where a jamo stands a row or two
// higher or lower from vowel to vowel (UnPilgi's ㅇ and ㄴ above ㅗ, ㅜ and ㅡ
// with a final), the fit keeps a pixel of each place and the glyph reads as
// no jamo at all; the shape of the one syllable whose picture, less the other
// glyphs of the syllable, composes all its syllables best reads as itself.
#include <span>

#include "JamoFit.h"

// Replaces every used initial glyph by its best
// representative (never inking a pixel of forbidden), then fits the vowels
// and finals again around them. Returns how many initials changed.
int UseRepresentativeInitials(std::span<const FitSample> samples, HangulGlyphs& glyphs,
                              const FitOptions& options, std::span<const Cell> forbidden);
