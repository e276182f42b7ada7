#include "codes/DetectCode.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <cstring>

#include "codes/CP949.h"
#include "codes/CodeConversion.h"
#include "codes/FieldTables.h"
#include "codes/HangulCode.h"
#include "codes/Johab.h"
#include "codes/JohabLiteral.h"
#include "codes/JohabPivot.h"
#include "codes/JohabUnicode.h"
#include "codes/KSJamoTable.h"
#include "codes/KSSyllableTable.h"
#include "codes/KSSymbolTable.h"
#include "codes/SevenBitTable.h"
#include "codes/TextCode.h"

namespace {

// How a two-byte character of a code counts. Symbol: one of KS X 1001's
// symbols and Hanja, an Other that can tell a KS text (see DetectCode).
enum Kind : BYTE { Bad, Common, Other, Symbol };

// The tables of one pass, built once from the code tables themselves.
struct DetectTables {
    // The common syllables: the 1317 of the 7-bit code, and the 51 jamo.
    std::bitset<65536> common;
    // Each two-byte code of the internal code (first byte 0x80 or more, at
    // code - 0x8000): its Kind.
    std::array<BYTE, 0x8000> johab{};
    // For each vendor code 2 to 5, each field value as Johab's (0, which no
    // Johab part has, where the code has no jamo for it), so that a vendor
    // pair becomes a Johab code with three lookups.
    struct Recode {
        std::array<BYTE, 32> initial, vowel, final;
    };
    std::array<Recode, 4> vendor{};
    // Each KS X 1001 cell (row and column from 0xA1): its Kind.
    std::array<BYTE, 94 * 94> ksCell{};
    // Each pair of the 7-bit code, first bytes 0x5F-0x7E by every second
    // byte: 0 when the reader takes it for no pair, else 1 + its Kind (Bad
    // for a pair the writer never writes).
    std::array<BYTE, 32 * 256> sevenBit{};
};

const DetectTables& Tables() {
    static const DetectTables tables = [] {
        DetectTables t;
        for (const WORD johab : SevenBitTable) {
            t.common.set(johab);
        }
        for (const WORD johab : KSJamoTable) {
            t.common.set(johab);
        }
        for (std::size_t n = 0; n < KSSyllableTable.size(); ++n) {
            t.ksCell[(0xB0 - 0xA1) * 94 + n] = t.common.test(KSSyllableTable[n]) ? Common : Other;
        }
        for (std::size_t j = 0; j < KSJamoTable.size(); ++j) {
            t.ksCell[(0xA4 - 0xA1) * 94 + j] = Common;
        }
        for (const KSSymbol& s : KSSymbolTable) {
            t.ksCell[((s.ks >> 8) - 0xA1) * 94 + (s.ks & 0xFF) - 0xA1] = Symbol;
        }
        // The internal code: every syllable and lone part, the special
        // characters and the symbol region's characters; the rest is Bad (0).
        for (int i = 0; i <= InitialCount; ++i) {
            for (int v = 0; v <= VowelCount; ++v) {
                for (int f = 0; f <= FinalCount; ++f) {
                    const WORD johab = JohabFromIndices(i, v, f);
                    t.johab[johab - 0x8000u] = t.common.test(johab) ? Common : Other;
                }
            }
        }
        for (int second = 0x81; second <= 0xFD; ++second) { // the special font's glyphs
            t.johab[JohabValue(SpecialCharLead, static_cast<BYTE>(second)) - 0x8000u] = Other;
        }
        for (const KSSymbol& s : KSSymbolTable) {
            t.johab[s.johab - 0x8000u] = Other;
        }
        for (std::size_t k = 0; k < t.vendor.size(); ++k) {
            const FieldDecodeTable& decode = FieldDecode[k + 1];
            const auto recode = [](const auto& index, const auto& johabField, auto& out) {
                for (std::size_t field = 0; field < 32; ++field) {
                    const int i = index[field];
                    out[field] = i < 0 ? BYTE{0} : johabField[static_cast<std::size_t>(i)];
                }
            };
            recode(decode.initial, JohabInitialField, t.vendor[k].initial);
            recode(decode.vowel, JohabVowelField, t.vendor[k].vowel);
            recode(decode.final, JohabFinalField, t.vendor[k].final);
        }
        // The 7-bit code: what its reader takes for a pair is Bad, but for
        // the pairs 7-bit files are written with (the reader also takes
        // "{ ", "} " and the like).
        for (int h = 0x5F; h <= 0x7E; ++h) {
            for (int l = 0; l < 256; ++l) {
                if (StartsPair(Code7Bit, static_cast<BYTE>(h), static_cast<BYTE>(l))) {
                    t.sevenBit[static_cast<std::size_t>((h - 0x5F) * 256 + l)] = 1 + Bad;
                }
            }
        }
        const auto written = [&t](WORD johab) {
            const WORD pair = EncodeFromJohab(Code7Bit, johab);
            if (pair != 0 && DecodeToJohab(Code7Bit, pair) == johab) {
                t.sevenBit[static_cast<std::size_t>((HighByte(pair) - 0x5F) * 256 +
                                                    LowByte(pair))] =
                    static_cast<BYTE>(1 + (t.common.test(johab) ? Common : Other));
            }
        };
        std::for_each(SevenBitTable.begin(), SevenBitTable.end(), written);
        std::for_each(KSJamoTable.begin(), KSJamoTable.end(), written);
        return t;
    }();
    return tables;
}

bool IsSpace(BYTE b) {
    return b == ' ' || b == '\t' || b == '\n' || b == '\r' || b == 0x1A;
}

bool IsLineEnd(BYTE b) {
    return b == '\n' || b == '\r';
}

bool IsLetter(BYTE b) {
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

struct Tally {
    std::size_t common = 0;  // bytes of common syllables
    std::size_t other = 0;   // bytes of other characters of two or more bytes
    std::size_t bad = 0;     // bytes that are no character of the code
    std::size_t stray = 0;   // 7-bit: bytes of pairs inside a word of unpaired letters
    std::size_t symbols = 0; // KS, CP949: bytes of symbols and Hanja (among `other`)

    // Without a branch: text changes between kinds too often to guess.
    void Add(Kind kind, std::size_t bytes) {
        common += kind == Common ? bytes : 0;
        other += kind == Other || kind == Symbol ? bytes : 0;
        symbols += kind == Symbol ? bytes : 0;
        bad += kind == Bad ? bytes : 0;
    }
};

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

// In order of preference when two codes read a text equally well.
constexpr std::array<int, 9> kOrder = {CodeUtf8,     CodeSangyong, CodeKSWansung,
                                       CodeCP949,    CodeSamsung,  CodeGeumseong,
                                       CodeDokkaebi, CodeKSJ,      Code7Bit};
constexpr std::size_t Utf8 = 0;
constexpr std::size_t Sangyong = 1;
constexpr std::size_t KS = 2;
constexpr std::size_t CP949 = 3;
constexpr std::size_t FirstVendor = 4; // codes 2 to 5
constexpr std::size_t SevenBit = 8;

// What one pass over a text finds: each code's tally, and what the text is.
struct Scan {
    std::array<Tally, kOrder.size()> tallies{};
    std::size_t body = 0;    // bytes that are not white space
    std::size_t control = 0; // control bytes a text does not hold
    bool nul = false;
    bool ascii = true;
};

// A vendor code's pair as a Johab code; one with a part no jamo has when the
// vendor code has none for a field.
WORD VendorToJohab(const DetectTables::Recode& r, WORD pair) {
    return JohabFromFields(r.initial[static_cast<std::size_t>(InitialField(pair))],
                           r.vowel[static_cast<std::size_t>(VowelField(pair))],
                           r.final[static_cast<std::size_t>(FinalField(pair))]);
}

Kind KSCellKind(BYTE first, BYTE second, const DetectTables& t) {
    if (!IsKSByte(first) || !IsKSByte(second)) {
        return Bad;
    }
    return static_cast<Kind>(
        t.ksCell[static_cast<std::size_t>((first - 0xA1) * 94 + second - 0xA1)]);
}

// Every code at once, in one walk: each code has its own place in the text
// (where its next character begins) and is looked at when the walk reaches
// it. Codes 1 to 5 take the same bytes as pairs and share one place.
Scan ScanText(std::span<const BYTE> text) {
    const DetectTables& t = Tables();
    Scan scan;
    auto& tally = scan.tallies;
    SevenBitWords words;
    std::size_t johabAt = 0;
    std::size_t ksAt = 0;
    std::size_t cp949At = 0;
    std::size_t sevenAt = 0;
    std::size_t utf8At = 0;
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const BYTE b = text[i];
        // A text's end is a line end: no second byte.
        const BYTE next = i + 1 < size ? text[i + 1] : BYTE{'\n'};
        scan.body += IsSpace(b) ? 0 : 1;
        if (b < 0x20) {
            scan.nul = scan.nul || b == 0;
            const bool usual =
                b == '\t' || b == '\n' || b == '\r' || b == '\f' || b == 0x1A || b == 0x1B;
            scan.control += usual ? 0 : 1;
        }
        if (b < 0x80) {
            // One byte in every code but the 7-bit one.
            johabAt = std::max(johabAt, i + 1);
            ksAt = std::max(ksAt, i + 1);
            cp949At = std::max(cp949At, i + 1);
            utf8At = std::max(utf8At, i + 1);
            if (sevenAt == i) {
                const std::size_t entry =
                    b >= 0x5F && b <= 0x7E ? t.sevenBit[(b - 0x5F) * 256u + next] : 0;
                if (entry == 0) {
                    words.Byte(b, false, false, tally[SevenBit]);
                    sevenAt = i + 1;
                } else {
                    const auto kind = static_cast<Kind>(entry - 1);
                    if (kind == Bad) {
                        tally[SevenBit].bad += 2;
                    } else {
                        words.Byte(b, true, kind == Common, tally[SevenBit]);
                        words.Byte(next, true, kind == Common, tally[SevenBit]);
                    }
                    sevenAt = i + 2;
                }
            }
            continue;
        }
        scan.ascii = false;
        const WORD pair = JohabValue(b, next);
        const bool paired = !IsLineEnd(next);
        if (johabAt == i) {
            if (!paired) {
                tally[Sangyong].bad += 1;
                for (std::size_t k = 0; k < 4; ++k) {
                    tally[FirstVendor + k].bad += 1;
                }
            } else {
                tally[Sangyong].Add(static_cast<Kind>(t.johab[pair - 0x8000u]), 2);
                for (std::size_t k = 0; k < 4; ++k) {
                    const WORD johab = VendorToJohab(t.vendor[k], pair);
                    tally[FirstVendor + k].Add(static_cast<Kind>(t.johab[johab - 0x8000u]), 2);
                }
            }
            johabAt = i + (paired ? 2 : 1);
        }
        if (ksAt == i) {
            if (IsKSByte(next)) {
                tally[KS].Add(KSCellKind(b, next, t), 2);
                ksAt = i + 2;
            } else {
                tally[KS].bad += 1;
                ksAt = i + 1;
            }
        }
        if (cp949At == i) {
            if (IsCP949SecondByte(next)) {
                const Kind kind = IsKSByte(b) && IsKSByte(next)
                                      ? (pair == KSPairNotInCP949 ? Bad : KSCellKind(b, next, t))
                                  : IsCP949Extension(b, next) ? Other
                                                              : Bad;
                tally[CP949].Add(kind, 2);
                cp949At = i + 2;
            } else {
                tally[CP949].bad += 1;
                cp949At = i + 1;
            }
        }
        if (sevenAt == i) {
            // Johab bytes stand in 7-bit files for the syllables the code
            // lacks: allowed, but not what makes a text 7-bit.
            if (paired) {
                tally[SevenBit].Add(IsValidJohab(pair) ? Other : Bad, 2);
                sevenAt = i + 2;
            } else {
                tally[SevenBit].bad += 1;
                words.Byte(b, false, false, tally[SevenBit]);
                sevenAt = i + 1;
            }
        }
        if (utf8At == i && (b < 0xC0 || b >= 0xF8)) {
            tally[Utf8].bad += 1; // a continuation byte, or a byte UTF-8 never has
            utf8At = i + 1;
        } else if (utf8At == i) {
            std::size_t length = 1;
            const char32_t c = DecodeUtf8(text.data() + i, size - i, length);
            const WORD johab = JohabOfHangul(c);
            if (c == ReplacementChar && length < 3) {
                tally[Utf8].bad += length;
            } else if (johab != 0 && t.common.test(johab)) {
                tally[Utf8].common += length;
            } else {
                tally[Utf8].other += length;
            }
            utf8At = i + length;
        }
    }
    words.End(tally[SevenBit]);
    return scan;
}

double Score(const Tally& t, std::size_t body) {
    if (body == 0) {
        return 0;
    }
    return (static_cast<double>(t.common) - 2.0 * static_cast<double>(t.bad)) /
           static_cast<double>(body);
}

// The part of a text detection looks at: at most SampleBound bytes, ending at
// a line end where one is near. When the text's start is plain ASCII, the
// sample starts at the line of its first byte of 0x80 or more instead, so a
// long English head does not hide the Korean after it.
constexpr std::size_t SampleBound = 32 * 1024;

std::span<const BYTE> SampleOf(std::span<const BYTE> text) {
    if (text.size() <= SampleBound) {
        return text;
    }
    std::size_t start = 0;
    const auto high = std::find_if(text.begin(), text.end(), [](BYTE b) { return b >= 0x80; });
    const auto at = static_cast<std::size_t>(high - text.begin());
    if (high != text.end() && at >= SampleBound) {
        const auto lineStart = std::find(std::make_reverse_iterator(high), text.rend(), '\n');
        start = static_cast<std::size_t>(text.rend() - lineStart);
    }
    std::span<const BYTE> sample = text.subspan(start, std::min(SampleBound, text.size() - start));
    if (start + sample.size() < text.size()) {
        const auto lastEnd = std::find(sample.rbegin(), sample.rend(), '\n');
        if (lastEnd != sample.rend()) {
            sample = sample.first(static_cast<std::size_t>(sample.rend() - lastEnd));
        }
    }
    return sample;
}

// Whether the text, from a character's start, holds a pair CP949 reads
// that KS X 1001 has not.
bool WalkFindsCP949Extension(std::span<const BYTE> text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const BYTE b = text[i];
        const BYTE next = text[i + 1];
        if (b < 0x80 || !IsCP949SecondByte(next)) {
            continue;
        }
        if ((!IsKSByte(b) || !IsKSByte(next)) && IsCP949Extension(b, next)) {
            return true;
        }
        ++i; // the second byte
    }
    return false;
}

