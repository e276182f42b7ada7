// Johab to UTF-8 through the converter's fast loop, which looks up only the
// pairs of each 64 bytes and copies the text between them in pieces of
// sixteen, against a character-by-character reading of the same bytes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ConvertInPieces.h"
#include "IconvText.h"
#include "codes/HangulCode.h"
#include "codes/Johab.h"
#include "codes/JohabLiteral.h"
#include "codes/JohabPivot.h"
#include "codes/JohabUnicode.h"
#include "codes/KSSymbolTable.h"
#include "codes/StreamConverter.h"
#include "codes/TextCode.h"

#include "JohabString.h"

namespace {

using pieces::Result;

// Johab text to UTF-8 in pieces of `piece` bytes (0: whole).
Result ToUtf8(const std::string& text, bool substitute, bool readable, std::size_t piece = 0) {
    return pieces::Convert(text, CodeSangyong, CodeUtf8, substitute, piece, readable);
}

// Equal texts, or where the first difference stands (long texts are not
// printed whole).
testing::AssertionResult Same(const std::string& got, const std::string& expected) {
    if (got == expected) {
        return testing::AssertionSuccess();
    }
    std::size_t at = 0;
    while (at < got.size() && at < expected.size() && got[at] == expected[at]) {
        ++at;
    }
    return testing::AssertionFailure() << "sizes " << got.size() << " and " << expected.size()
                                       << ", first difference at byte " << at;
}

bool IsLineEnd(BYTE b) {
    return b == '\n' || b == '\r';
}

// What the text must become with substitution, one character at a time from
// the character functions: a byte below 0x80 as it is; a first byte before a
// line end or at the end alone, and a pair that is no character, U+FFFD; a
// character without a Unicode form two spaces.
std::string Reference(const std::string& text, bool readable) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<BYTE>(text[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        if (i + 1 == text.size() || IsLineEnd(static_cast<BYTE>(text[i + 1]))) {
            AppendUtf8(out, ReplacementChar);
            ++i;
            continue;
        }
        const WORD johab =
            DecodeToJohab(CodeSangyong, JohabValue(b, static_cast<BYTE>(text[i + 1])));
        i += 2;
        if (johab == 0) {
            AppendUtf8(out, ReplacementChar);
            continue;
        }
        std::array<char32_t, MaxUnicodePerJohab> cps{};
        const int n = readable ? JohabToReadableUnicode(johab, cps) : JohabToUnicode(johab, cps);
        if (n == 0) {
            out += "  ";
        }
        for (int k = 0; k < n; ++k) {
            AppendUtf8(out, cps[static_cast<std::size_t>(k)]);
        }
    }
    return out;
}

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint32_t Below(std::uint32_t n) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<std::uint32_t>(state_ >> 11) % n;
    }

private:
    std::uint64_t state_;
};

void PutPair(std::string& s, WORD code) {
    s += static_cast<char>(HighByte(code));
    s += static_cast<char>(LowByte(code));
}

