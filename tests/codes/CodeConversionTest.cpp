#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <iconv.h>
#include <set>
#include <string>
#include <vector>

#include "codes/CodeConversion.h"
#include "codes/FieldTables.h"
#include "codes/JohabLiteral.h"
#include "codes/KSJamoTable.h"
#include "codes/KSSyllableTable.h"
#include "codes/KSSymbolTable.h"
#include "codes/SevenBitTable.h"

#include "JohabString.h"

namespace {

struct CodeCase {
    int16 from;
    int16 to;
    WORD code;
    WORD expected;
    const char* what;
};

constexpr CodeCase kCodeCases[] = {
    {1, 6, 0x8861, 0xB0A1, "가 to KS"},
    {1, 7, 0x8861, 0x5F55, "가 to 7-bit _U"},
    {1, 7, 0x8B69, 0x6054, "글 to 7-bit"},
    {1, 6, 0xD065, 0xC7D1, "한 to KS"},
    {1, 7, 0xD065, 0x7D75, "한 to 7-bit"},
    {1, 6, 0x8841, 0xA4A1, "ㄱ to KS"},
    {1, 7, 0x8841, 0x5F21, "ㄱ to 7-bit"},
    {1, 7, 0x87A1, 0x5F54, "ㅣ to 7-bit"},
    {1, 6, 0x88A1, 0xB0BC, "갸 is in KS"},
    {1, 7, 0x88A1, 0x88A1, "갸 is not among the 1317: stays Johab"},
    {1, 6, 0xD3B7, 0xC8FE, "힝, the last KS syllable"},
    {6, 1, 0xC8FE, 0xD3B7, "힝 back"},
    {1, 6, 0xD4A1, 0xA9E7, "special character ⑴ to its KS symbol"},
    {1, 6, 0xD4F9, 0xA1D9, "special character ☆ to its KS symbol"},
    {1, 6, 0xD4FE, 0, "special code without a picture to KS"},
    {1, 6, 0xD969, 0xA1D9, "☆ to KS"},
    {1, 6, 0xF9FE, 0xFDFE, "the last Hanja to KS"},
    {1, 6, 0xD8A1, 0, "0xD8 holds no KS character"},
    {1, 2, 0xD4A1, 0, "special character to code 2"},
    {1, 7, 0xD4A1, 0, "special character to 7-bit"},
    {1, 6, 0x8863, 0, "a syllable KS lacks"},
    {6, 1, 0xA4D4, 0xDAD4, "KS filler, at its place in the symbol region"},
    {6, 1, 0xA1A1, 0xD931, "KS symbol row"},
    {6, 1, 0xA1D9, 0xD969, "☆"},
    {6, 1, 0xCAA1, 0xE031, "the first Hanja"},
    {6, 1, 0xA2E9, 0, "an empty cell"},
    {6, 1, 0xC9A1, 0, "the user-defined row"},
    {6, 2, 0xA1D9, 0, "a symbol has no form in code 2"},
    {6, 7, 0xA1D9, 0, "a symbol has no form in the 7-bit code"},
    {6, 6, 0xA1D9, 0xA1D9, "a symbol to KS"},
    {7, 1, 0x5F55, 0x8861, "_U"},
    {7, 1, 0x6142, 0x8E41, "aB is entry 137, 꾀"},
    {7, 1, 0x5F22, 0, "second byte 0x22 is never used"},
    {7, 1, 0x7E69, 0, "past the last entry of 0x7E"},
    {7, 1, 0x7E68, 0xD3B5, "the last entry, 힛"},
    {7, 1, 0x5F10, 0, "0x5F below the first jamo"},
    {7, 1, 0x5F20, 0, "0x5F just below the first jamo"},
    {7, 1, 0x7DC5, 0xD3B5, "0x7D reaching the last entry"},
    {7, 1, 0x7DC6, 0, "0x7D past the last entry"},
    {7, 1, 0x7DFF, 0, "0x7D far past the last entry"},
    {7, 6, 0x5F21, 0xA4A1, "7-bit jamo to KS"},
    {7, 7, 0x5F55, 0x5F55, "7-bit to itself"},
    {6, 7, 0xB0BC, 0x88A1, "KS 갸 to 7-bit: Johab bytes"},
    {2, 1, 0x8460, 0x8861, "code 2 가"},
    {2, 1, 0x8461, 0x8862, "code 2 각 (final 1 is ㄱ)"},
    {1, 3, 0x8861, 0x8440, "code 3 가: ㄱ 1, ㅏ 2, fill 0"},
    {1, 5, 0x8441, 0xA421, "blank cell in code 5: all three fills"},
    {8, 1, 0x8861, 0, "no such code"},
    {1, 0, 0x8861, 0, "no such code"},
};

TEST(ConvertCode, CasesOfTheCodeTables) {
    for (const auto& c : kCodeCases) {
        EXPECT_EQ(ConvertCode(c.from, c.to, c.code), c.expected)
            << c.what << std::hex << " code " << c.code;
    }
}

// Converts a string through ConvertLine; the destination is exactly 148 bytes.
std::string Line(const std::string& source, int16 from, int16 to) {
    std::array<BYTE, ConvertedLineSize> out;
    out.fill(0xEE);
    EXPECT_EQ(ConvertLine(reinterpret_cast<const BYTE*>(source.c_str()), out.data(), from, to), 1);
    const auto* end = static_cast<const BYTE*>(std::memchr(out.data(), 0, out.size()));
    EXPECT_NE(end, nullptr);
    return {reinterpret_cast<const char*>(out.data()),
            static_cast<std::size_t>(end ? end - out.data() : 0)};
}

TEST(ConvertLine, SameCodeWritesNothing) {
    std::array<BYTE, ConvertedLineSize> out;
    out.fill(0xEE);
    const BYTE text[] = {'a', 0x88, 0x61, 0};
    EXPECT_EQ(ConvertLine(text, out.data(), 6, 6), 0);
    EXPECT_EQ(out[0], 0xEE);
}

TEST(ConvertLine, CharactersWithoutEquivalentBecomeTwoSpaces) {
    EXPECT_EQ(Line("a" + S(Johab("가")) + "\xD4\xFE" + "b", 1, 6), "a\xB0\xA1  b");
    EXPECT_EQ(Line("\xA4\xFFx", 6, 1), "  x");
    EXPECT_EQ(Line("\x88\x63", 1, 6), "  ");
    // Towards the 7-bit code a syllable outside its set stays Johab.
    EXPECT_EQ(Line(S(Johab("갸가")), 1, 7), "\x88\xA1_U");
}

TEST(ConvertLine, KSSymbolsAndHanjaAreReadAndWritten) {
    // ◎ 優雅 ☆ and the filler of row 0xA4, between syllables.
    const std::string ks = "\xA1\xDD\xB0\xA1\xE9\xD0\xE4\xBA\xA1\xD9\xA4\xD4";
    const std::string johab = "\xD9\x6D" + S(Johab("가")) + "\xEF\xD0\xED\x4A\xD9\x69\xDA\xD4";
    EXPECT_EQ(Line(ks, 6, 1), johab);
    EXPECT_EQ(Line(johab, 1, 6), ks);
    // The special characters are written as the KS symbols they show.
    EXPECT_EQ(Line("\xD4\xF9\xD4\xB1", 1, 6), "\xA1\xD9\xA8\xE7");
}

// A first byte that begins no KS code is no character: a space, so that it
// does not pair with what follows; before the line's end it stays.
TEST(ConvertLine, KSBytesOfNoCodeAreCountedSpaces) {
    std::array<BYTE, ConvertedLineSize> out{};
    int unconverted = -1;
    const std::string line = "\x81\x41\xA1\x41\xA2\xF0\xB0\xA1\xC6";
    ConvertLine(reinterpret_cast<const BYTE*>(line.c_str()), out.data(), 6, 1, nullptr,
                &unconverted);
    EXPECT_EQ(reinterpret_cast<const char*>(out.data()), " A A  " + S(Johab("가")) + "\xC6");
    EXPECT_EQ(unconverted, 3);
}

TEST(ConvertLine, SevenBitReading) {
    EXPECT_EQ(Line("_U", 7, 1), S(Johab("가")));
    EXPECT_EQ(Line("aB", 7, 1), S(Johab("꾀")));
    EXPECT_EQ(Line("ab", 7, 1), "ab");
    EXPECT_EQ(Line("a _", 7, 1), "a _");
    EXPECT_EQ(Line("x_", 7, 1), S(Johab("있"))); // x then 0x5F is a pair
    EXPECT_EQ(Line("`T}u", 7, 1), S(Johab("글한")));
    EXPECT_EQ(Line(S(Johab("글한")), 1, 7), "`T}u");
}

// A pair the 7-bit writer never produces is ASCII text: its first byte is a
// character of its own and reading goes on with the second.
TEST(ConvertLine, SevenBitPairsOutsideTheRunsAreAscii) {
    const struct {
        const char* text;
        std::string read;
    } cases[] = {
        {"~ ", "~ "},
        {"} ", "} "},
        {"{ ", "{ "},
        {"` ", "` "},
        {"_ ", "_ "},
        {"~\x01", "~\x01"},
        {"_\"", "_\""}, // 0x22 is never a second byte
        {"`\"x", "`\"x"},
        {"~i", "~i"},           // past 0x7E's last entry, 0x68
        {"~h", S(Johab("힛"))}, // the last entry
        {"}\x7F", "}\x7F"},     // 0x7F is in no run
        {"{~", S(Johab("츠"))},
        {"a`", "a`"}, // 0x61-0x7A take 0x40-0x5F only
        {"a@", S(Johab("꽤"))},
        {"z_", S(Johab("즐"))},
        {"~ _U", "~ " + S(Johab("가"))},
        {"x~ ", "x~ "},
        {"~~ ", "~~ "},
        {"}~ ", S(Johab("햄")) + " "},
        {"_\x88\x61", "_\x88\x61"}, // Johab after an underscore stays Johab
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Line(c.text, 7, 1), c.read) << c.text;
    }
}

