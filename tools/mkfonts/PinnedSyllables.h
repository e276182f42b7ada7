#pragma once
// Gives a few syllables the source's own picture. The fit of a heavy face
// whose strokes stand a little differently from syllable to syllable can leave
// a common syllable unreadable though it matches most of the source's pixels:
// HANHWP's ㅇ before ㅔ came out open on the right, and 에, the commonest
// particle of all, read as 해; ㅁ before ㅏ carried a bar (마 read as 파).
// Such a syllable is cut into its initial, vowel and final along the fitted
// glyphs, and each piece becomes that glyph: the syllable then composes
// exactly as the source draws it.
#include <array>
#include <span>

#include "JamoFit.h"

// The pieces of target, one per part of slots (0: none). Each 4-connected run
// of the target's ink goes whole to the part whose fitted glyph alone draws at
// least nine tenths of it; a run that parts share is cut pixel by pixel, each
// pixel to the one glyph that draws it, the rest to the part drawing most.
std::array<Cell, 3> CutSyllable(const Cell& target, const std::array<int, 3>& slots,
                                const HangulGlyphs& glyphs);

// The pieces of a syllable without a final whose vowel's strokes all stand
// right of its first stem (ㅏ ㅐ ㅑ ㅒ ㅣ): the initial's is everything left of the vowel's
// first stem, the leftmost column inked along at least three quarters of the
// cell's height; the vowel's is the rest. Cut along the fitted glyphs, a
// pinned 마 gave its ㅏ the strip of ㅁ's right stem that the fitted vowel
// drew. Cut along the fit as CutSyllable does when no column is that tall.
std::array<Cell, 3> CutAtTheStem(const Cell& target, const std::array<int, 3>& slots,
                                 const HangulGlyphs& glyphs);

// A syllable to pin: its glyphs and the source's picture of it.
struct Pin {
    std::array<int, 3> slots{};
    Cell target{};
    // Only the initial's glyph is taken: where the vowel's and the final's
    // glyphs are drawn in so many syllables that their pieces of this one
    // would cost the others more than they give.
    bool initialOnly = false;
    // Cut at the vowel's first stem (CutAtTheStem) rather than along the
    // fitted glyphs.
    bool atTheStem = false;
};

// Each glyph of the pins becomes its piece of that syllable, in their order,
// each cut along the glyphs as they stand (the earlier pins' pieces
// included); where two pins share a glyph, the earlier keeps it. Returns the
// slots taken.
SlotMask PinSyllables(std::span<const Pin> pins, HangulGlyphs& glyphs);

// A pinned initial cut from its syllable lacks the stroke that the fit left in
// all the other initials of its set (the stem of the vertical vowels), so
// MoveSharedStrokes no longer finds it in all of them, and a lone ㄱ would
// read as 기. Every initial gives up the pixels that all the vowels it is
// drawn with draw themselves: no syllable with a vowel changes.
void DropStrokesTheVowelsDraw(HangulGlyphs& glyphs);
