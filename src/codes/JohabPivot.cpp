/*
 * Carries a two-byte pair from a numbered code to Johab and from Johab to such a code, so that two
 * codes meet in one common form. StartsPair tells whether two bytes belong together, DecodeToJohab
 * turns the pair into Johab, and EncodeFromJohab takes that result on to the target. In both
 * conversions 0 means failure, which is also the answer for an unknown code number.
 */
#include "codes/JohabPivot.h"

#include "codes/CP949.h"
#include "codes/CodeConversion.h"
#include "codes/HangulCode.h"
#include "codes/Johab.h"
#include "codes/KSSymbolTable.h"
#include "codes/TextCode.h"

namespace {

bool IsLineEnd(BYTE b) {
    return b == '\n' || b == '\r';
}

} // namespace

bool StartsPair(int code, BYTE b, BYTE next) noexcept {
    // Tested before the code is looked at, so a stray first byte at the end of a line cannot
    // swallow the line break.
    if (IsLineEnd(next)) {
        return false;
    }
    switch (code) {
    case Code7Bit:
        // Johab bytes stand in 7-bit files for syllables the code lacks.
        return b >= 0x80 || BeginsTwoByteChar(Code7Bit, b, next);
    case CodeKSWansung:
        return b >= 0x80 && next >= 0xA1 && next <= 0xFE;
    case CodeCP949:
        return b >= 0x80 && IsCP949SecondByte(next);
    default:
        return b >= 0x80;
    }
}

WORD DecodeToJohab(int code, WORD pair) noexcept {
    switch (code) {
    case CodeSangyong:
        if (IsValidJohab(pair) || FindKSSymbolByJohab(pair) != nullptr) {
            return pair;
        }
        // Second bytes 0x81 to 0xFD stand for glyphs 1 to 125.
        if (IsSpecialChar(pair) && LowByte(pair) >= 0x81 && LowByte(pair) <= 0xFD) {
            return pair;
        }
        return 0;
    case CodeSamsung:
    case CodeGeumseong:
    case CodeDokkaebi:
    case CodeKSJ:
        return ConvertJohabFamily(static_cast<int16>(code), CodeSangyong, pair);
    case CodeKSWansung:
        return KSToJohab(pair);
    case Code7Bit: {
        if (pair >= 0x8000) {
            return IsValidJohab(pair) ? pair : 0;
        }
        if (!IsSevenBitPair(HighByte(pair), LowByte(pair))) {
            return 0;
        }
        const WORD j = SevenBitToJohab(pair);
        return IsValidJohab(j) ? j : 0;
    }
    case CodeCP949:
        if (pair == KSPairNotInCP949) {
            return 0;
        }
        // The KS reading goes first; only a pair it cannot decode is tried as an extension.
        if (const WORD j = DecodeToJohab(CodeKSWansung, pair)) {
            return j;
        }
        return CP949ExtensionToJohab(pair);
    default:
        return 0;
    }
}

WORD EncodeFromJohab(int code, WORD johab) noexcept {
    // Lets the result of a failed decode be passed straight on.
    if (johab == 0) {
        return 0;
    }
    switch (code) {
    case CodeSangyong:
        return johab;
    case CodeSamsung:
    case CodeGeumseong:
    case CodeDokkaebi:
    case CodeKSJ:
        return ConvertJohabFamily(CodeSangyong, static_cast<int16>(code), johab);
    case CodeKSWansung:
        return JohabToKS(johab);
    case Code7Bit: {
        const WORD seven = JohabTo7Bit(johab);
        return seven < 0x8000 ? seven : 0; // still Johab: the code has no such syllable
    }
    case CodeCP949:
        // The KS pair that CP949 lacks ends as 0 here and is not tried in the extension.
        if (const WORD ks = EncodeFromJohab(CodeKSWansung, johab)) {
            return ks != KSPairNotInCP949 ? ks : 0;
        }
        return JohabToCP949Extension(johab);
    default:
        return 0;
    }
}