// Every text of two ASCII bytes reads as the writer would have written it: a
// pair read as a syllable is written back as the same pair, and a pair read
// as two letters stays two letters.
TEST(ConvertLine, EveryAsciiPairReadsBackAsWritten) {
    int syllables = 0;
    for (int first = 1; first < 0x80; ++first) {
        for (int second = 1; second < 0x80; ++second) {
            const std::string text = {static_cast<char>(first), static_cast<char>(second)};
            const std::string read = Line(text, 7, 1);
            ASSERT_EQ(read.size(), 2u);
            if (read != text) {
                ++syllables;
                EXPECT_EQ(Line(read, 1, 7), text) << std::hex << first << " " << second;
            }
        }
    }
    EXPECT_EQ(syllables, 1317 + 51);
}

TEST(ConvertLine, LeadByteBeforeTheEndIsCopied) {
    EXPECT_EQ(Line("ab\x88", 1, 2), "ab\x88");
    EXPECT_EQ(Line("ab\xB0", 6, 1), "ab\xB0");
}

TEST(ConvertLine, TakesCharactersBeginningBeforeByte146) {
    const std::string letters(200, 'x');
    EXPECT_EQ(Line(letters, 1, 6), std::string(146, 'x'));
    // A two-byte character beginning at byte 145 is still taken whole: 147 bytes.
    const std::string cut = std::string(145, 'x') + S(Johab("가")) + "yyyy";
    EXPECT_EQ(Line(cut, 1, 6), std::string(145, 'x') + "\xB0\xA1");
    // 73 syllables are 146 bytes; a 74th (bytes 146-147) is not taken.
    std::string syllables;
    for (int i = 0; i < 80; ++i) {
        syllables += S(Johab("한"));
    }
    const std::string out = Line(syllables, 1, 7);
    EXPECT_EQ(out.size(), 146u);
    EXPECT_EQ(out.substr(0, 4), "}u}u");
}

