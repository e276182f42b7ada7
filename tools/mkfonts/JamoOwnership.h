#pragma once
// Which strokes of a source's syllables belong to which jamo. The fit alone
// cannot tell: a stroke that every syllable of a glyph slot shows (the stem of
// all the vertical vowels beside an initial of set 0, the bar of all the
// horizontal ones) may sit in either glyph and still compose the syllables,
// but then a lone ㄱ reads as 기 and a lone ㅠ loses its bar.
#include <span>

#include "JamoFit.h"

// Per glyph slot, the pixels it may not ink: in an initial's slot, where most
// of its syllables have their vowel's own strokes (pixels
// that most syllables with that vowel show, whatever their initial); in a
// vowel's slot, where most of its syllables have their initial's or final's
// strokes and not their vowel's.
// vowelShare: the share of a vowel's syllables that must show a pixel for it
// to be one of the vowel's own; slotShare: the same for a slot's syllables.
// With Ownership::Stems only the initials of the sets beside the vertical
// vowels (0 and 5) are held, and only the vowels of ㄱ's and ㅋ's sets.
std::vector<Cell> ForeignInk(std::span<const FitSample> samples, Ownership ownership,
                             double vowelShare = 0.9, double slotShare = 0.75);
