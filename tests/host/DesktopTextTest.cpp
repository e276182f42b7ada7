#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "codes/JohabLiteral.h"
#include "host/qt/DesktopText.h"

using namespace qthost;

namespace {

std::vector<BYTE> Bytes(std::initializer_list<int> values) {
    std::vector<BYTE> out;
    for (const int v : values) {
        out.push_back(static_cast<BYTE>(v));
    }
    return out;
}

std::vector<BYTE> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

TEST(DesktopText, KoreanAndAsciiBothWays) {
    constexpr auto kText = Johab("가 닭, ㄱㅏ ㄳ abc");
    const std::string utf8 = "가 닭, ㄱㅏ ㄳ abc";
    EXPECT_EQ(JohabToUtf8(kText.bytes()), utf8);
    EXPECT_EQ(Utf8ToJohab(utf8), std::vector<BYTE>(kText.begin(), kText.end()));
    // The syllable 가 is 0x8861.
    EXPECT_EQ(Utf8ToJohab("가"), Bytes({0x88, 0x61}));
}

TEST(DesktopText, EveryModernSyllableRoundTrips) {
    for (char32_t c = 0xAC00; c <= 0xD7A3; ++c) {
        std::string utf8;
        utf8 += static_cast<char>(0xE0 | (c >> 12));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
        const std::vector<BYTE> johab = Utf8ToJohab(utf8);
        ASSERT_EQ(johab.size(), 2u) << std::hex << static_cast<unsigned>(c);
        ASSERT_GE(johab[0], 0x80);
        ASSERT_EQ(JohabToUtf8(johab), utf8) << std::hex << static_cast<unsigned>(c);
    }
}

TEST(DesktopText, CharactersWithoutAFormBecomeQuestionMarks) {
    // Letters and symbols with no Johab form, and malformed UTF-8.
    EXPECT_EQ(Utf8ToJohab("ก😀अ"), Bytes("???"));
    EXPECT_EQ(Utf8ToJohab("a\xFF"
                          "b"),
              Bytes("a?b"));
    // A surrogate is no character: question marks, and the text goes on.
    const std::vector<BYTE> surrogate = Utf8ToJohab("\xED\xA0\x80x");
    ASSERT_GE(surrogate.size(), 2u);
    EXPECT_EQ(surrogate.back(), 'x');
    EXPECT_TRUE(
        std::all_of(surrogate.begin(), surrogate.end() - 1, [](BYTE b) { return b == '?'; }));
    // A symbol KS C 5601 has comes through as Johab, not as "?".
    const std::vector<BYTE> symbol = Utf8ToJohab("※");
    ASSERT_EQ(symbol.size(), 2u);
    EXPECT_GE(symbol[0], 0x80);
    EXPECT_EQ(JohabToUtf8(symbol), "※");
    // Johab codes with no Unicode form, and a lead byte cut off at the end.
    EXPECT_EQ(JohabToUtf8(Bytes({0x80, 0x00, 'x'})), "\uFFFDx");
    EXPECT_EQ(JohabToUtf8(Bytes({'a', 0x88})), "a\uFFFD");
}

TEST(DesktopText, ClipboardLineEnds) {
    // The program's clipboard: CR LF lines, a zero, then 0x1A.
    constexpr auto kLine = Johab("가");
    std::vector<BYTE> clip = Bytes({'a', 'b', 0x0D, 0x0A});
    clip.insert(clip.end(), kLine.begin(), kLine.end());
    clip.insert(clip.end(), {0x0D, 0x0A, 0x00, 0x1A});
    EXPECT_EQ(ClipboardToDesktop(clip), "ab\n가\n");

    // Desktop text: every line end becomes CR LF, since the program skips
    // two bytes after each line; the result ends with a zero.
    std::vector<BYTE> expected = Bytes({'a', 0x0D, 0x0A, 'b', 0x0D, 0x0A, 'c', 0x0D, 0x0A});
    expected.insert(expected.end(), kLine.begin(), kLine.end());
    expected.push_back(0);
    EXPECT_EQ(DesktopToClipboard("a\nb\r\nc\r가"), expected);
    // A zero inside desktop text ends it.
    EXPECT_EQ(DesktopToClipboard(std::string_view("ab\0cd", 5)), Bytes({'a', 'b', 0}));
}

// Whatever bytes the desktop or the program hands over, the conversions stay
// inside them and give the program one zero-ended text of CR LF lines.
TEST(DesktopText, AnyBytesGiveWellFormedText) {
    std::mt19937 random(20261220);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(random() % 64, '\0');
        for (char& c : bytes) {
            // Mostly bytes that begin or continue characters, some line ends.
            const unsigned r = random() % 8;
            c = static_cast<char>(r == 0   ? '\n'
                                  : r == 1 ? '\r'
                                  : r < 5  ? 0x80 | random() % 0x80
                                           : random() % 0x100);
        }
        const std::vector<BYTE> clip = DesktopToClipboard(bytes);
        ASSERT_FALSE(clip.empty());
        EXPECT_EQ(clip.back(), 0);
        EXPECT_EQ(std::count(clip.begin(), clip.end(), BYTE{0}), 1);
        for (std::size_t i = 0; i < clip.size(); ++i) {
            if (clip[i] == '\n') {
                ASSERT_TRUE(i > 0 && clip[i - 1] == '\r') << round;
            }
            if (clip[i] == '\r') {
                ASSERT_TRUE(i + 1 < clip.size() && clip[i + 1] == '\n') << round;
            }
        }
        const std::vector<BYTE> raw(bytes.begin(), bytes.end());
        const std::string desktop = ClipboardToDesktop(raw);
        EXPECT_EQ(desktop.find('\0'), std::string::npos);
        (void)JohabToDisplay(bytes.c_str());
    }
}