TEST(ConvertLine, OutputNeverExceeds147Bytes) {
    // Worst case for every code pair: two-byte characters from byte 0 to 145,
    // with the last one starting at 145 after 145 one-byte characters.
    for (int16 from = 1; from <= 7; ++from) {
        for (int16 to = 1; to <= 7; ++to) {
            if (from == to) {
                continue;
            }
            const std::string source = std::string(145, 'a') + "\xB0\xA1\xB0\xA1";
            EXPECT_LE(Line(source, from, to).size(), 147u) << from << "->" << to;
        }
    }
}

// Any byte pair at all, in any code: the result is 0 or a code of the target,
// and (under the sanitizers) no table is read outside its bounds.
TEST(ConvertCode, EveryPairGivesZeroOrACodeOfTheTarget) {
    for (int16 from = 1; from <= 7; ++from) {
        for (unsigned pair = 0; pair < 0x10000; ++pair) {
            const WORD code = static_cast<WORD>(pair);
            const WORD johab = ConvertCode(from, 1, code);
            // KS X 1001's symbols and Hanja stand in Johab's symbol region.
            ASSERT_TRUE(johab == 0 || IsValidJohab(johab) || FindKSSymbolByJohab(johab) != nullptr)
                << from << std::hex << " " << pair;
            const WORD ks = ConvertCode(from, 6, code);
            ASSERT_TRUE(ks == 0 || KSToJohab(ks) != 0) << from << std::hex << " " << pair;
            if (from == Code7Bit) {
                continue; // from = to never converts (ConvertLine writes nothing)
            }
            const WORD seven = ConvertCode(from, 7, code);
            // Towards the 7-bit code a syllable it lacks stays Johab.
            ASSERT_TRUE(seven == 0 ||
                        (seven >= 0x8000 ? IsValidJohab(seven) : SevenBitToJohab(seven) != seven))
                << from << std::hex << " " << pair;
        }
    }
}