// The same for a whole text, sixteen bytes at a time: only where a byte no
// KS code has (0x81-0xA0, 0xFF) or a letter right after a byte of 0x80 or
// more stands is the line walked, from its start (no line end is a second
// byte, so a line begins a character). KS text seldom holds either.
bool HoldsCP949Extension(std::span<const BYTE> text) {
    using Lanes = signed char __attribute__((vector_size(16)));
    const BYTE* p = text.data();
    const std::size_t size = text.size();
    const auto lineStart = [&](std::size_t at) {
        while (at > 0 && p[at - 1] != '\n') {
            --at;
        }
        return at;
    };
    std::size_t i = 0;
    while (i + 17 <= size) {
        Lanes bytes;
        Lanes next;
        std::memcpy(&bytes, p + i, 16);
        std::memcpy(&next, p + i + 1, 16);
        const Lanes lower = next | 0x20;
        const Lanes noKS = ((bytes > -128) & (bytes < -95)) | (bytes == -1);
        const Lanes letterAfterHigh = (bytes < 0) & (lower > 0x60) & (lower < 0x7B);
        const Lanes flags = noKS | letterAfterHigh;
        std::array<std::uint64_t, 2> words{};
        std::memcpy(words.data(), &flags, sizeof words);
        if ((words[0] | words[1]) == 0) {
            i += 16;
            continue;
        }
        const std::size_t from = lineStart(i);
        const auto lf =
            std::find(text.begin() + static_cast<std::ptrdiff_t>(i + 17), text.end(), '\n');
        const auto to = static_cast<std::size_t>(lf - text.begin());
        if (WalkFindsCP949Extension(text.subspan(from, to - from))) {
            return true;
        }
        i = to;
    }
    const std::size_t from = lineStart(std::min(i, size));
    return WalkFindsCP949Extension(text.subspan(from));
}

} // namespace

