#pragma once
// Builds one Hangul font file (346 jamo glyphs of 16 x 16 in the 8/4/4 sets)
// from a source face, so that composed syllables look like the face's own.
#include <array>
#include <functional>
#include <span>
#include <string_view>

#include "HangulPasses.h"
#include "JamoFit.h"
#include "SourceFont.h"
#include "glyphs/FontSet.h"

// One face's plan: its sources, how its glyphs are fitted, and the passes its
// build runs, in order.
struct HangulFace {
    std::string_view file; // "HANGUL.FNT", ...
    FontSource source;     // the face whose syllables are matched
    // A face with all 11172 syllables for the slots that none of the
    // source's syllables use; unused when the source has them all.
    FontSource filler;
    FitOptions fit;
    // Syllables the fit weighs twice as much as the common ones.
    std::u32string_view weighMore;
    std::span<const HangulPass> passes;
};

using HangulFontBytes = std::array<BYTE, HangulFontSize>;

// Called after each pass with the glyphs as that pass left them.
using PassObserver = std::function<void(const HangulPass&, const HangulGlyphs&)>;

HangulFontBytes BuildHangulFont(const HangulFace& face, const PassObserver& afterEach = {});

// The syllables of 가-힣 that the face has, in code order; outline faces are
// centred on their syllables first.
std::vector<char32_t> SyllablesOf(const SourceFont& font);
