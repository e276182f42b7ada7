#pragma once
// Composition of the 16 x 16 glyph of one two-byte character from the jamo
// glyphs of the Hangul font (or a glyph of the special font), and the tables
// that choose which variant of each jamo a syllable shape takes.
#include <array>
#include <cstddef>
#include <span>

#include "codes/Johab.h"
#include "glyphs/FontSet.h"
#include "platform/Types.h"

// Glyph numbers in the Hangul font: 8 initial sets of 19, 4 vowel sets of 21,
// 4 final sets of 27, each set in jamo order starting at index 1.
inline constexpr int InitialGlyphBase = 0;
inline constexpr int VowelGlyphBase = 152;
inline constexpr int FinalGlyphBase = 236;
inline constexpr int InitialsPerSet = 19;
inline constexpr int VowelsPerSet = 21;
inline constexpr int FinalsPerSet = 27;
inline constexpr int HangulGlyphCount = 346;
inline constexpr int GlyphBytes = 32;

// After the special lead byte 0xD4 (SpecialCharLead), a second byte in
// 0x81..0xFD selects special glyph (second byte - 0x80).
inline constexpr BYTE SpecialFirstSecond = 0x81;
inline constexpr BYTE SpecialLastSecond = 0xFD;

// Johab's symbol and Hanja region: first bytes 0xD8-0xF9 (initial fields
// 22-30, never a syllable). 0xD9-0xDE hold the KS symbol rows 0xA1-0xAC and
// 0xE0-0xF9 the Hanja rows 0xCA-0xFD, two rows a first byte: second bytes
// 0x31-0x7E and 0x91-0xA0 the first row, 0xA1-0xFE the second.
inline constexpr BYTE SymbolRegionFirst = 0xD8;
inline constexpr BYTE SymbolRegionLast = 0xF9;

constexpr bool InSymbolRegion(BYTE first) {
    return first >= SymbolRegionFirst && first <= SymbolRegionLast;
}

// The glyph of the symbol and Hanja file that a code of the region draws
// (94 x row + column, FontSet.h), or -1 when the code names no KS character
// position (0xD8, 0xDF, a second byte outside the two runs).
constexpr int SymbolGlyphOf(BYTE first, BYTE second) {
    int row = 0;
    if (first >= 0xD9 && first <= 0xDE) {
        row = 2 * (first - 0xD9);
    } else if (first >= 0xE0 && first <= 0xF9) {
        row = 12 + 2 * (first - 0xE0);
    } else {
        return -1;
    }
    int column = 0;
    if (second >= 0x31 && second <= 0x7E) {
        column = second - 0x31;
    } else if (second >= 0x91 && second <= 0xA0) {
        column = second - 0x91 + 78;
    } else if (second >= 0xA1 && second <= 0xFE) {
        row += 1;
        column = second - 0xA1;
    } else {
        return -1;
    }
    return SymbolsPerRow * row + column;
}

// The symbol file's glyph of ㄱ (KS 0xA4A1), the first of the 51 jamo of
// row 0xA4, with which a lone jamo code is drawn when the file is loaded.
inline constexpr int LoneJamoGlyphBase = SymbolsPerRow * (0xA4 - 0xA1);

// Set choice by vowel index (0 = no vowel). A table of 22 entries each.
// clang-format off
// vowel index:                                           - ㅏ ㅐ ㅑ ㅒ ㅓ ㅔ ㅕ ㅖ ㅗ ㅘ ㅙ ㅚ ㅛ ㅜ ㅝ ㅞ ㅟ ㅠ ㅡ ㅢ ㅣ
inline constexpr std::array<BYTE, 22> InitialSetPlain = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 3, 3, 1, 2, 4, 4, 4, 2, 1, 3, 0};
inline constexpr std::array<BYTE, 22> InitialSetFinal = {0, 5, 5, 5, 5, 5, 5, 5, 5, 6, 7, 7, 7, 6, 6, 7, 7, 7, 6, 6, 7, 5};
inline constexpr std::array<BYTE, 22> FinalSetOfVowel = {0, 0, 2, 0, 2, 1, 2, 1, 2, 3, 0, 2, 1, 3, 3, 1, 2, 2, 3, 3, 1, 1};
// clang-format on

namespace glyph_detail {
constexpr std::array<BYTE, 32> ZeroWhereNoJamo(const std::array<signed char, 32>& index) {
    std::array<BYTE, 32> out{};
    for (std::size_t n = 0; n < out.size(); ++n) {
        out[n] = index[n] > 0 ? static_cast<BYTE>(index[n]) : BYTE{0};
    }
    return out;
}
} // namespace glyph_detail

// Jamo index of every 5-bit field value; 0 for the fill value and for values
// that name no jamo (composition draws nothing for such a part).
inline constexpr std::array<BYTE, 32> InitialOfField =
    glyph_detail::ZeroWhereNoJamo(JohabInitialIndex);
inline constexpr std::array<BYTE, 32> VowelOfField = glyph_detail::ZeroWhereNoJamo(JohabVowelIndex);
inline constexpr std::array<BYTE, 32> FinalOfField = glyph_detail::ZeroWhereNoJamo(JohabFinalIndex);

// Vowel set of a syllable with initial index i, with or without a final:
// ㄱ and ㅋ take their own vowel shapes.
constexpr int VowelSetOf(int initialIndex, bool hasFinal) {
    const bool narrow = initialIndex == 1 || initialIndex == 16;
    if (narrow) {
        return hasFinal ? 2 : 0;
    }
    return hasFinal ? 3 : 1;
}

// ORs the 32 bytes of a jamo glyph into out, byte by byte.
void OrGlyph(std::span<BYTE, 32> out, std::span<const BYTE, 32> glyph);

// The empty box that a symbol or Hanja code draws without its font.
void MissingGlyphBox(std::span<BYTE, 32> out);

// Writes the 16 x 16 glyph (two bytes a row, top row first) of the two-byte
// character (first, second) into out. Never fails: parts that name no jamo,
// and special codes out of range, draw blank; a code of the symbol and Hanja
// region draws its glyph of the symbol file, or an empty box without one. A
// code of one part, the others fill (a lone initial, vowel or final), draws
// the symbol file's full-cell jamo of row 0xA4 when the file holds it.
void ComposeGlyph(const TFontSet& fontSet, BYTE first, BYTE second, std::span<BYTE, 32> out);
