#include "hanconv/Detect.h"

#include <algorithm>
#include <array>
#include <bitset>

#include "codes/CodeConversion.h"
#include "codes/HangulCode.h"
#include "codes/Johab.h"
#include "codes/JohabLiteral.h"
#include "codes/JohabUnicode.h"
#include "hanconv/HanconvCodes.h"

namespace hanconv {

namespace {

// The 1317 syllables of the 7-bit code are the common ones; the 51 jamo too.
const std::bitset<65536>& CommonSyllables() {
    static const std::bitset<65536> common = [] {
        std::bitset<65536> set;
        for (unsigned code = 0x8000; code < 65536; ++code) {
            const WORD johab = static_cast<WORD>(code);
            if (FindSevenBitSyllable(johab) >= 0 || FindKSJamo(johab) >= 0) {
                set.set(code);
            }
        }
        return set;
    }();
    return common;
}

bool IsSpace(BYTE b) {
    return b == ' ' || b == '\t' || b == '\n' || b == '\r' || b == 0x1A;
}

struct Tally {
    std::size_t common = 0; // bytes of common syllables
    std::size_t other = 0;  // bytes of other characters of two or more bytes
    std::size_t bad = 0;    // bytes that are no character of the code
};

Tally TallyCodes(std::span<const BYTE> text, int code) {
    const auto& common = CommonSyllables();
    Tally t;
    for (std::size_t i = 0; i < text.size();) {
        const BYTE b = text[i];
        const BYTE next = i + 1 < text.size() ? text[i + 1] : '\n';
        if (!StartsPair(code, b, next)) {
            t.bad += b >= 0x80 ? 1 : 0;
            ++i;
            continue;
        }
        // Johab bytes in a 7-bit file are allowed, but they are not what
        // makes a text 7-bit.
        const WORD pair = JohabValue(b, next);
        WORD johab = code == Code7Bit && b >= 0x80 ? 0 : DecodeToJohab(code, pair);
        // Only the pairs 7-bit files are written with count for the 7-bit
        // code (its reading also takes "{ ", "} " and the like).
        if (code == Code7Bit && johab != 0 && EncodeFromJohab(Code7Bit, johab) != pair) {
            johab = 0;
        }
        if (johab == 0) {
            t.bad += 2;
        } else if (common.test(johab)) {
            t.common += 2;
        } else {
            t.other += 2;
        }
        i += 2;
    }
    return t;
}

Tally TallyUtf8(std::span<const BYTE> text) {
    const auto& common = CommonSyllables();
    Tally t;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 1;
        const char32_t c = DecodeUtf8(text.data() + i, text.size() - i, length);
        const WORD johab = JohabOfHangul(c);
        if (c == ReplacementChar && length < 3) {
            t.bad += length;
        } else if (johab != 0 && common.test(johab)) {
            t.common += length;
        } else {
            t.other += length;
        }
        i += length;
    }
    return t;
}

} // namespace

double CodeScore(std::span<const BYTE> text, int code) {
    const auto body = static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](BYTE b) { return !IsSpace(b); }));
    if (body == 0) {
        return 0;
    }
    const Tally t = code == CodeUtf8 ? TallyUtf8(text) : TallyCodes(text, code);
    return (static_cast<double>(t.common) - 2.0 * static_cast<double>(t.bad)) /
           static_cast<double>(body);
}

Detection DetectCode(std::span<const BYTE> text) {
    // In order of preference when two codes read a text equally well.
    constexpr std::array<int, 8> kOrder = {CodeUtf8,      CodeSangyong, CodeKSWansung, CodeSamsung,
                                           CodeGeumseong, CodeDokkaebi, CodeKSJ,       Code7Bit};
    std::array<double, 8> scores{};
    for (std::size_t k = 0; k < kOrder.size(); ++k) {
        scores[k] = CodeScore(text, kOrder[k]);
    }
    const bool ascii = std::none_of(text.begin(), text.end(), [](BYTE b) { return b >= 0x80; });
    std::size_t best = 0;
    for (std::size_t k = 1; k < kOrder.size(); ++k) {
        if (scores[k] > scores[best]) {
            best = k;
        }
    }
    // Plain ASCII reads the same in every code but the 7-bit one, where a few
    // letter pairs (aB, _x, {...) look like syllables: it takes a text made
    // mostly of them to be 7-bit.
    constexpr double SevenBitMinimum = 0.5;
    if (ascii && (kOrder[best] != Code7Bit || scores[best] < SevenBitMinimum)) {
        const double seven = scores[kOrder.size() - 1];
        return {CodeUtf8, std::clamp(1.0 - std::max(0.0, seven) / SevenBitMinimum, 0.5, 1.0)};
    }
    double second = 0;
    for (std::size_t k = 0; k < kOrder.size(); ++k) {
        if (k != best) {
            second = std::max(second, scores[k]);
        }
    }
    const double top = scores[best];
    if (top <= 0) {
        return {kOrder[best], 0};
    }
    // Sure when the text is mostly common syllables in the winner and clearly
    // less so in every other code.
    const double fit = std::min(1.0, top / 0.5);
    const double margin = (top - second) / top;
    return {kOrder[best], std::clamp(fit * margin, 0.0, 1.0)};
}

} // namespace hanconv