// ---- Oracles ----

// glibc's own converter, one two-byte character at a time.
class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) {
            iconv_close(cd_);
        }
    }
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    WORD Convert(WORD code) {
        char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        char out[8];
        char* ip = in;
        char* op = out;
        std::size_t il = 2;
        std::size_t ol = sizeof out;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd_, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || op - out != 2) {
            return 0;
        }
        return static_cast<WORD>((static_cast<BYTE>(out[0]) << 8) | static_cast<BYTE>(out[1]));
    }

private:
    iconv_t cd_;
};

TEST(KSTables, AgreeWithTheCLibrary) {
    Iconv toKS("EUC-KR", "JOHAB");
    Iconv toJohab("JOHAB", "EUC-KR");
    ASSERT_TRUE(toKS.ok() && toJohab.ok());
    for (int n = 0; n < KSSyllableCount; ++n) {
        const WORD ks = static_cast<WORD>(((0xB0 + n / 94) << 8) | (0xA1 + n % 94));
        const WORD johab = KSSyllableTable[n];
        ASSERT_EQ(toJohab.Convert(ks), johab) << n;
        EXPECT_EQ(JohabToKS(johab), ks) << n;
        EXPECT_EQ(KSToJohab(ks), johab) << n;
        EXPECT_EQ(toKS.Convert(johab), ks) << n;
    }
    for (int j = 0; j < KSJamoCount; ++j) {
        const WORD ks = static_cast<WORD>(0xA4A1 + j);
        EXPECT_EQ(toJohab.Convert(ks), KSJamoTable[j]) << j;
        EXPECT_EQ(toKS.Convert(KSJamoTable[j]), ks) << j;
        EXPECT_EQ(JohabToKS(KSJamoTable[j]), ks) << j;
        EXPECT_EQ(KSToJohab(ks), KSJamoTable[j]) << j;
    }
}

// Every Johab code glibc maps into KS rows 0xA4 or 0xB0-0xC8 is in the tables.
TEST(KSTables, NoOtherJohabCodeHasAKSHangulEquivalent) {
    Iconv toKS("EUC-KR", "JOHAB");
    ASSERT_TRUE(toKS.ok());
    int found = 0;
    for (unsigned code = 0x8400; code < 0xD400; ++code) {
        const WORD ks = toKS.Convert(static_cast<WORD>(code));
        const bool hangul =
            ks != 0 && ((ks >> 8) == 0xA4 ? (ks & 0xFF) <= 0xD3 : (ks >> 8) >= 0xB0);
        if (hangul) {
            ++found;
        }
        ASSERT_EQ(JohabToKS(static_cast<WORD>(code)), hangul ? ks : 0) << std::hex << code;
    }
    EXPECT_EQ(found, KSSyllableCount + KSJamoCount);
}

TEST(SevenBit, EverySyllableAndJamoRoundTripsBelow0x80) {
    std::set<WORD> seen;
    auto check = [&](WORD johab) {
        const WORD seven = JohabTo7Bit(johab);
        EXPECT_LT(seven >> 8, 0x80);
        EXPECT_LT(seven & 0xFF, 0x80);
        EXPECT_NE(seven & 0xFF, 0x22);
        EXPECT_TRUE(BeginsTwoByteChar(Code7Bit, seven >> 8, seven & 0xFF)) << std::hex << seven;
        EXPECT_EQ(SevenBitToJohab(seven), johab) << std::hex << johab;
        EXPECT_TRUE(seen.insert(seven).second) << "two characters share " << std::hex << seven;
    };
    for (WORD johab : SevenBitTable) {
        check(johab);
    }
    for (WORD johab : KSJamoTable) {
        check(johab);
    }
    EXPECT_EQ(seen.size(), 1317u + 51u);
    // Every 7-bit syllable is a KS syllable.
    for (WORD johab : SevenBitTable) {
        EXPECT_GE(FindKSSyllable(johab), 0) << std::hex << johab;
    }
}