// Korean-looking text with every kind of character in it: complete and
// incomplete syllables (fillers, lone jamo, an initial with a final and no
// vowel), symbols and Hanja, special characters, pairs that are no
// character, first bytes before a line end, and runs of one-byte text from
// none to longer than three copies of sixteen, so that blocks take both the
// one-copy loop and the other.
std::string MixedText(std::size_t size, std::uint64_t seed) {
    Random random(seed);
    std::vector<WORD> syllables;
    std::vector<WORD> incomplete;
    for (int i = 1; i <= InitialCount + 1; ++i) {
        for (int v = 2; v <= 29; ++v) {
            for (int f = 1; f <= 29; ++f) {
                const WORD code = JohabFromFields(i, v, f);
                if (!IsValidJohab(code)) {
                    continue;
                }
                const bool complete = i != InitialFill && v != VowelFill;
                (complete ? syllables : incomplete).push_back(code);
            }
        }
    }
    const char* const ascii = "the code 5601 OK, text; (a) [b] {c} ~!?\t";
    std::string s;
    while (s.size() < size) {
        const std::uint32_t kind = random.Below(100);
        if (kind < 55) {
            PutPair(s, syllables[random.Below(static_cast<std::uint32_t>(syllables.size()))]);
        } else if (kind < 62) {
            PutPair(s, incomplete[random.Below(static_cast<std::uint32_t>(incomplete.size()))]);
        } else if (kind < 66) {
            PutPair(s, KSSymbolTable[random.Below(KSSymbolCount)].johab);
        } else if (kind < 68) {
            PutPair(s, JohabValue(SpecialCharLead, static_cast<BYTE>(0x81 + random.Below(0x7D))));
        } else if (kind < 70) {
            // Any pair at all, most of them no character.
            PutPair(s, static_cast<WORD>(0x8000 + random.Below(0x8000)));
        } else if (kind < 71) {
            s += static_cast<char>(0x80 + random.Below(0x80)); // before a line end
            s += random.Below(2) ? "\n" : "\r\n";
        } else if (kind < 80) {
            s += ' ';
        } else if (kind < 84) {
            s += "\r\n";
        } else {
            // One-byte text: mostly short, sometimes past 16, 32 or 48 bytes.
            const std::uint32_t n = random.Below(8) == 0 ? random.Below(70) : random.Below(6);
            for (std::uint32_t k = 0; k < n; ++k) {
                s += ascii[random.Below(40)];
            }
        }
    }
    return s;
}

TEST(JohabToUtf8, FastLoopAgreesWithCharacterByCharacter) {
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        const std::string text = MixedText(300000, seed);
        for (const bool readable : {false, true}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " readable " << readable);
            const std::string expected = Reference(text, readable);
            const Result whole = ToUtf8(text, true, readable);
            ASSERT_FALSE(whole.failed);
            EXPECT_TRUE(Same(whole.text, expected));
            // Pieces of every kind of length cut pairs and blocks anywhere.
            for (const std::size_t piece : {1u, 2u, 7u, 63u, 64u, 65u, 81u, 82u, 97u, 4099u}) {
                EXPECT_TRUE(Same(ToUtf8(text, true, readable, piece).text, expected)) << piece;
            }
        }
    }
}

TEST(JohabToUtf8, TextRunsOfEveryLengthBetweenPairs) {
    // A pair, n bytes of text, a pair, ...: each n from 0 to 80, so that the
    // text between pairs reaches, equals and passes each multiple of 16, at
    // every place in a block.
    std::string text;
    for (int n = 0; n <= 80; ++n) {
        for (int repeat = 0; repeat < 5; ++repeat) {
            text += S(Johab("가"));
            for (int k = 0; k < n; ++k) {
                text += static_cast<char>('a' + (n + k) % 26);
            }
        }
    }
    const std::string expected = Reference(text, false);
    EXPECT_TRUE(Same(ToUtf8(text, false, false).text, expected));
    EXPECT_TRUE(Same(ToUtf8(text, false, false, 100).text, expected));
}