Detection DetectCode(std::span<const BYTE> whole) {
    const std::span<const BYTE> text = SampleOf(whole);
    const Scan scan = ScanText(text);
    // Text holds no NUL and few other control bytes; binary data, UTF-16 and
    // UTF-32 hold many.
    if (scan.nul || scan.control * 100 > text.size()) {
        return {};
    }
    auto tallies = scan.tallies;
    // KS X 1001's symbols and Hanja count as its common syllables do where
    // KS (or CP949) reads every byte: a file of box drawing, numbered symbols
    // or Hanja with few syllables is KS text, which any other code would
    // garble. Where a byte is no KS character, as in random bytes, they do not.
    for (const std::size_t k : {KS, CP949}) {
        if (tallies[k].bad == 0) {
            tallies[k].common += tallies[k].symbols;
            tallies[k].other -= tallies[k].symbols;
        }
    }
    std::array<double, kOrder.size()> scores{};
    std::size_t best = 0;
    for (std::size_t k = 0; k < kOrder.size(); ++k) {
        scores[k] = Score(tallies[k], scan.body);
        if (scores[k] > scores[best]) {
            best = k;
        }
    }
    // Plain ASCII reads the same in every code but the 7-bit one. It is 7-bit
    // text only when it holds Korean words (two syllables at least) and they
    // outweigh the letter pairs that merely look like syllables; otherwise
    // any code reads it right, and it is named UTF-8.
    if (scan.ascii) {
        const Tally& seven = tallies[SevenBit];
        if (best == SevenBit && seven.common >= 4 && seven.common >= 2 * seven.stray) {
            return {Code7Bit, std::min(1.0, static_cast<double>(seven.common) / 8)}; // 4 syllables
        }
        const double looks = scan.body ? static_cast<double>(seven.common + seven.stray) /
                                             static_cast<double>(scan.body)
                                       : 0;
        return {CodeUtf8, std::clamp(1.0 - looks, 0.5, 1.0)};
    }
    if (scores[best] <= 0) {
        return {}; // no code reads it well
    }
    // KS text that goes on past the sample with syllables KS lacks is CP949:
    // read as KS, they would be lost.
    if (best == KS && text.size() < whole.size()) {
        const auto rest =
            whole.subspan(static_cast<std::size_t>(text.data() - whole.data()) + text.size());
        if (HoldsCP949Extension(rest)) {
            best = CP949;
        }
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