TEST(SevenBit, EntryNumbersOfTheRanges) {
    struct Entry {
        int n;
        WORD bytes;
    };
    constexpr Entry kEntries[] = {{0, 0x5F55},    {41, 0x5F7E},   {42, 0x6021},   {43, 0x6023},
                                  {134, 0x607E},  {135, 0x6140},  {166, 0x615F},  {167, 0x6240},
                                  {966, 0x7A5F},  {967, 0x7B21},  {968, 0x7B23},  {1059, 0x7B7E},
                                  {1060, 0x7C21}, {1245, 0x7D7E}, {1246, 0x7E21}, {1316, 0x7E68}};
    for (const auto& e : kEntries) {
        EXPECT_EQ(JohabTo7Bit(SevenBitTable[e.n]), e.bytes) << e.n;
    }
    EXPECT_EQ(JohabTo7Bit(KSJamoTable[1]), 0x5F23);
    EXPECT_EQ(JohabTo7Bit(KSJamoTable[50]), 0x5F54);
}

// Every valid code of code 1 (each part a jamo or fill) through each other
// field code and back.
TEST(FieldCodes, EveryCodeRoundTripsThroughEachOtherCode) {
    for (int16 to = 2; to <= 5; ++to) {
        int count = 0;
        for (int i = 0; i <= InitialCount; ++i) {
            for (int v = 0; v <= VowelCount; ++v) {
                for (int f = 0; f <= FinalCount; ++f) {
                    const WORD code = JohabFromIndices(i, v, f);
                    const WORD other = ConvertJohabFamily(1, to, code);
                    ASSERT_NE(other, 0);
                    ASSERT_EQ(ConvertJohabFamily(to, 1, other), code) << to << std::hex << code;
                    ASSERT_EQ(ConvertCode(1, to, code), other);
                    ++count;
                }
            }
        }
        EXPECT_EQ(count, 20 * 22 * 28);
    }
}

// Syllables worked out by hand from the field tables of each code: 가, 한
// (ㅎ ㅏ ㄴ) and 뷁 (ㅂ ㅞ ㄺ), whose parts sit where the codes differ most.
TEST(FieldCodes, SyllablesInEachCode) {
    struct Case {
        char32_t syllable;
        std::array<WORD, 5> codes; // HangulCode 1 to 5
    };
    constexpr Case kCases[] = {
        {U'가', {0x8861, 0x8460, 0x8440, 0x8460, 0xA841}},
        {U'한', {0xD065, 0xCC64, 0xF844, 0xF864, 0xF045}},
        {U'뷁', {0xA6CA, 0xA2C9, 0xCAAA, 0xA2C9, 0xC6CA}},
    };
    for (const auto& c : kCases) {
        const WORD code = JohabOfHangul(c.syllable);
        ASSERT_EQ(code, c.codes[0]) << std::hex << static_cast<unsigned>(c.syllable);
        for (int16 to = 2; to <= 5; ++to) {
            EXPECT_EQ(ConvertCode(1, to, code), c.codes[to - 1])
                << std::hex << static_cast<unsigned>(c.syllable) << " in " << to;
            EXPECT_EQ(ConvertCode(to, 1, c.codes[to - 1]), code)
                << std::hex << static_cast<unsigned>(c.syllable) << " from " << to;
            for (int16 other = 2; other <= 5; ++other) {
                EXPECT_EQ(ConvertCode(to, other, c.codes[to - 1]), c.codes[other - 1]);
            }
        }
    }
}

TEST(FieldCodes, UnusedFieldValuesHaveNoEquivalent) {
    for (int16 from = 1; from <= 5; ++from) {
        const auto& decode = FieldDecode[from - 1];
        int unusedInitials = 0;
        for (int value = 0; value < 32; ++value) {
            if (decode.initial[value] < 0) {
                ++unusedInitials;
                EXPECT_EQ(ConvertJohabFamily(from, 1,
                                             static_cast<WORD>(0x8000 | value << 10 |
                                                               FieldEncode[from - 1].vowel[1] << 5 |
                                                               FieldEncode[from - 1].final[0])),
                          0);
            }
        }
        EXPECT_EQ(unusedInitials, 32 - 20);
    }
}

} // namespace
