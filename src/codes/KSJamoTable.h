#pragma once
// The 51 compatibility jamo of KS C 5601 row 0xA4 (0xA4A1 ㄱ to 0xA4D3 ㅣ), in
// the standard's order, as Johab codes: a consonant that can begin a syllable
// as a lone initial, the eleven clusters ㄳ ㄵ ㄶ ㄺ ㄻ ㄼ ㄽ ㄾ ㄿ ㅀ ㅄ as lone
// finals, a vowel as a lone vowel. Unicode's U+3131-U+3163 keep the same order.
#include <array>

#include "platform/Types.h"

inline constexpr int KSJamoCount = 51;

inline constexpr std::array<WORD, KSJamoCount> KSJamoTable = {
    // ㄱ      ㄲ      ㄳ      ㄴ      ㄵ      ㄶ      ㄷ      ㄸ      ㄹ      ㄺ
    0x8841, 0x8C41, 0x8444, 0x9041, 0x8446, 0x8447, 0x9441, 0x9841, 0x9C41, 0x844A,
    // ㄻ      ㄼ      ㄽ      ㄾ      ㄿ      ㅀ      ㅁ      ㅂ      ㅃ      ㅄ
    0x844B, 0x844C, 0x844D, 0x844E, 0x844F, 0x8450, 0xA041, 0xA441, 0xA841, 0x8454,
    // ㅅ      ㅆ      ㅇ      ㅈ      ㅉ      ㅊ      ㅋ      ㅌ      ㅍ      ㅎ
    0xAC41, 0xB041, 0xB441, 0xB841, 0xBC41, 0xC041, 0xC441, 0xC841, 0xCC41, 0xD041,
    // ㅏ      ㅐ      ㅑ      ㅒ      ㅓ      ㅔ      ㅕ      ㅖ      ㅗ      ㅘ
    0x8461, 0x8481, 0x84A1, 0x84C1, 0x84E1, 0x8541, 0x8561, 0x8581, 0x85A1, 0x85C1,
    // ㅙ      ㅚ      ㅛ      ㅜ      ㅝ      ㅞ      ㅟ      ㅠ      ㅡ      ㅢ
    0x85E1, 0x8641, 0x8661, 0x8681, 0x86A1, 0x86C1, 0x86E1, 0x8741, 0x8761, 0x8781,
    // ㅣ
    0x87A1};

// The entry of each initial and each final (jamo index - 1) in KSJamoTable;
// the vowels stand from entry 30 on in their own order.
// ㄱ ㄲ ㄴ ㄷ ㄸ ㄹ ㅁ ㅂ ㅃ ㅅ ㅆ ㅇ ㅈ ㅉ ㅊ ㅋ ㅌ ㅍ ㅎ
inline constexpr std::array<BYTE, 19> KSJamoOfInitial = {0,  1,  3,  6,  7,  8,  16, 17, 18, 20,
                                                         21, 22, 23, 24, 25, 26, 27, 28, 29};
// ㄱ ㄲ ㄳ ㄴ ㄵ ㄶ ㄷ ㄹ ㄺ ㄻ ㄼ ㄽ ㄾ ㄿ ㅀ ㅁ ㅂ ㅄ ㅅ ㅆ ㅇ ㅈ ㅊ ㅋ ㅌ ㅍ ㅎ
inline constexpr std::array<BYTE, 27> KSJamoOfFinal = {0,  1,  2,  3,  4,  5,  6,  8,  9,
                                                       10, 11, 12, 13, 14, 15, 16, 17, 19,
                                                       20, 21, 22, 23, 25, 26, 27, 28, 29};
inline constexpr int KSJamoFirstVowel = 30;

// The entry that shows a code of one part alone (jamo indices, 0 = fill):
// a lone initial, vowel or final; -1 for any other code.
constexpr int KSJamoOfLonePart(int initial, int vowel, int final) noexcept {
    if (initial > 0 && vowel == 0 && final == 0) {
        return KSJamoOfInitial[static_cast<std::size_t>(initial - 1)];
    }
    if (initial == 0 && vowel > 0 && final == 0) {
        return KSJamoFirstVowel + vowel - 1;
    }
    if (initial == 0 && vowel == 0 && final > 0) {
        return KSJamoOfFinal[static_cast<std::size_t>(final - 1)];
    }
    return -1;
}
