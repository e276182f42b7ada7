#pragma once
// Guessing the code of a text: each of the seven codes and UTF-8 decodes it,
// and the one under which most of the text reads as common syllables wins.
#include <span>

#include "platform/Types.h"

namespace hanconv {

struct Detection {
    int code = 0;          // 1-7 or CodeUtf8
    double confidence = 0; // 0 to 1
};

Detection DetectCode(std::span<const BYTE> text);

// How much of the text reads as common syllables under one code: the bytes
// of common syllables less twice the bytes that are no character, over the
// bytes that are not white space (negative when the code fits badly).
double CodeScore(std::span<const BYTE> text, int code);

} // namespace hanconv