TEST(JohabToUtf8, InvalidBytesStopAtTheirPlaceInLongText) {
    // Korean text long enough for the fast loop, with one fault in it at
    // several places in a block and near the end: the run stops at the fault
    // (line and column of its first byte), and with substitution goes on.
    std::string korean;
    for (int k = 0; k < 100; ++k) {
        korean += S(Johab("대"));
        korean += k % 7 == 0 ? " " : "";
    }
    struct Case {
        const char* name;
        std::string fault;
        std::size_t replaced; // bytes that become U+FFFD
    };
    const Case cases[] = {
        {"pair that is no character", "\x80\x41", 2},
        {"Hangul code of an unused field", "\x84\x40", 2},
        {"first byte before LF", "\xB4\n", 1},
        {"first byte before CR", "\xB4\r", 1},
    };
    for (const Case& c : cases) {
        for (const std::size_t at : {0u, 1u, 63u, 64u, 65u, 130u, 201u}) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << at);
            std::string text = "line one\n" + korean;
            // Only where a character begins: after `at` bytes of the Korean line.
            std::size_t cut = 9;
            while (cut - 9 < at) {
                cut += static_cast<BYTE>(text[cut]) >= 0x80 ? 2 : 1;
            }
            text.insert(cut, c.fault);
            const Result strict = ToUtf8(text, false, false);
            ASSERT_TRUE(strict.failed);
            EXPECT_TRUE(strict.failure.invalidInput);
            EXPECT_EQ(strict.failure.line, 2u);
            EXPECT_EQ(strict.failure.column, cut - 9 + 1);
            EXPECT_EQ(strict.text, Reference(text.substr(0, cut), false));
            const Result substituted = ToUtf8(text, true, false);
            EXPECT_EQ(substituted.text, Reference(text, false));
            EXPECT_EQ(substituted.invalidBytes, c.replaced);
        }
    }
}

TEST(JohabToUtf8, AFirstByteLastInTheTextIsNoCharacter) {
    std::string text;
    for (int k = 0; k < 60; ++k) {
        text += S(Johab("가"));
    }
    text += '\xB4';
    const Result strict = ToUtf8(text, false, false);
    EXPECT_TRUE(strict.failed);
    EXPECT_EQ(strict.failure.column, 121u);
    EXPECT_EQ(ToUtf8(text, true, false).text, Reference(text, false));
    EXPECT_EQ(ToUtf8(text, true, false, 64).text, Reference(text, false));
}

// Fillers and incomplete syllables keep their round-trip form (conjoining
// jamo with fillers) unless asked for the readable one, in the fast loop too.
TEST(JohabToUtf8, IncompleteSyllablesInLongText) {
    std::string text;
    for (int k = 0; k < 40; ++k) {
        text += S(Johab("가"));
        PutPair(text, 0x8842); // ㄱ + final ㄱ, no vowel
        PutPair(text, FillSyllable);
        text += ' ';
    }
    const std::string roundTrip = ToUtf8(text, false, false).text;
    const std::string readable = ToUtf8(text, false, true).text;
    const std::string one = "가\u1100\u1160\u11A8\u115F\u1160 ";
    const std::string oneReadable = "가ㄱㄱ\u3164 "; // U+3164: the Hangul filler
    std::string expected;
    std::string expectedReadable;
    for (int k = 0; k < 40; ++k) {
        expected += one;
        expectedReadable += oneReadable;
    }
    EXPECT_EQ(roundTrip, expected);
    EXPECT_EQ(readable, expectedReadable);
}

using reference::Iconv;

// Every pair of the Hangul rows (first bytes 0x84 to 0xD3) and the symbol
// and Hanja rows that the C library's Johab reads: the same UTF-8 as it gives
// (the incomplete syllables it refuses are tested above), with text of
// varying length between the pairs so that they fall at every place of a block.
TEST(JohabToUtf8, AgreesWithTheCLibraryOnEveryPairItReads) {
    std::string text;
    int n = 0;
    for (unsigned first = 0x84; first <= 0xF9; ++first) {
        for (unsigned second = 0x31; second <= 0xFE; ++second) {
            const std::string pair = {static_cast<char>(first), static_cast<char>(second)};
            if (Iconv(pair, "UTF-8", "JOHAB").empty()) {
                continue;
            }
            text += pair;
            text.append(static_cast<std::size_t>(n++ % 23 % 6), '.');
            if (n % 40 == 0) {
                text += '\n';
            }
        }
    }
    ASSERT_GT(text.size(), 2u * 11172);
    const std::string expected = Iconv(text, "UTF-8", "JOHAB");
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(Same(ToUtf8(text, false, false).text, expected));
    EXPECT_TRUE(Same(ToUtf8(text, false, false, 333).text, expected));
}

} // namespace
