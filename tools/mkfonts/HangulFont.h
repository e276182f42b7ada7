#pragma once
// Builds one Hangul font file (346 jamo glyphs of 16 x 16 in the 8/4/4 sets)
// from a source face, so that composed syllables look like the face's own.
#include <array>
#include <string_view>

#include "JamoFit.h"
#include "SourceFont.h"
#include "glyphs/FontSet.h"

struct HangulFace {
    std::string_view file; // "HANGUL.FNT", ...
    FontSource source;     // the face whose syllables are matched
    // A face with all 11172 syllables for the slots that none of the
    // source's syllables use; unused when the source has them all.
    FontSource filler;
    FitOptions fit;
};

using HangulFontBytes = std::array<BYTE, HangulFontSize>;

HangulFontBytes BuildHangulFont(const HangulFace& face);

// The syllables of 가-힣 that the face has, in code order; outline faces are
// centred on their syllables first.
std::vector<char32_t> SyllablesOf(const SourceFont& font);
