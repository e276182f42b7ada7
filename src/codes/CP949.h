#pragma once
// CP949 (Unified Hangul Code): KS C 5601 with the 8822 modern syllables it
// lacks added in Unicode order, on first bytes 0x81-0xC6 and second bytes
// 0x41-0x5A, 0x61-0x7A, 0x81-0xFE (from first byte 0xA1 on, second bytes
// below 0xA1 only, where KS C 5601 does not reach). What most files labelled
// "EUC-KR" really are.
#include "platform/Types.h"

inline constexpr int CP949ExtensionCount = 8822;

// The one KS character CP949 lacks: the postal mark ㉾ (U+327E), which the
// standard gained after CP949 was fixed.
inline constexpr WORD KSPairNotInCP949 = 0xA2E8;

// A syllable of the added part as Johab; 0 for any other pair.
WORD CP949ExtensionToJohab(WORD pair) noexcept;
// The pair of the added part for a Johab syllable; 0 when it is a syllable of
// KS C 5601 or no syllable at all.
WORD JohabToCP949Extension(WORD johab) noexcept;

// Whether `next` can follow a first byte in CP949.
constexpr bool IsCP949SecondByte(BYTE next) noexcept {
    return (next >= 0x41 && next <= 0x5A) || (next >= 0x61 && next <= 0x7A) ||
           (next >= 0x81 && next <= 0xFE);
}

// Whether two bytes are a syllable of the added part (CP949ExtensionToJohab
// is not 0), without looking it up: the part fills first bytes 0x81-0xA0 with
// every second byte, then 0xA1-0xC5 with the second bytes below 0xA1, and
// the first 60 of those after 0xC6.
constexpr bool IsCP949Extension(BYTE first, BYTE second) noexcept {
    if (first < 0x81 || first > 0xC6 || !IsCP949SecondByte(second)) {
        return false;
    }
    return first <= 0xA0 || second < 0xA1 ? first < 0xC6 || second <= 0x52 : false;
}
