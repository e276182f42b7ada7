/*
 * Checks the steps that turn a text file into lines ready to draw, and the reading of the command
 * line, by calling the functions directly without starting the program. ReadDosLines splits the
 * file into raw lines, LineToJohab brings a line into Johab, ExpandTabs and CutAtColumns fit it to
 * the picture, and PrepareLine is tested as the combination. The file tests write real files
 * through a fixture with its own temporary folder; the others work on byte vectors.
 * ParseRenderOptions is checked for what it accepts, its defaults and what it refuses.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "RenderOptions.h"
#include "TextLines.h"
#include "codes/JohabLiteral.h"
#include "codes/TextCode.h"

#include "TempFolder.h"

namespace {

using Bytes = std::vector<BYTE>;

// A plain literal passed here ends at its first zero byte, so lines that hold one are written as
// lists of bytes instead.
Bytes B(std::string_view s) {
    return Bytes(s.begin(), s.end());
}
// Takes Johab literals, so that expected lines can be written in Hangul and compared as bytes.
template <std::size_t N>
Bytes B(const JohabText<N>& t) {
    return Bytes(t.begin(), t.end());
}

// Copies the view into a vector, because std::span has no == and GoogleTest compares and prints
// vectors.
Bytes ToBytes(std::span<const BYTE> s) {
    return Bytes(s.begin(), s.end());
}

class ReadDosLinesTest : public ::testing::Test {
protected:
    // Writes the content to the fixture's file, replacing what an earlier call left, and returns
    // the lines read back; keep is the number of bytes kept of a line. The lines are copied
    // because the list ends with this call. EXPECT_TRUE is used because the ASSERT macros need a
    // function returning void.
    std::vector<Bytes> Read(const std::string& content, std::size_t keep = 1000) {
        WriteBytes(path, content);
        LineList lines;
        std::string error;
        EXPECT_TRUE(ReadDosLines(path, keep, lines, error)) << error;
        std::vector<Bytes> out;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            out.push_back(ToBytes(lines[n]));
        }
        return out;
    }
    // Must stay declared before path, which is initialised from it.
    TempFolder folder{"hanrender-lines"};
    std::string path = folder.Path("lines.txt");
};

TEST_F(ReadDosLinesTest, FollowsDosTextRules) {
    // CR dropped anywhere, last line without LF kept, Ctrl-Z ends the file.
    EXPECT_EQ(Read("AB\r\n\x88\x61"), (std::vector<Bytes>{B("AB"), B("\x88\x61")}));
    // The CR is dropped in the middle of a line too and does not break it, so a CR b becomes ab.
    EXPECT_EQ(Read("a\rb\n\nc\n"), (std::vector<Bytes>{B("ab"), B(""), B("c")}));
    // What stands before the Ctrl-Z is kept as a last line without LF; the rest of the file, even
    // the LF after it, is ignored.
    EXPECT_EQ(Read("one\ntwo\x1Athree\n"), (std::vector<Bytes>{B("one"), B("two")}));
}

TEST_F(ReadDosLinesTest, EmptyFileIsOneEmptyLine) {
    EXPECT_EQ(Read(""), (std::vector<Bytes>{B("")}));
    // A Ctrl-Z at the very start leaves nothing, which must give the same single empty line as an
    // empty file.
    EXPECT_EQ(Read("\x1A"), (std::vector<Bytes>{B("")}));
}

TEST_F(ReadDosLinesTest, KeepsOnlyTheStartOfLongLines) {
    const std::string longLine(100000, 'x');
    // 82 bytes are kept and the other 99918 are skipped up to the LF; they must not turn into
    // further lines, so "short" comes second.
    EXPECT_EQ(Read(longLine + "\nshort\n", 82), (std::vector<Bytes>{Bytes(82, 'x'), B("short")}));
}

TEST_F(ReadDosLinesTest, MissingFileIsAnErrorNamingIt) {
    LineList lines;
    std::string error;
    EXPECT_FALSE(ReadDosLines(path + "-absent", 10, lines, error));
    EXPECT_NE(error.find(path + "-absent"), std::string::npos) << error;
}

TEST_F(ReadDosLinesTest, DirectoryIsAnErrorNamingIt) {
    LineList lines;
    std::string error;
    const std::string dir = folder.Root().string();
    // On Linux fopen can open a folder for reading and the failure comes with the first read, so
    // checking the open alone would make this an empty text.
    EXPECT_FALSE(ReadDosLines(dir, 10, lines, error));
    EXPECT_NE(error.find(dir), std::string::npos) << error;
}

TEST(ExpandTabs, StopsAtMultiplesOfEight) {
    // a is in column 0, so the tab fills columns 1 to 7 and b lands in column 8.
    EXPECT_EQ(ExpandTabs(B("a\tb"), 100), B("a       b"));
    EXPECT_EQ(ExpandTabs(B("abc\t"), 100), B("abc     "));
    EXPECT_EQ(ExpandTabs(B("\t\t"), 100), Bytes(16, ' '));
    // The limit also holds inside a tab: the second one would run from 8 to 16 but stops at 10.
    EXPECT_EQ(ExpandTabs(B("\t\t"), 10), Bytes(10, ' '));
    // A tab standing on a stop moves on to the next, so here it gives eight spaces, not none.
    EXPECT_EQ(ExpandTabs(B("abcdefgh\ti"), 100), B("abcdefgh        i"));
}

struct CutCase {
    const char* name;
    Bytes line;
    int columns;
    Bytes cut;
};

class CutAtColumnsTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutAtColumnsTest, CutsAtACharacterBoundary) {
    const CutCase& c = GetParam();
    EXPECT_EQ(ToBytes(CutAtColumns(c.line, c.columns)), c.cut);
}

// A two-byte character is kept whole or left out: abc가 needs 3 + 2 = 5 cells, so at 4 columns it
// is cut back to 3. The lone 0x88 has no second byte and counts as one cell, so 2 + 1 fits in 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutAtColumnsTest,
    ::testing::Values(CutCase{"fits", B("ab"), 5, B("ab")},
                      CutCase{"latin_cut", B("abcdef"), 4, B("abcd")},
                      CutCase{"syllable_fits_exactly", B(Johab("ab가")), 4, B(Johab("ab가"))},
                      CutCase{"syllable_across_edge", B(Johab("abc가")), 4, B("abc")},
                      CutCase{"lone_lead_at_end_takes_one_cell", B("ab\x88"), 3, B("ab\x88")},
                      CutCase{"special_across_edge", B("a\xD4\xA1"), 2, B("a")},
                      CutCase{"zero_columns", B("ab"), 0, B("")}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A zero byte is a blank; the text after it stays, converted or not.
TEST(LineToJohab, AZeroByteIsASpaceAndTheRestStays) {
    const Bytes line = {'a', 0x88, 0x61, 0, 'b'};
    // The second argument is the code's number: 1 is Johab already, so just the zero byte changes,
    // while 6 below also converts the pairs.
    EXPECT_EQ(LineToJohab(line, 1), (Bytes{'a', 0x88, 0x61, ' ', 'b'}));
    const Bytes ks = {0xB0, 0xA1, 0, 0xB0, 0xA1};
    EXPECT_EQ(LineToJohab(ks, 6), (Bytes{0x88, 0x61, ' ', 0x88, 0x61}));
    // Asked of the raw line, since after LineToJohab the zero byte is a space like others.
    EXPECT_TRUE(HoldsZeroByte(line));
    EXPECT_FALSE(HoldsZeroByte(Bytes{'a', 'b'}));
}

TEST(LineToJohab, ConvertsLinesLongerThanOneConversion) {
    // 가 in KS C 5601 is B0 A1; 300 of them with letters between.
    Bytes ks;
    Bytes johab;
    for (int n = 0; n < 300; ++n) {
        // Three bytes a round make 900 in all, with pairs starting at even and odd offsets in
        // turn.
        ks.insert(ks.end(), {0xB0, 0xA1, 'x'});
        johab.insert(johab.end(), {0x88, 0x61, 'x'});
    }
    EXPECT_EQ(LineToJohab(ks, 6), johab);
}

TEST(LineToJohab, SevenBitPairsAreNeverSplitBetweenConversions) {
    // 7C 21 is 측 in the 7-bit code; the letters before shift every pair
    // across the places where one conversion ends and the next begins.
    constexpr auto cheuk = Johab("측");
    for (int lead = 0; lead < 4; ++lead) {
        // The full stops are single characters in the 7-bit code and do not pair with what
        // follows. With one in front the pairs start at offsets 1, 3, 5 and so on, with two at 2,
        // 4, 6.
        Bytes seven(static_cast<std::size_t>(lead), '.');
        Bytes johab(static_cast<std::size_t>(lead), '.');
        for (int n = 0; n < 200; ++n) {
            seven.insert(seven.end(), {0x7C, 0x21});
            johab.insert(johab.end(), {cheuk[0], cheuk[1]});
        }
        EXPECT_EQ(LineToJohab(seven, 7), johab) << "lead " << lead;
    }
}

TEST(PrepareLine, ExpandsTabsThenCuts) {
    EXPECT_EQ(PrepareLine(B(Johab("a\t가b")), 1, 80), B(Johab("a       가b")));
    // After the tab, 가 needs columns 8 and 9 and does not fit in 9; with 10 below it just does.
    // Cutting before expanding would count the tab as one cell and let too much through.
    EXPECT_EQ(PrepareLine(B(Johab("a\t가b")), 1, 9), B("a       "));
    EXPECT_EQ(PrepareLine(B(Johab("a\t가b")), 1, 10), B(Johab("a       가")));
}

TEST(ParseRenderOptions, ReadsEveryOption) {
    std::string error;
    // Both ways of giving a value are used, as the next argument and after an equals sign.
    const auto options =
        ParseRenderOptions({"--latin", "L.FNT", "--hangul=H.FNT", "--special", "S.FNT", "--columns",
                            "40", "--inverse", "--code", "6", "in.txt", "-o", "out.png"},
                           error);
    // Must stop the test, because the optional is dereferenced below.
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->latinFont, "L.FNT");
    EXPECT_EQ(options->hangulFont, "H.FNT");
    EXPECT_EQ(options->specialFont, "S.FNT");
    EXPECT_EQ(options->columns, 40);
    EXPECT_TRUE(options->inverse);
    EXPECT_EQ(options->code, 6);
    EXPECT_EQ(options->input, "in.txt");
    EXPECT_EQ(options->output, "out.png");
}

TEST(ParseRenderOptions, DefaultsToTheInstalledFontsAndEightyColumns) {
    std::string error;
    const auto options = ParseRenderOptions({"in.txt", "-o", "out.png"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->latinFont, "ENGLISH.FNT");
    EXPECT_EQ(options->hangulFont, "HANGUL.FNT");
    EXPECT_EQ(options->specialFont, "SPECIAL.FNT");
    EXPECT_EQ(options->columns, 80);
    EXPECT_FALSE(options->inverse);
    EXPECT_EQ(options->code, 1);
}

TEST(ParseRenderOptions, TakesCodesByNumberOrName) {
    // Upper and lower case are taken alike, and a code may have several names: 6, euc-kr and KS
    // are the same one.
    constexpr std::pair<const char*, int> cases[] = {
        {"1", 1},   {"johab", 1}, {"Samsung", 2}, {"geumseong", 3}, {"dokkaebi", 4},
        {"ksj", 5}, {"6", 6},     {"euc-kr", 6},  {"KS", 6},        {"7bit", 7},
    };
    for (const auto& [name, code] : cases) {
        std::string error;
        const auto options = ParseRenderOptions({"--code", name, "in.txt", "-o", "out.png"}, error);
        ASSERT_TRUE(options) << name << ": " << error;
        EXPECT_EQ(options->code, code) << name;
    }
}

TEST(ParseRenderOptions, TakesUtf8) {
    std::string error;
    const auto options = ParseRenderOptions({"--code", "utf-8", "in.txt", "-o", "out.png"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->code, CodeUtf8);
    EXPECT_TRUE(options->codeGiven);
    // The default code is the same number as an explicit johab, so this flag alone tells the two
    // apart; the UTF-8 warning depends on it.
    EXPECT_FALSE(ParseRenderOptions({"in.txt", "-o", "out.png"}, error)->codeGiven);
}

TEST(ParseRenderOptions, TakesALineRange) {
    // Stands for "to the end of the file" when the range has no upper number.
    constexpr std::size_t End = std::numeric_limits<std::size_t>::max();
    const std::tuple<const char*, std::size_t, std::size_t> good[] = {
        {"2-5", 2, 5}, {"7", 7, 7}, {"3-", 3, End}, {"1-1", 1, 1}};
    for (const auto& [text, first, last] : good) {
        std::string error;
        const auto options = ParseRenderOptions({"--lines", text, "in.txt", "-o", "o.png"}, error);
        ASSERT_TRUE(options) << text << ": " << error;
        EXPECT_EQ(options->firstLine, first) << text;
        EXPECT_EQ(options->lastLine, last) << text;
    }
    // Lines count from 1, so 0 is refused, as are a range running backwards, a missing start and
    // anything that is not a number.
    for (const char* text : {"0-3", "5-2", "-3", "a-b", "2-x", "", "1--2", "0"}) {
        std::string error;
        EXPECT_FALSE(ParseRenderOptions({"--lines", text, "in.txt", "-o", "o.png"}, error)) << text;
    }
}

TEST(ParseRenderOptions, RefusesBadCommandLines) {
    // The column values 0 and 151 lie just outside the allowed range, and "12x" shows that the
    // whole value must be a number. An option with nothing after its equals sign is refused too,
    // not read as the default.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"in.txt"},
        {"-o", "out.png"},
        {"in.txt", "-o"},
        {"in.txt", "other.txt", "-o", "out.png"},
        {"in.txt", "-o", "out.png", "--columns", "0"},
        {"in.txt", "-o", "out.png", "--columns", "151"},
        {"in.txt", "-o", "out.png", "--columns", "12x"},
        {"in.txt", "-o", "out.png", "--code", "8"},
        {"in.txt", "-o", "out.png", "--code", "0"},
        {"in.txt", "-o", "out.png", "--code", "8"},
        {"in.txt", "-o", "out.png", "--code", "big5"},
        {"in.txt", "-o", "out.png", "--code="},
        {"in.txt", "-o", "out.png", "--columns="},
        {"in.txt", "-o", "out.png", "--bogus"},
        {"in.txt", "-o", "out.png", "--latin="},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(ParseRenderOptions(args, error)) << ::testing::PrintToString(args);
        // A refusal has to say why. The string is new for each command line, so a message from the
        // one before cannot pass for this one.
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
