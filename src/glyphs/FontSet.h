#pragma once
// The program's one set of loaded fonts: the Latin, Hangul and special glyph
// areas, each the matching font file byte for byte, and the inverse switch of
// the strip renderer.
#include <array>

#include "platform/Types.h"

inline constexpr int LatinFontSize = 4096;
inline constexpr int HangulFontSize = 11072;
inline constexpr int SpecialFontSize = 4096;

struct TFontSet {
    int16 inverse = 0; // 1: the strip renderer draws white on black
    // Zero at creation: an area no load has reached yet draws blank.
    std::array<BYTE, HangulFontSize> hangulGlyphs{};
    std::array<BYTE, LatinFontSize> latinGlyphs{};
    std::array<BYTE, SpecialFontSize> specialGlyphs{};
};

// Each reads the first bytes of its file (4096, 11072 or 4096) into its area;
// a missing file beeps and shows "Not Found!", a short one "Reading Error!".
// 1 on success, 0 on failure.
int LoadLatinFont(TFontSet& fontSet, const char* path);
int LoadHangulFont(TFontSet& fontSet, const char* path);
int LoadSpecialFont(TFontSet& fontSet, const char* path);

// Latin, then Hangul, then "SPECIAL.FNT", stopping at the first failure.
int LoadFonts(TFontSet& fontSet, const char* latinPath, const char* hangulPath);
