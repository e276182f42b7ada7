#pragma once
// Guessing the code of a text: each of the seven codes, UTF-8 and CP949
// reads a bounded sample of it, all in one pass, and the one under which most
// of the text reads as common syllables wins.
#include <span>

#include "platform/Types.h"

struct Detection {
    int code = 0;          // a text code (TextCode.h), or 0: unknown
    double confidence = 0; // 0 to 1; 0 when unknown
};

// The most likely code of a text. Confidence is the winner's share among the
// codes that read the text well (two codes reading it equally well give 0.5
// each; KS C 5601 text read as CP949 is no rival), scaled down when it holds
// fewer than four common syllables. Unknown when no code reads it well
// (Latin-1, say) or it is no text (a NUL byte or more than one byte in a
// hundred a control character: binary data, UTF-16). Plain ASCII reads the same in every code but
// the 7-bit one: it is named UTF-8, less surely the more letter pairs look like 7-bit syllables,
// unless Korean words in the 7-bit code outweigh those pairs. The sample is the first 32 KB
// (from the first line beyond ASCII when the start is all ASCII); KS text whose rest holds a
// syllable KS lacks is named CP949, so that reading it loses nothing. Where KS reads every
// byte, its symbols and Hanja count as common syllables do.
Detection DetectCode(std::span<const BYTE> text);
