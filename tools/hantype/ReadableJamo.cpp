#include "ReadableJamo.h"

#include <array>

#include "codes/Johab.h"
#include "codes/JohabLiteral.h"
#include "codes/JohabUnicode.h"

namespace {

char* PutCode(char* out, WORD code) {
    out[0] = static_cast<char>(HighByte(code));
    out[1] = static_cast<char>(LowByte(code));
    return out + 2;
}

// An incomplete syllable's two bytes become at most three codes.
constexpr std::size_t MostBytesPerByte = 3;

// A syllable with at least one part that lacks its initial or its vowel.
bool IsIncomplete(WORD code) {
    if (!IsValidJohab(code)) {
        return false;
    }
    const int initial = JohabInitialIndex[InitialField(code)];
    const int vowel = JohabVowelIndex[VowelField(code)];
    const int final = JohabFinalIndex[FinalField(code)];
    return (initial == 0 || vowel == 0) && initial + vowel + final > 0;
}

// The jamo a reader sees in an incomplete syllable, each as the lone jamo of
// KS X 1001's jamo row that stands for the same compatibility jamo.
char* PutJamo(char* out, WORD code) {
    std::array<char32_t, MaxUnicodePerJohab> jamo{};
    const int n = JohabToReadableUnicode(code, jamo);
    char* const start = out;
    for (int k = 0; k < n; ++k) {
        const WORD lone = JohabOfHangul(jamo[static_cast<std::size_t>(k)]);
        if (lone == 0) {
            return PutCode(start, code); // no lone form: the code as it was
        }
        out = PutCode(out, lone);
    }
    return out;
}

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
        o = IsIncomplete(code) ? PutJamo(o, code) : PutCode(o, code);
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
}
