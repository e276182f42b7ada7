#pragma once
// Moves the strokes that (nearly) every initial of a set but ㄱ and ㅋ carries
// into the vowels drawn beside them. Those initials are composed only with the vowels
// the set table sends to their set, in the vowel set of the initials other
// than ㄱ and ㅋ, which no other initial uses: no syllable whose initial had the stroke
// changes, but a
// lone vowel (ㅞ typed alone) gets back the stroke the fit gave its initials.
#include <string_view>

#include "JamoFit.h"

// For the faces the table names: returns how many pixels were moved, over
// all sets; 0 and nothing changed for the others.
int MoveWideInitialStrokes(std::string_view file, HangulGlyphs& glyphs);
