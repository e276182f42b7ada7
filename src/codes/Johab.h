#pragma once
// The internal code of every text: Johab, a two-byte Hangul code whose 16-bit
// value holds bit 15 and three 5-bit jamo fields (initial, vowel, final).
// A byte below 0x80 is a one-byte character; a byte of 0x80 or more and the
// byte after it, whatever its value, form one two-byte character.
#include <array>

#include "platform/Types.h"

// The code whose three parts are all fill: the blank two-byte cell.
inline constexpr WORD FillSyllable = 0x8441;

// First byte of a special character (glyph = second byte - 0x80 of the
// special font). It never begins a syllable: its initial field would be 21.
inline constexpr BYTE SpecialCharLead = 0xD4;

inline constexpr int InitialFill = 1;
inline constexpr int VowelFill = 2;
inline constexpr int FinalFill = 1;

// Jamo counts: indices run 1..N, index 0 is the fill.
inline constexpr int InitialCount = 19;
inline constexpr int VowelCount = 21;
inline constexpr int FinalCount = 27;

constexpr bool IsLeadByte(BYTE b) noexcept {
    return b >= 0x80;
}

constexpr bool IsSpecialChar(WORD code) noexcept {
    return (code >> 8) == SpecialCharLead;
}

// (first byte * 256) + second byte.
constexpr WORD JohabValue(BYTE first, BYTE second) noexcept {
    return static_cast<WORD>((first << 8) | second);
}

constexpr int InitialField(WORD code) noexcept {
    return (code >> 10) & 31;
}
constexpr int VowelField(WORD code) noexcept {
    return (code >> 5) & 31;
}
constexpr int FinalField(WORD code) noexcept {
    return code & 31;
}

constexpr WORD JohabFromFields(int initial, int vowel, int final) noexcept {
    return static_cast<WORD>(0x8000 + ((initial & 31) << 10) + ((vowel & 31) << 5) + (final & 31));
}

constexpr BYTE HighByte(WORD code) noexcept {
    return static_cast<BYTE>(code >> 8);
}
constexpr BYTE LowByte(WORD code) noexcept {
    return static_cast<BYTE>(code & 0xFF);
}

// Field value of each jamo index (0 = fill), in jamo order:
// initials ㄱ ㄲ ㄴ ㄷ ㄸ ㄹ ㅁ ㅂ ㅃ ㅅ ㅆ ㅇ ㅈ ㅉ ㅊ ㅋ ㅌ ㅍ ㅎ
inline constexpr std::array<BYTE, InitialCount + 1> JohabInitialField = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
// vowels ㅏ ㅐ ㅑ ㅒ ㅓ | ㅔ ㅕ ㅖ ㅗ ㅘ ㅙ | ㅚ ㅛ ㅜ ㅝ ㅞ ㅟ | ㅠ ㅡ ㅢ ㅣ
inline constexpr std::array<BYTE, VowelCount + 1> JohabVowelField = {
    2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
// finals ㄱ ㄲ ㄳ ㄴ ㄵ ㄶ ㄷ ㄹ ㄺ ㄻ ㄼ ㄽ ㄾ ㄿ ㅀ ㅁ | ㅂ ㅄ ㅅ ㅆ ㅇ ㅈ ㅊ ㅋ ㅌ ㅍ ㅎ
inline constexpr std::array<BYTE, FinalCount + 1> JohabFinalField = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
    15, 16, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};

namespace johab_detail {
template <std::size_t N>
constexpr std::array<signed char, 32> Invert(const std::array<BYTE, N>& fields) {
    std::array<signed char, 32> index{};
    for (auto& i : index) {
        i = -1;
    }
    for (std::size_t i = 0; i < N; ++i) {
        index[fields[i]] = static_cast<signed char>(i);
    }
    return index;
}
} // namespace johab_detail

// Jamo index of each of the 32 field values, -1 where no jamo has it.
inline constexpr std::array<signed char, 32> JohabInitialIndex =
    johab_detail::Invert(JohabInitialField);
inline constexpr std::array<signed char, 32> JohabVowelIndex =
    johab_detail::Invert(JohabVowelField);
inline constexpr std::array<signed char, 32> JohabFinalIndex =
    johab_detail::Invert(JohabFinalField);

// True when all three fields name a jamo or a fill (bit 15 set).
constexpr bool IsValidJohab(WORD code) noexcept {
    return (code & 0x8000) != 0 && JohabInitialIndex[InitialField(code)] >= 0 &&
           JohabVowelIndex[VowelField(code)] >= 0 && JohabFinalIndex[FinalField(code)] >= 0;
}

// A syllable from jamo indices (0 = fill).
constexpr WORD JohabFromIndices(int initial, int vowel, int final) noexcept {
    return JohabFromFields(JohabInitialField[initial], JohabVowelField[vowel],
                           JohabFinalField[final]);
}
