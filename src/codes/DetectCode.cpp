#include "codes/DetectCode.h"

#include <algorithm>
#include <array>
#include <bitset>

#include "codes/CodeConversion.h"
#include "codes/HangulCode.h"
#include "codes/Johab.h"
#include "codes/JohabLiteral.h"
#include "codes/JohabPivot.h"
#include "codes/JohabUnicode.h"
#include "codes/TextCode.h"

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
    std::size_t stray = 0;  // 7-bit: bytes of pairs inside a word of unpaired letters
};

bool IsLetter(BYTE b) {
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

// In the 7-bit code a Korean word is a run of pairs; a pair inside a word that
// also holds letters of its own ("eBay", "McDonald", "some_name") is almost
// always English that happens to look like one, and does not count as common.
class SevenBitWords {
public:
    // Called for each byte in order: `paired` when it is part of a pair.
    void Byte(BYTE b, bool paired, bool common, Tally& t) {
        if (IsSpace(b)) {
            End(t);
            return;
        }
        if (paired) {
            (common ? common_ : other_) += 1;
        } else if (IsLetter(b)) {
            stray_ = true;
        }
    }
    void End(Tally& t) {
        if (stray_) {
            t.stray += common_ + other_;
            t.other += common_ + other_;
        } else {
            t.common += common_;
            t.other += other_;
        }
        common_ = other_ = 0;
        stray_ = false;
    }

private:
    std::size_t common_ = 0;
    std::size_t other_ = 0;
    bool stray_ = false;
};

Tally TallyCodes(std::span<const BYTE> text, int code) {
    const auto& common = CommonSyllables();
    Tally t;
    SevenBitWords words;
    const bool seven = code == Code7Bit;
    for (std::size_t i = 0; i < text.size();) {
        const BYTE b = text[i];
        const BYTE next = i + 1 < text.size() ? text[i + 1] : '\n';
        if (!StartsPair(code, b, next)) {
            t.bad += b >= 0x80 ? 1 : 0;
            if (seven) {
                words.Byte(b, false, false, t);
            }
            ++i;
            continue;
        }
        const WORD pair = JohabValue(b, next);
        if (seven && b >= 0x80) {
            // Johab bytes stand in 7-bit files for the syllables the code
            // lacks: allowed, but not what makes a text 7-bit.
            if (IsValidJohab(pair)) {
                t.other += 2;
            } else {
                t.bad += 2;
            }
            i += 2;
            continue;
        }
        WORD johab = DecodeToJohab(code, pair);
        // Only the pairs 7-bit files are written with count for the 7-bit
        // code (its reading also takes "{ ", "} " and the like).
        if (seven && johab != 0 && EncodeFromJohab(Code7Bit, johab) != pair) {
            johab = 0;
        }
        if (johab == 0) {
            t.bad += 2;
        } else if (seven) {
            words.Byte(b, true, common.test(johab), t);
            words.Byte(next, true, common.test(johab), t);
        } else if (common.test(johab)) {
            t.common += 2;
        } else {
            t.other += 2;
        }
        i += 2;
    }
    words.End(t);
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

Tally TallyOf(std::span<const BYTE> text, int code) {
    return code == CodeUtf8 ? TallyUtf8(text) : TallyCodes(text, code);
}

std::size_t Body(std::span<const BYTE> text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](BYTE b) { return !IsSpace(b); }));
}

double Score(const Tally& t, std::size_t body) {
    if (body == 0) {
        return 0;
    }
    return (static_cast<double>(t.common) - 2.0 * static_cast<double>(t.bad)) /
           static_cast<double>(body);
}

// Text holds no NUL and few other control bytes; binary data, UTF-16 and
// UTF-32 hold many.
bool LooksLikeText(std::span<const BYTE> text) {
    std::size_t control = 0;
    for (BYTE b : text) {
        if (b == 0) {
            return false;
        }
        const bool usual =
            b == '\t' || b == '\n' || b == '\r' || b == '\f' || b == 0x1A || b == 0x1B;
        control += b < 0x20 && !usual ? 1 : 0;
    }
    return control * 100 <= text.size();
}

} // namespace

double CodeScore(std::span<const BYTE> text, int code) {
    return Score(TallyOf(text, code), Body(text));
}

Detection DetectCode(std::span<const BYTE> text) {
    if (!LooksLikeText(text)) {
        return {};
    }
    // In order of preference when two codes read a text equally well.
    constexpr std::array<int, 9> kOrder = {CodeUtf8,     CodeSangyong, CodeKSWansung,
                                           CodeCP949,    CodeSamsung,  CodeGeumseong,
                                           CodeDokkaebi, CodeKSJ,      Code7Bit};
    constexpr std::size_t KS = 2;
    constexpr std::size_t CP949 = 3;
    constexpr std::size_t SevenBit = kOrder.size() - 1;
    const std::size_t body = Body(text);
    std::array<Tally, kOrder.size()> tallies{};
    std::array<double, kOrder.size()> scores{};
    std::size_t best = 0;
    for (std::size_t k = 0; k < kOrder.size(); ++k) {
        tallies[k] = TallyOf(text, kOrder[k]);
        scores[k] = Score(tallies[k], body);
        if (scores[k] > scores[best]) {
            best = k;
        }
    }
    // Plain ASCII reads the same in every code but the 7-bit one. It is 7-bit
    // text only when it holds Korean words (two syllables at least) and they
    // outweigh the letter pairs that merely look like syllables; otherwise
    // any code reads it right, and it is named UTF-8.
    const bool ascii = std::none_of(text.begin(), text.end(), [](BYTE b) { return b >= 0x80; });
    if (ascii) {
        const Tally& seven = tallies[SevenBit];
        if (best == SevenBit && seven.common >= 4 && seven.common >= 2 * seven.stray) {
            return {Code7Bit, std::min(1.0, static_cast<double>(seven.common) / 8)}; // 4 syllables
        }
        const double looks =
            body ? static_cast<double>(seven.common + seven.stray) / static_cast<double>(body) : 0;
        return {CodeUtf8, std::clamp(1.0 - looks, 0.5, 1.0)};
    }
    if (scores[best] <= 0) {
        return {}; // no code reads it well
    }
    // The winner's share among the codes that read the text well (a tie of
    // two is 0.5), less when the text holds fewer than four common syllables.
    // Squared, so a clear lead counts for more than its plain ratio. KS text
    // is CP949 text too: whichever of the two wins, the other is no rival.
    double total = 0;
    for (std::size_t k = 0; k < kOrder.size(); ++k) {
        const bool partner = (best == KS && k == CP949) || (best == CP949 && k == KS);
        total += scores[k] > 0 && !partner ? scores[k] * scores[k] : 0;
    }
    const double share = scores[best] * scores[best] / total;
    const double width = kOrder[best] == CodeUtf8 ? 3 : 2; // bytes of a syllable
    const double amount = std::min(1.0, static_cast<double>(tallies[best].common) / (4 * width));
    return {kOrder[best], std::clamp(share * amount, 0.0, 1.0)};
}
