#pragma once
// Keeps the strokes that tell two jamo of a set apart. The fit composes every
// syllable from shared glyphs and scores each syllable on its own, so two
// glyphs of a set (ㅔ and ㅖ, ㅜ and ㅡ before a final) can end a pixel apart
// where the source keeps their syllables a stroke apart: 게 reads as 계.
//
// Two syllables are a pair when they differ in one jamo. For the two glyphs
// in that place (a and b), the source's pictures of all such pairs, and of
// those beside each one glyph of another place (ㅚ and ㅢ under ㅇ), vote on
// the pixels the source gives a and not b; where a pair of the face comes
// within a reach of one another (LookAlikeReach) nearer than the source's, a
// may take such a pixel, b give it up, or a glyph that b's syllables share
// with a's and that draws the pixel for them give it up to a and to the
// other glyphs beside it whose syllables mostly show it (UnBatang's initials
// over ㅜ and ㅡ hold the bar, which stands a row higher over ㅜ). A change
// is kept when fewer syllables then have a pair within each reach, at a cost
// to the samples' score of no more than costPerSyllable for each syllable so
// set apart, and while the samples' ink stays within maxInk of the source's.
#include <span>

#include "JamoFit.h"

struct JamoApartOptions {
    // The share of the pairs of two glyphs whose source pictures must show a
    // pixel in one and not the other for it to count as telling them apart.
    double voteShare = 0.3;
    // What a syllable set apart from its pairs may cost the summed score.
    double costPerSyllable = 0.01;
    // The mean ink of the composed samples, against their targets', at most.
    double maxInk = 1.08;
    int maxRounds = 8;
    // The samples that weigh more than 1 (everyday prose) keep their
    // pictures: a reader knows them by sight.
    bool keepWeighty = false;
};

// Changes only the glyphs of free, never inking a pixel of a glyph's
// forbidden cell nor emptying a glyph, nor breaking a glyph of lone (the
// glyphs that draw a jamo typed alone) into more pieces than it has; no two
// samples a jamo apart come out alike. Returns how many changes were made
// (0: the glyphs are as they were).
int KeepJamoApart(std::span<const FitSample> samples, const SlotMask& free, HangulGlyphs& glyphs,
                  const FitOptions& fit, std::span<const Cell> forbidden = {},
                  const SlotMask& lone = {}, const JamoApartOptions& options = {});
