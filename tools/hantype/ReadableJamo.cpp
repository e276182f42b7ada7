#include "ReadableJamo.h"

#include <array>

#include "codes/Johab.h"
#include "codes/KSJamoTable.h"

namespace {

// For each final (index 1-27), its entry in KSJamoTable: ㄱ ㄲ ㄳ ㄴ ㄵ ㄶ ㄷ
// ㄹ ㄺ ㄻ ㄼ ㄽ ㄾ ㄿ ㅀ ㅁ ㅂ ㅄ ㅅ ㅆ ㅇ ㅈ ㅊ ㅋ ㅌ ㅍ ㅎ, skipping the
// consonants no syllable ends with (ㄸ ㅃ ㅉ).
constexpr std::array<int, FinalCount + 1> FinalKSJamo = {-1, 0,  1,  2,  3,  4,  5,  6,  8,  9,
                                                         10, 11, 12, 13, 14, 15, 16, 17, 19, 20,
                                                         21, 22, 23, 25, 26, 27, 28, 29};

// The row's consonants come in jamo order, the vowels follow them.
constexpr int KSFirstVowel = 30;

// The lone forms of the row really are the parts they stand for: a cluster
// in the final field, a consonant in the initial field, a vowel alone.
constexpr bool LoneFormsHold() {
    for (int f = 1; f <= FinalCount; ++f) {
        const WORD lone = KSJamoTable[static_cast<std::size_t>(FinalKSJamo[f])];
        const bool asFinal = lone == JohabFromIndices(0, 0, f);
        const bool asInitial = JohabInitialIndex[InitialField(lone)] > 0 &&
                               JohabVowelIndex[VowelField(lone)] == 0 &&
                               JohabFinalIndex[FinalField(lone)] == 0;
        if (!asFinal && !asInitial) {
            return false;
        }
    }
    for (int v = 1; v <= VowelCount; ++v) {
        if (KSJamoTable[static_cast<std::size_t>(KSFirstVowel + v - 1)] !=
            JohabFromIndices(0, v, 0)) {
            return false;
        }
    }
    return true;
}
static_assert(LoneFormsHold());

char* PutCode(char* out, WORD code) {
    out[0] = static_cast<char>(HighByte(code));
    out[1] = static_cast<char>(LowByte(code));
    return out + 2;
}

// The jamo of an incomplete syllable, each on its own.
char* PutJamo(char* out, int initial, int vowel, int final) {
    if (initial > 0) {
        out = PutCode(out, JohabFromIndices(initial, 0, 0));
    }
    if (vowel > 0) {
        out = PutCode(out, KSJamoTable[static_cast<std::size_t>(KSFirstVowel + vowel - 1)]);
    }
    if (final > 0) {
        out = PutCode(out, KSJamoTable[static_cast<std::size_t>(FinalKSJamo[final])]);
    }
    return out;
}

// An incomplete syllable's two bytes become at most three codes.
constexpr std::size_t MostBytesPerByte = 3;

} // namespace

void AppendReadableJohab(std::string_view johab, std::string& out) {
    const std::size_t size = johab.size();
    const std::size_t start = out.size();
    // Written in place, the string cut to what was written at the end.
    out.resize(start + MostBytesPerByte * size);
    char* o = out.data() + start;
    std::size_t i = 0;
    while (i < size) {
        const auto first = static_cast<BYTE>(johab[i]);
        if (!IsLeadByte(first) || i + 1 >= size) {
            *o++ = johab[i];
            ++i;
            continue;
        }
        const WORD code = JohabValue(first, static_cast<BYTE>(johab[i + 1]));
        i += 2;
        if (IsValidJohab(code)) {
            const int initial = JohabInitialIndex[InitialField(code)];
            const int vowel = JohabVowelIndex[VowelField(code)];
            const int final = JohabFinalIndex[FinalField(code)];
            const int parts = (initial > 0) + (vowel > 0) + (final > 0);
            if ((initial == 0 || vowel == 0) && parts > 0) {
                o = PutJamo(o, initial, vowel, final);
                continue;
            }
        }
        o = PutCode(o, code);
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
}
