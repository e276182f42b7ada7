#pragma once
// Moves the strokes that every initial of a set carries into the vowels that
// set is drawn with. Each initial set is composed only with its own vowels,
// so every syllable with a vowel keeps its picture, but a lone consonant (ㄱ
// typed alone, or with a final and no vowel) no longer shows the vowels'
// stem, and a lone vowel gains it.
#include "JamoFit.h"

// Returns how many pixels were moved, over all sets.
int MoveSharedStrokes(HangulGlyphs& glyphs);

// What at least `finals` of the 27 finals of a set carry moves into the
// vowels drawn above them; syllables whose final lacked a pixel gain it.
int MoveFinalStrokesSharedBy(HangulGlyphs& glyphs, int finals);

// What at least `initials` of the 17 initials of a set other than ㄱ and ㅋ
// carry moves into the vowels drawn beside them (the vowel set of those
// initials); syllables whose initial lacked a pixel gain it.
int MoveWideInitialStrokesSharedBy(HangulGlyphs& glyphs, int initials);
