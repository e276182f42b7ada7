#include <gtest/gtest.h>

#include <array>
#include <iconv.h>
#include <string>
#include <vector>

#include "ConvertInPieces.h"
#include "IconvText.h"
#include "SampleText.h"
#include "codes/CodeConversion.h"
#include "codes/KSSyllableTable.h"
#include "codes/StreamConverter.h"
#include "codes/TextCode.h"

#include "JohabString.h"

namespace {

using pieces::Convert;
using pieces::Result;

TEST(StreamConverter, RoundTripsThroughEveryCode) {
    const std::string johab = sample::Johab() + sample::AllSevenBitJohab();
    for (int code = 1; code <= CodeUtf8; ++code) {
        SCOPED_TRACE(code);
        const Result there = Convert(johab, 1, code);
        ASSERT_FALSE(there.failed) << there.failure.line << ":" << there.failure.column;
        const Result back = Convert(there.text, code, 1);
        ASSERT_FALSE(back.failed) << back.failure.line << ":" << back.failure.column;
        EXPECT_EQ(back.text, johab);
        // And directly between the other codes.
        for (int other = 2; other <= CodeUtf8; ++other) {
            const Result across = Convert(there.text, code, other);
            ASSERT_FALSE(across.failed) << code << "->" << other;
            EXPECT_EQ(Convert(across.text, other, 1).text, johab) << code << "->" << other;
        }
    }
}

TEST(StreamConverter, AgreesWithTheEditorsCharacterConversion) {
    // Every KS syllable and jamo, between the KS code and the five field codes.
    std::string ks;
    for (int n = 0; n < KSSyllableCount; ++n) {
        ks += static_cast<char>(0xB0 + n / 94);
        ks += static_cast<char>(0xA1 + n % 94);
    }
    for (int to = 1; to <= 5; ++to) {
        const Result r = Convert(ks, 6, to);
        ASSERT_FALSE(r.failed);
        ASSERT_EQ(r.text.size(), ks.size());
        for (std::size_t i = 0; i < ks.size(); i += 2) {
            const WORD pair =
                static_cast<WORD>(static_cast<BYTE>(ks[i]) << 8 | static_cast<BYTE>(ks[i + 1]));
            const WORD expected = ConvertCode(6, static_cast<int16>(to), pair);
            ASSERT_EQ(static_cast<BYTE>(r.text[i]), expected >> 8) << i;
            ASSERT_EQ(static_cast<BYTE>(r.text[i + 1]), expected & 0xFF) << i;
        }
        EXPECT_EQ(Convert(r.text, to, 6).text, ks);
    }
}

using reference::Iconv;

// Every character of KS C 5601 that the C library knows, Hangul, symbols and
// Hanja, one row per line: the same bytes as iconv gives, both ways.
TEST(StreamConverter, AgreesWithTheCLibraryOnAllOfKS) {
    std::string ks;
    for (int h = 0xA1; h <= 0xFE; ++h) {
        for (int l = 0xA1; l <= 0xFE; ++l) {
            const std::string pair = {static_cast<char>(h), static_cast<char>(l)};
            if (!Iconv(pair, "JOHAB", "EUC-KR").empty()) {
                ks += pair;
            }
        }
        ks += "\n";
    }
    const std::string johab = Iconv(ks, "JOHAB", "EUC-KR");
    const std::string utf8 = Iconv(ks, "UTF-8", "EUC-KR");
    ASSERT_FALSE(johab.empty());
    EXPECT_EQ(Convert(ks, 6, 1).text, johab);
    EXPECT_EQ(Convert(johab, 1, 6).text, ks);
    EXPECT_EQ(Convert(ks, 6, CodeUtf8).text, utf8);
    EXPECT_EQ(Convert(utf8, CodeUtf8, 6).text, ks);
    EXPECT_EQ(Convert(johab, 1, CodeUtf8).text, utf8);
    EXPECT_EQ(Convert(utf8, CodeUtf8, 1).text, johab);
}

// Every pair the C library's CP949 defines (Hangul, symbols, Hanja and the
// 8822 added syllables), one row of first byte per line: the same characters
// as iconv gives, in UTF-8 and in Johab, both ways; and every pair it refuses
// is no character here either.
TEST(StreamConverter, AgreesWithTheCLibraryOnAllOfCP949) {
    iconv_t cp949cd = iconv_open("UTF-8", "CP949");
    iconv_t kscd = iconv_open("UTF-8", "EUC-KR");
    ASSERT_NE(cp949cd, reinterpret_cast<iconv_t>(-1));
    ASSERT_NE(kscd, reinterpret_cast<iconv_t>(-1));
    const auto accepts = [](iconv_t cd, std::string pair) {
        std::array<char, 16> out{};
        char* ip = pair.data();
        char* op = out.data();
        std::size_t il = pair.size();
        std::size_t ol = out.size();
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        return iconv(cd, &ip, &il, &op, &ol) != static_cast<std::size_t>(-1) && il == 0;
    };
    std::string cp949;
    std::string refused;
    int defined = 0;
    int ks = 0;
    for (int h = 0x81; h <= 0xFE; ++h) {
        for (int l = 0x41; l <= 0xFE; ++l) {
            const std::string pair = {static_cast<char>(h), static_cast<char>(l)};
            if (accepts(cp949cd, pair)) {
                cp949 += pair;
                ++defined;
            } else {
                refused += pair;
            }
            ks += h >= 0xA1 && l >= 0xA1 && accepts(kscd, pair) ? 1 : 0;
        }
        cp949 += "\n";
    }
    iconv_close(cp949cd);
    iconv_close(kscd);
    // KS C 5601 and the added syllables, less the postal mark 0xA2E8.
    EXPECT_EQ(defined, ks + 8822 - 1);
    const std::string utf8 = Iconv(cp949, "UTF-8", "CP949");
    ASSERT_FALSE(utf8.empty());
    EXPECT_EQ(Convert(cp949, CodeCP949, CodeUtf8).text, utf8);
    EXPECT_EQ(Convert(utf8, CodeUtf8, CodeCP949).text, cp949);
    const Result johab = Convert(cp949, CodeCP949, 1);
    ASSERT_FALSE(johab.failed) << johab.failure.line << ":" << johab.failure.column;
    EXPECT_EQ(johab.text, Iconv(cp949, "JOHAB", "CP949"));
    EXPECT_EQ(Convert(johab.text, 1, CodeCP949).text, cp949);
    // A refused pair fails where it stands, as no character.
    StreamConverter reader(CodeCP949, 1, false);
    for (std::size_t i = 0; i < refused.size(); i += 2) {
        const std::string text = "x" + refused.substr(i, 2);
        std::vector<BYTE> out;
        reader.Restart();
        reader.Convert(std::span(reinterpret_cast<const BYTE*>(text.data()), text.size()), true,
                       out);
        ASSERT_TRUE(reader.failed())
            << std::hex << (static_cast<BYTE>(text[1]) << 8 | static_cast<BYTE>(text[2]));
        EXPECT_TRUE(reader.failure().invalidInput);
        EXPECT_EQ(reader.failure().column, 2u);
    }
}

// KS C 5601 files are CP949 files: the KS text reads the same both ways.
TEST(StreamConverter, CP949ReadsKSAndWritesKSWherePossible) {
    const std::string johab = sample::Johab() + sample::AllSevenBitJohab();
    const std::string ks = Convert(johab, 1, 6).text;
    EXPECT_EQ(Convert(johab, 1, CodeCP949).text, ks);
    EXPECT_EQ(Convert(ks, CodeCP949, 1).text, johab);
    // 갂 and 힣 are not in KS C 5601: only CP949 has them.
    const std::string rare = S(Johab("갂힣"));
    EXPECT_TRUE(Convert(rare, 1, 6).failed);
    EXPECT_EQ(Convert(rare, 1, CodeCP949).text, "\x81\x41\xC6\x52");
}

// Lines are counted in long texts too (the fast paths take 16 and 64 bytes
// at a time), and past 4080 line ends in one piece.
TEST(StreamConverter, FailuresInLongTextsNameTheirLine) {
    const std::string line = "abc " + S(Johab("가나다")) + " xyz\n";
    std::string text;
    for (int i = 0; i < 5000; ++i) {
        text += i % 2 ? line : "\n";
    }
    text += "ok " + S(Johab("한")) + "\x88\x63"; // 갂: not in KS C 5601
    for (std::size_t piece : {std::size_t{0}, std::size_t{4096}, std::size_t{77}}) {
        const Result r = Convert(text, 1, 6, false, piece);
        ASSERT_TRUE(r.failed) << piece;
        EXPECT_EQ(r.failure.line, 5001u) << piece;
        EXPECT_EQ(r.failure.column, 6u) << piece;
        EXPECT_FALSE(r.failure.invalidInput);
        EXPECT_EQ(
            Convert(text.substr(0, text.size() - 2), 1, 6, false, piece).text,
            Convert(Convert(text.substr(0, text.size() - 2), 1, CodeUtf8).text, CodeUtf8, 6).text);
    }
}

// The fast paths (whole texts) and the careful one (small pieces) agree on
// anything, stray bytes and all.
TEST(StreamConverter, FastAndCarefulPathsAgreeOnRandomBytes) {
    std::string bytes;
    unsigned x = 2024;
    for (int i = 0; i < 20000; ++i) {
        x = x * 1103515245 + 12345;
        const unsigned r = x >> 16;
        bytes += static_cast<char>(r % 5 == 0 ? ' ' : r % 23 == 0 ? '\n' : 0x80 | (r >> 3 & 0x7F));
    }
    for (int from : {1, 2, 6, CodeCP949}) {
        for (int to : {1, 5, 6, 7, CodeUtf8, CodeCP949}) {
            const Result whole = Convert(bytes, from, to, true);
            const Result pieces = Convert(bytes, from, to, true, 7);
            EXPECT_EQ(whole.text, pieces.text) << from << "->" << to;
            EXPECT_EQ(whole.invalidBytes, pieces.invalidBytes) << from << "->" << to;
            EXPECT_EQ(whole.unconvertible, pieces.unconvertible) << from << "->" << to;
            const Result strict = Convert(bytes, from, to, false);
            const Result strictPieces = Convert(bytes, from, to, false, 7);
            EXPECT_EQ(strict.failure.line, strictPieces.failure.line) << from << "->" << to;
            EXPECT_EQ(strict.failure.column, strictPieces.failure.column) << from << "->" << to;
        }
    }
}

TEST(StreamConverter, PiecesGiveTheSameResultAsTheWhole) {
    const std::string johab = sample::Johab() + sample::AllSevenBitJohab();
    for (int to : {2, 6, 7, CodeUtf8}) {
        const std::string whole = Convert(johab, 1, to).text;
        for (std::size_t piece : {1u, 2u, 3u, 17u, 100u}) {
            EXPECT_EQ(Convert(johab, 1, to, false, piece).text, whole) << to << " by " << piece;
            EXPECT_EQ(Convert(whole, to, 1, false, piece).text, johab) << to << " by " << piece;
        }
    }
    // Conjoining jamo split across pieces.
    const std::string conjoining = "x\u1100\u1161\u11A8y\u115F\u1160\u11A8";
    for (std::size_t piece : {1u, 2u, 5u}) {
        EXPECT_EQ(Convert(conjoining, CodeUtf8, 1, false, piece).text,
                  Convert(conjoining, CodeUtf8, 1).text);
    }
    EXPECT_EQ(Convert(conjoining, CodeUtf8, 1).text, "x\x88\x62y\x84\x42");
}

TEST(StreamConverter, LinesOfAnyLengthAndTheirEndsStay) {
    std::string line;
    for (int i = 0; i < 5000; ++i) {
        line += std::string(Johab("한").view()) + "a";
    }
    const std::string text = line + "\r\n" + line + "\n\r" + line;
    const Result ks = Convert(text, 1, 6);
    ASSERT_FALSE(ks.failed);
    EXPECT_EQ(ks.text.size(), text.size());
    EXPECT_EQ(ks.text.substr(line.size(), 2), "\r\n");
    EXPECT_EQ(ks.text.substr(2 * line.size() + 2, 2), "\n\r");
    EXPECT_EQ(Convert(ks.text, 6, 1).text, text);
}

TEST(StreamConverter, NoEquivalentFailsWithLineAndColumn) {
    // 갸 is a KS syllable but not a 7-bit one; 0x8863 is in no KS table.
    const std::string text = "ab\ncd\nxyz" + std::string(Johab("가").view()) + "\x88\x63" + "\n";
    const Result ks = Convert(text, 1, 6);
    EXPECT_TRUE(ks.failed);
    EXPECT_EQ(ks.failure.line, 3u);
    EXPECT_EQ(ks.failure.column, 6u);
    EXPECT_FALSE(ks.failure.invalidInput);
    EXPECT_EQ(ks.text, "ab\ncd\nxyz\xB0\xA1"); // what came before is written
    // The same across pieces.
    const Result pieces = Convert(text, 1, 6, false, 3);
    EXPECT_EQ(pieces.failure.line, 3u);
    EXPECT_EQ(pieces.failure.column, 6u);

    const Result seven = Convert(std::string(Johab("갸").view()), 1, 7);
    EXPECT_TRUE(seven.failed);
    EXPECT_EQ(seven.failure.column, 1u);
}

TEST(StreamConverter, InvalidInputIsNamedSo) {
    const Result lone = Convert("ab\x88\ncd", 1, 6);
    EXPECT_TRUE(lone.failed);
    EXPECT_TRUE(lone.failure.invalidInput);
    EXPECT_EQ(lone.failure.column, 3u);
    const Result field = Convert("\x80\x41", 1, 2); // initial field 0 is no jamo
    EXPECT_TRUE(field.failed);
    EXPECT_TRUE(field.failure.invalidInput);
    const Result utf8 = Convert("ok \xFF", CodeUtf8, 1);
    EXPECT_TRUE(utf8.failed);
    EXPECT_TRUE(utf8.failure.invalidInput);
    EXPECT_EQ(utf8.failure.column, 4u);
}

TEST(StreamConverter, SubstitutionWritesWhatTheEditorWrites) {
    const std::string text = "a" + std::string(Johab("갸").view()) + "\xD4\xFE" + "\x88\x63" + "b";
    const Result ks = Convert(text, 1, 6, true);
    EXPECT_FALSE(ks.failed);
    EXPECT_EQ(ks.text, "a\xB0\xBC    b");
    EXPECT_EQ(ks.unconvertible, 1u);
    EXPECT_EQ(ks.invalidBytes, 2u); // a special code without a picture
    // Towards the 7-bit code a syllable it lacks stays in Johab.
    const Result seven = Convert(text, 1, 7, true);
    EXPECT_EQ(seven.text, "a\x88\xA1  \x88\x63"
                          "b");
    EXPECT_EQ(seven.unconvertible, 2u);
    // And that reads back.
    EXPECT_EQ(Convert(seven.text, 7, 1).text, "a" + std::string(Johab("갸").view()) +
                                                  "  \x88\x63"
                                                  "b");
    const Result lone = Convert("x\x88", 1, 6, true);
    EXPECT_EQ(lone.text, "x\x88");
    EXPECT_EQ(Convert("x\x88", 1, CodeUtf8, true).text, "x\xEF\xBF\xBD");
}

TEST(StreamConverter, SevenBitLettersAndPairs) {
    EXPECT_EQ(Convert("_U aB ab _\n", 7, CodeUtf8).text, "가 꾀 ab _\n");
    EXPECT_EQ(Convert("x_\r\n", 7, CodeUtf8).text, "있\r\n");
    // A pair the writer never produces is ASCII text, not a failure.
    for (const char* text : {"_\"", "\x7E\x69", "~ ", "} ", "{ ", "` ", "~\x01", "_\x7F"}) {
        const Result r = Convert(text, 7, 1);
        EXPECT_FALSE(r.failed) << text;
        EXPECT_EQ(r.text, text);
    }
}

TEST(StreamConverter, SymbolsAndHanjaBetweenJohabKSAndUnicode) {
    const std::string utf8 = "※ 漢字 「가」 ㆍ";
    const Result johab = Convert(utf8, CodeUtf8, 1);
    ASSERT_FALSE(johab.failed);
    const Result ks = Convert(johab.text, 1, 6);
    ASSERT_FALSE(ks.failed);
    EXPECT_EQ(Convert(ks.text, 6, CodeUtf8).text, utf8);
    // The field codes have no symbols.
    EXPECT_TRUE(Convert(johab.text, 1, 2).failed);
}

// Where ASCII written in the 7-bit code reads back as Hangul: at the place
// of its first byte in the source, and only where the reader really pairs it.
TEST(StreamConverter, TellsWhereAsciiWillReadBackAsHangulInSevenBit) {
    const struct {
        std::string johab;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> places;
    } cases[] = {
        {"Hello, world.\n", {}},
        {"aB", {{1, 1}}},
        {"ab _ x\n", {}},
        {"{{{ ", {{1, 1}}}, // the third is read after the pair as a letter
        {"{{{{", {{1, 1}, {1, 3}}},
        {"a" + S(Johab("가")), {{1, 1}}}, // a, then 가's "_U": "a_" pairs
        {S(Johab("가")) + "a", {}},
        {"x\nz_\r\n_\n", {{2, 1}}}, // a line end is never a second byte
        {"\x88\xA1_", {}},          // 갸 stays Johab and is read whole
        {"~ } ` _\"", {}},
    };
    for (const auto& c : cases) {
        for (std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
            StreamConverter converter(1, Code7Bit, true);
            std::vector<BYTE> out;
            std::vector<BYTE> held;
            std::vector<std::pair<std::uint64_t, std::uint64_t>> places;
            const std::size_t step = piece ? piece : c.johab.size();
            for (std::size_t at = 0; at < c.johab.size() || held.size();) {
                const std::size_t n = std::min(step, c.johab.size() - at);
                held.insert(held.end(), c.johab.begin() + static_cast<std::ptrdiff_t>(at),
                            c.johab.begin() + static_cast<std::ptrdiff_t>(at + n));
                at += n;
                const bool last = at == c.johab.size();
                const std::size_t used = converter.Convert(held, last, out);
                held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(used));
                for (const auto& l : converter.TakeLookalikes()) {
                    places.emplace_back(l.line, l.column);
                }
                if (last) {
                    break;
                }
            }
            EXPECT_EQ(places, c.places) << c.johab << " by " << piece;
            EXPECT_EQ(converter.lookalikeCount(), c.places.size());
        }
    }
}

// Written in the 7-bit code, ASCII between Korean reads back unchanged
// exactly when no lookalike was told.
TEST(StreamConverter, LookalikesAreExactlyWhatReadsBackWrong) {
    StreamConverter writer(1, Code7Bit, false);
    StreamConverter reader(Code7Bit, 1, false);
    const std::string around = S(Johab("한"));
    int told = 0;
    for (int first = 0x20; first < 0x7F; ++first) {
        for (int second = 0x20; second < 0x7F; ++second) {
            const std::string johab =
                around + static_cast<char>(first) + static_cast<char>(second) + around;
            std::vector<BYTE> seven;
            writer.Restart();
            writer.Convert(std::span(reinterpret_cast<const BYTE*>(johab.data()), johab.size()),
                           true, seven);
            std::vector<BYTE> back;
            reader.Restart();
            reader.Convert(seven, true, back);
            const bool same = std::string(back.begin(), back.end()) == johab;
            EXPECT_EQ(same, writer.lookalikeCount() == 0) << std::hex << first << " " << second;
            told += writer.lookalikeCount() > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(told, 1317);
}

} // namespace
