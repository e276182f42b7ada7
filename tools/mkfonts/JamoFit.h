#pragma once
// Derives the 344 jamo glyphs of a Hangul font file from a source face's own
// syllables: each glyph slot gets the pixels on which the syllables composed
// with it agree, refined until the composed syllables match the source's as
// closely as the fixed set tables allow.
#include <array>
#include <bitset>
#include <span>
#include <vector>

#include "Cell.h"
#include "glyphs/ComposeGlyph.h"

using HangulGlyphs = std::array<Cell, HangulGlyphCount>;
using SlotMask = std::bitset<HangulGlyphCount>;

// One syllable of the source: the glyphs it is composed of (0 = part absent)
// and the picture the source draws for it.
struct FitSample {
    std::array<int, 3> slots{};
    Cell target{};
    double weight = 1.0;
    // Where target has no ink but a heavier cut of the source has: ink the fit
    // may draw there at the cost of looseInk (FitOptions), so that a thin
    // stroke that stands a pixel higher or lower from syllable to syllable can
    // keep the width that draws it in all of them.
    Cell loose{};
};

// Which glyphs may not hold another jamo's strokes: none; the initials beside
// the vertical vowels (which may then not hold their stem) and the vowels
// beside ㄱ and ㅋ; or every initial and vowel.
enum class Ownership { None, Stems, All };

struct FitOptions {
    int maxRounds = 40;
    // How much more a poorly matching syllable counts than a good one: each
    // syllable scores agreement - fairness * (1 - agreement)^2.
    double fairness = 0.0;
    // How much more ink the source lacks counts against a syllable than ink
    // it has that is missing (1: plain intersection over union).
    double extraInk = 1.0;
    // A slot starts with the pixels that more than this share of its
    // syllables have ink at: starting sparse lets each stroke settle in the
    // one slot that explains it best.
    double voteShare = 0.5;
    // Ink the source lacks right beside one of its strokes, on the stroke's
    // row, counts as in plain intersection over union: a stem that stands a
    // pixel further left or right in some syllables is then drawn, at worst
    // a pixel wider, rather than dropped (ㅁ would read as ㄷ).
    bool sideSlack = false;
    // When above 0, what ink the source lacks costs in place of extraInk in
    // a gap of one or two rows between strokes stacked one above the other:
    // filling it merges the strokes into a blot (는 would lose its ㅡ).
    double gapInk = 0;
    // The share of a vowel's syllables, whatever their initial, that must
    // show a pixel for it to count as the vowel's own stroke, which no
    // initial's or final's glyph may then hold. Faces whose vowels wander a
    // row from syllable to syllable need it lower.
    double vowelShare = 0.9;
    // How far each glyph is held to its own jamo's strokes (JamoOwnership.h).
    Ownership ownStrokes = Ownership::None;
    // How much more the syllables of everyday prose (CommonSyllables.h)
    // count than the others.
    double commonWeight = 1.0;
    // When above 0, the grey level of that heavier cut (FitSample::loose),
    // and what ink there costs in place of extraInk.
    int looseThreshold = 0;
    double looseInk = 1.0;
};

// Sets each free slot to the pixels that voteShare of its syllables have, then
// improves the free slots pixel by pixel for as long as the summed score of
// the syllables rises (at most maxRounds passes). Slots outside free keep
// what glyphs holds; a used free slot never ends blank. Deterministic: the
// same input gives the same glyphs.
// Where forbidden is not empty, slot g never inks the pixels of forbidden[g].
void FitJamo(std::span<const FitSample> samples, const SlotMask& free, HangulGlyphs& glyphs,
             const FitOptions& options = {}, std::span<const Cell> forbidden = {});

// Makes the syllables of keepApart (each the glyphs it is composed of) compose
// to pictures of their own: wherever two of them come out alike, the one later
// in the list gets the change of one pixel, in a free glyph that the other does
// not use, that costs the samples least (the earlier one, where the later has
// no such glyph). Stops when all differ or after maxRounds passes; returns how
// many still share their picture.
int SeparateAlike(std::span<const FitSample> samples, std::span<const std::array<int, 3>> keepApart,
                  const SlotMask& free, HangulGlyphs& glyphs, const FitOptions& options = {},
                  std::span<const Cell> forbidden = {});

// What the fit scores one sample composed as picture: its agreement with the
// target, ink the target lacks weighing as options say.
double SampleScore(const FitSample& sample, const Cell& composed, const FitOptions& options);

// The slots used by at least one of the samples.
SlotMask UsedSlots(std::span<const FitSample> samples);
