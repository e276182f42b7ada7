#pragma once
// Sets apart the syllables that the fit leaves nearer a neighbour than the
// source keeps them. The fit composes every syllable from shared glyphs, and
// a glyph that serves two jamo of a set beside many initials pulls their
// syllables within a pixel or two of each other (톰 and 틈, 쌘 and 쎈) where
// the source keeps them a stroke apart. One pixel of a glyph at a time, the
// change that sets the most syllables apart for the least agreement is kept.
#include <cstddef>

#include "JamoFit.h"

// The first `measured` samples are the source's own syllables: a syllable
// counts against the glyphs at each reach of LookAlikeReach (LookAlike.h)
// where its blurred picture comes within that reach of another's and the
// source's picture of it stands further than that from every other. For a
// syllable that counts, a pixel of a free glyph that it and its nearest
// neighbour do not share is turned over where that brings one of the two
// nearer its source's picture, when the syllables it sets apart, counted
// so, outweigh what the samples lose by it (their summed score, as the fit
// scores them) at costPerSyllable each. The samples that weigh more than
// one (everyday prose) keep their pictures: set apart at their cost, or
// even to their gain, rare syllables read better and text as a whole worse.
// Glyphs are never emptied nor split into more pieces, and no pixel is
// inked that forbidden forbids.
// Returns how many pixels changed.
int SetLookAlikesApart(std::span<const FitSample> samples, std::size_t measured,
                       const SlotMask& free, HangulGlyphs& glyphs, const FitOptions& options,
                       std::span<const Cell> forbidden, double costPerSyllable);