TEST(DesktopText, DisplayOfCaptions) {
    constexpr auto kTitle = Johab("#1 - 편지.TXT");
    EXPECT_EQ(JohabToDisplay(kTitle.c_str()), QString::fromUtf8("#1 - 편지.TXT"));
    EXPECT_TRUE(JohabToDisplay(nullptr).isEmpty());
    EXPECT_EQ(JohabToDisplay("#2 - (Untitled)"), QStringLiteral("#2 - (Untitled)"));
    // A file name the desktop gave as UTF-8 shows as it is on disk.
    EXPECT_EQ(JohabToDisplay("#3 - /home/문서/편지.txt"),
              QString::fromUtf8("#3 - /home/문서/편지.txt"));
}

TEST(DesktopText, JohabHangulIsNotTakenForUtf8) {
    // Every modern syllable alone, and common words, stay Johab.
    int taken = 0;
    for (char32_t c = 0xAC00; c <= 0xD7A3; ++c) {
        std::string utf8;
        utf8 += static_cast<char>(0xE0 | (c >> 12));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
        const std::vector<BYTE> johab = Utf8ToJohab(utf8);
        taken += IsUtf8BeyondAscii({reinterpret_cast<const char*>(johab.data()), johab.size()});
    }
    // Only syllables whose first byte can begin UTF-8 and whose second byte
    // is a continuation byte: a small share, and never a whole word of them.
    EXPECT_LT(taken, 11172 / 5);
    constexpr auto kWords = Johab("저장할 화일의 한글코드는?");
    EXPECT_FALSE(IsUtf8BeyondAscii(kWords.view()));
    EXPECT_FALSE(IsUtf8BeyondAscii("plain ascii"));
    EXPECT_TRUE(IsUtf8BeyondAscii("가"));
    EXPECT_FALSE(IsUtf8BeyondAscii("\xC0\x80"));     // overlong
    EXPECT_FALSE(IsUtf8BeyondAscii("\xED\xA0\x80")); // surrogate
    EXPECT_FALSE(IsUtf8BeyondAscii("\xE5\xA4"));     // cut short
}

} // namespace

namespace {

TEST(DesktopText, PastedTextCountsWhatHasNoFormAndHoldsKSSymbols) {
    int unconverted = -1;
    // ☆ is held as the KS symbol (Johab 0xD969), as a file read in UTF-8
    // holds it; 😀 and é have no form.
    EXPECT_EQ(DesktopToClipboard("a😀é☆", &unconverted), Bytes({'a', '?', '?', 0xD9, 0x69, 0}));
    EXPECT_EQ(unconverted, 2);
    EXPECT_EQ(UnconvertedPasteText(0), "");
    EXPECT_NE(UnconvertedPasteText(1).find("1 character that has"), std::string::npos);
    EXPECT_NE(UnconvertedPasteText(2).find("2 characters that have"), std::string::npos);
}

} // namespace
