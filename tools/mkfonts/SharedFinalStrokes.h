#pragma once
// Moves the strokes that (nearly) every final of a set carries into the vowels
// drawn with that set. Each final set is composed only with the vowels the
// table sends to it, and those vowels' glyphs (sets 2 and 3) only with a
// final, so no syllable with a final that had the stroke changes; but a lone final (ㄳ, ㄺ typed
// alone) no longer shows the stem of the vowels above it.
#include <string_view>

#include "JamoFit.h"

// For the faces the table names: returns how many pixels were moved, over
// all sets; 0 and nothing changed for the others.
int MoveSharedFinalStrokes(std::string_view file, HangulGlyphs& glyphs);
