#pragma once
// Characters of a document that a save in another code cannot keep: the
// writer puts two spaces where a two-byte character has no equivalent.
#include "codes/LineStore.h"
#include "platform/Types.h"

// How many two-byte characters of lines 0..lineCount-1 (Johab) have no form
// in code `to`; 0 for code 1, which takes every line as it stands.
int CountUnconvertible(const LineTable& lines, int16 lineCount, int16 to);

// How many lines, their characters all convertible, a save in code `to`
// would write as bytes that read back from it as other text: the 7-bit code
// takes some Latin pairs ("aB") and a letter before a syllable's first byte
// for syllables. 0 for every other code.
int CountMisreadLines(const LineTable& lines, int16 lineCount, int16 to);

// A name for a code in message boxes, in Latin letters.
const char* CodeLatinName(int code);
