#pragma once
// The program's one set of loaded fonts: the Latin, Hangul and special glyph
// areas, each the matching font file byte for byte, and the inverse switch of
// the strip renderer.
#include <array>
#include <vector>

#include "platform/Types.h"

inline constexpr int LatinFontSize = 4096;
inline constexpr int HangulFontSize = 11072;
inline constexpr int SpecialFontSize = 4096;

// The KS C 5601 symbol rows 0xA1-0xAC and Hanja rows 0xCA-0xFD, 94 glyphs of
// 16 x 16 a row, in that order: glyph 94 x row + column, counting the rows
// from 0 (0xA1) to 63 (0xFD) and the columns from 0 (second byte 0xA1).
inline constexpr int SymbolRows = 64;
inline constexpr int SymbolsPerRow = 94;
inline constexpr int SymbolFontSize = SymbolRows * SymbolsPerRow * 32;

struct TFontSet {
    int16 inverse = 0; // 1: the strip renderer draws white on black
    // Zero at creation: an area no load has reached yet draws blank.
    std::array<BYTE, HangulFontSize> hangulGlyphs{};
    std::array<BYTE, LatinFontSize> latinGlyphs{};
    std::array<BYTE, SpecialFontSize> specialGlyphs{};
    // The symbol and Hanja file, SymbolFontSize bytes; empty while none is
    // loaded, and Johab's symbol and Hanja codes then draw as an empty box.
    std::vector<BYTE> symbolGlyphs;
};

// Each reads the first bytes of its file (4096, 11072 or 4096) into its area;
// a missing file beeps and shows "Not Found!", a short one "Reading Error!".
// 1 on success, 0 on failure.
int LoadLatinFont(TFontSet& fontSet, const char* path);
int LoadHangulFont(TFontSet& fontSet, const char* path);
int LoadSpecialFont(TFontSet& fontSet, const char* path);

// The symbol and Hanja file is optional: a missing or short one leaves the
// area empty without a message. 1 when it was read whole, 0 otherwise.
int LoadSymbolFont(TFontSet& fontSet, const char* path);

inline constexpr const char* SymbolFontFile = "HANJA.FNT";

// Latin, then Hangul, then "SPECIAL.FNT", stopping at the first failure; then
// the symbol and Hanja file when there is one, which does not change the result.
int LoadFonts(TFontSet& fontSet, const char* latinPath, const char* hangulPath);
