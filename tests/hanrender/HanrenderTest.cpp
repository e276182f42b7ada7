// hanrender run as a program: what it draws.
#include <gtest/gtest.h>

#include "HanrenderFixture.h"

namespace {

using namespace hanrender_test;

TEST_F(HanrenderTest, DrawsHangulLatinAndSpecialCharacters) {
    // Line 0: 가a각; line 1: special 33, then a tab to column 8 and 힣;
    // line 2 empty (CR LF), line 3 without a final LF.
    WriteText("in.txt", Bytes(Johab("가a각\n")) + Bytes("\xD4\xA1\t") + Bytes(Johab("힣\r\n")) +
                            Bytes("\r\n") + Bytes("z"));
    // Twelve columns of 8 pixels give the width of 96, and four lines of 20 rows give the height
    // of 80. The unfinished last line, "z", counts as a line, and so does the empty one before it.
    ASSERT_EQ(Run({"--columns", "12", "in.txt", "-o", "out.png"}), 0) << err;
    EXPECT_TRUE(err.empty()) << err;
    Picture p;
    ASSERT_TRUE(ReadPng(Path("out.png"), p));
    EXPECT_EQ(p.width, 96);
    EXPECT_EQ(p.height, 80);

    // Parts reads back which font pieces the glyph was built from. The third number is 0 here
    // because 가 has no final consonant; 각 below has one, so its third number is not 0.
    EXPECT_EQ(testfont::ReadParts(p.Glyph(0, 0)), (testfont::Parts{1, 153, 0}));
    ExpectLatin(p, 0, 2, 'a');
    EXPECT_EQ(testfont::ReadParts(p.Glyph(0, 3)), (testfont::Parts{96, 195, 237}));
    // A syllable takes two cells and a letter one, so 가a각 fills cells 0 to 4 and the rest of the
    // 12 columns is background.
    for (int cell = 5; cell < 12; ++cell) {
        EXPECT_TRUE(p.CellIsWhite(0, cell)) << cell;
    }
    EXPECT_EQ(testfont::ReadSpecial(p.Glyph(1, 0)), 33);
    // The special character fills cells 0 and 1, so the tab starts at cell 2 and runs to 7. These
    // cells must hold the Latin font's space glyph, unlike cells past a line's end, which are
    // checked for plain white.
    for (int cell = 2; cell < 8; ++cell) {
        ExpectLatin(p, 1, cell, ' ');
    }
    EXPECT_EQ(testfont::ReadParts(p.Glyph(1, 8)), (testfont::Parts{114, 236, 290}));
    for (int cell = 0; cell < 12; ++cell) {
        EXPECT_TRUE(p.CellIsWhite(2, cell)) << cell;
    }
    ExpectLatin(p, 3, 0, 'z');
    // The 4 pixel rows under each strip stay white.
    for (int line = 0; line < 4; ++line) {
        for (int y = line * 20 + 16; y < line * 20 + 20; ++y) {
            for (int x = 0; x < p.width; ++x) {
                ASSERT_FALSE(p.Ink(x, y, false)) << x << "," << y;
            }
        }
    }
}

TEST_F(HanrenderTest, CutsLongLinesAtACharacterBoundary) {
    WriteText("in.txt", Bytes(Johab("abcd\nabc가def\nab가c가\n")));
    ASSERT_EQ(Run({"--columns", "4", "--lines", "2-3", "in.txt", "-o", "out.png"}), 0) << err;
    // Said once, with the first line cut, counted in the file.
    EXPECT_EQ(err, "hanrender: in.txt: 2 line(s) cut at 4 columns (the first is line 2)\n");
    Picture p;
    ASSERT_TRUE(ReadPng(Path("out.png"), p));
    EXPECT_EQ(p.width, 32);
    ExpectLatin(p, 0, 2, 'c');
    EXPECT_TRUE(p.CellIsWhite(0, 3)); // 가 would cross the edge: not drawn
    EXPECT_EQ(testfont::ReadParts(p.Glyph(1, 2)), (testfont::Parts{1, 153, 0}));
}

TEST_F(HanrenderTest, InverseIsWhiteOnBlackThroughout) {
    WriteText("in.txt", Bytes(Johab("가b\n\nc")));
    ASSERT_EQ(Run({"--columns", "6", "--inverse", "in.txt", "-o", "out.png"}), 0) << err;
    Picture p;
    ASSERT_TRUE(ReadPng(Path("out.png"), p));
    // The last argument tells the reader that ink is light on dark, so the same part numbers come
    // back as in a normal picture.
    EXPECT_EQ(testfont::ReadParts(p.Glyph(0, 0, true)), (testfont::Parts{1, 153, 0}));
    ExpectLatin(p, 0, 2, 'b', true);
    ExpectLatin(p, 2, 0, 'c', true);
    // No white row between the strips, no white past a line's end, none in
    // the empty line.
    constexpr int textCells[] = {3, 0, 1};
    // This must stop the test on failure: the loop below uses y / 20 as an index into the three
    // entries of textCells, and a taller picture would read past them.
    ASSERT_EQ(p.height, 60);
    for (int y = 0; y < p.height; ++y) {
        // Row 15 is the last of the first strip and rows 16 to 19 are the gap; row 20 starts the
        // next strip.
        const bool strip = y % 20 < 16;
        for (int x = 0; x < p.width; ++x) {
            if (strip && x < textCells[y / 20] * 8) {
                continue; // a glyph
            }
            // Here the flag stays false although the picture is inverse: a dark pixel then counts
            // as ink, so this demands black.
            ASSERT_TRUE(p.Ink(x, y, false)) << x << "," << y;
        }
    }
}

// X가각아Y in each code, bytes worked out from the field tables and the
// KS C 5601 and 7-bit tables (capitals: in the 7-bit code a small letter
// before '_' would begin a pair). Samsung and Dokkaebi differ in ㅇ; KSJ's 아
// begins with 0xD4 and must not draw as a special character.
struct CodeCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores, as GoogleTest requires.
    const char* name;
    // Kept as text because it goes straight onto the command line after --code.
    const char* code;
    // The line without its LF, which the test adds.
    std::vector<BYTE> text;
};

const CodeCase CodeCases[] = {
    {"johab", "1", {'X', 0x88, 0x61, 0x88, 0x62, 0xB4, 0x61, 'Y'}},
    {"samsung", "2", {'X', 0x84, 0x60, 0x84, 0x61, 0xB0, 0x60, 'Y'}},
    {"geumseong", "3", {'X', 0x84, 0x40, 0x84, 0x41, 0xDC, 0x40, 'Y'}},
    {"dokkaebi", "4", {'X', 0x84, 0x60, 0x84, 0x61, 0xDC, 0x60, 'Y'}},
    {"ksj", "5", {'X', 0xA8, 0x41, 0xA8, 0x42, 0xD4, 0x41, 'Y'}},
    {"ks", "6", {'X', 0xB0, 0xA1, 0xB0, 0xA2, 0xBE, 0xC6, 'Y'}},
    {"sevenbit", "7", {'X', 0x5F, 0x55, 0x5F, 0x56, 0x74, 0x5B, 'Y'}},
};

// HanrenderTest is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class EachCode : public HanrenderTest, public ::testing::WithParamInterface<CodeCase> {};

// Whatever the code, the picture must be the same: X in cell 0, the syllables at 1, 3 and 5, and Y
// in cell 7. Y in the last of the 8 columns also shows that no pair was taken for two single
// characters, which would have shifted it.
TEST_P(EachCode, ReadsTheFileInItsCode) {
    WriteText("in.txt", GetParam().text + Bytes("\n"));
    ASSERT_EQ(Run({"--code", GetParam().code, "--columns", "8", "in.txt", "-o", "out.png"}), 0)
        << err;
    Picture p;
    ASSERT_TRUE(ReadPng(Path("out.png"), p));
    ExpectLatin(p, 0, 0, 'X');
    EXPECT_EQ(testfont::ReadParts(p.Glyph(0, 1)), (testfont::Parts{1, 153, 0}));    // 가
    EXPECT_EQ(testfont::ReadParts(p.Glyph(0, 3)), (testfont::Parts{96, 195, 237})); // 각
    EXPECT_EQ(testfont::ReadParts(p.Glyph(0, 5)), (testfont::Parts{12, 174, 0}));   // 아
    ExpectLatin(p, 0, 7, 'Y');
}

INSTANTIATE_TEST_SUITE_P(Codes, EachCode, ::testing::ValuesIn(CodeCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(HanrenderTest, LongLinesInOtherCodesStayWhole) {
    // 149 bytes of KS text: one letter, then 74 syllables, so pairs stand
    // across every place the conversion works in pieces.
    std::vector<BYTE> ks = {'x'};
    for (int n = 0; n < 74; ++n) {
        // The single letter in front puts each pair at an odd offset, 1 + 2n, so a split at an
        // even offset would fall inside a pair.
        ks.insert(ks.end(), {0xB0, 0xA2}); // 각
    }
    WriteText("in.txt", ks + Bytes("\n"));
    // 150 columns is the widest picture allowed. The text needs 1 + 2 * 74 = 149 cells, so nothing
    // is cut and one cell is left over.
    ASSERT_EQ(Run({"--code", "euc-kr", "--columns", "150", "in.txt", "-o", "out.png"}), 0) << err;
    Picture p;
    ASSERT_TRUE(ReadPng(Path("out.png"), p));
    ExpectLatin(p, 0, 0, 'x');
    for (int n = 0; n < 74; ++n) {
        // Stops at the first wrong syllable, whose number shows how far the conversion got; the
        // last one, n = 73, starts at cell 147.
        ASSERT_EQ(testfont::ReadParts(p.Glyph(0, 1 + 2 * n)), (testfont::Parts{96, 195, 237}))
            << "syllable " << n;
    }
    EXPECT_TRUE(p.CellIsWhite(0, 149));
}

// A zero byte does not end the line: it is a blank, what follows it is
// drawn, and the warning says what it was, in any code.
TEST_F(HanrenderTest, AZeroByteIsABlankAndTheTextAfterItIsDrawn) {
    // The length is given by hand because a string_view made from the bare literal would end at
    // the zero byte.
    WriteText("in.txt", Bytes("b\n") + Bytes(std::string_view("a\0", 2)) + Bytes(Johab("가\n")));
    ASSERT_EQ(Run({"--columns", "4", "in.txt", "-o", "out.png"}), 0) << err;
    EXPECT_EQ(err, "hanrender: in.txt: 1 line(s) hold a zero byte, drawn as a blank (the first is "
                   "line 2)\n");
    Picture p;
    ASSERT_TRUE(ReadPng(Path("out.png"), p));
    ExpectLatin(p, 1, 0, 'a');
    ExpectLatin(p, 1, 1, ' ');
    EXPECT_EQ(testfont::ReadParts(p.Glyph(1, 2)), (testfont::Parts{1, 153, 0}));
    // The same with a conversion in between: x, the zero byte and the two bytes of 가 need 4 cells,
    // and the fifth byte is the LF.
    WriteText("ks.txt", Bytes(std::string_view("x\0\xB0\xA1\n", 5)));
    ASSERT_EQ(Run({"--code", "euc-kr", "--columns", "4", "ks.txt", "-o", "out.png"}), 0) << err;
    EXPECT_NE(err.find("1 line(s) hold a zero byte"), std::string::npos) << err;
    ASSERT_TRUE(ReadPng(Path("out.png"), p));
    EXPECT_EQ(testfont::ReadParts(p.Glyph(0, 2)), (testfont::Parts{1, 153, 0}));
}

TEST_F(HanrenderTest, FindsTheFontsByTheirBareNames) {
    // After the renames the fixture's old paths no longer exist, so the run depends on these
    // names, which are the ones ParseRenderOptions fills in when no font option is given.
    fs::rename(latin, Path("ENGLISH.FNT"));
    fs::rename(hangul, Path("HANGUL.FNT"));
    fs::rename(special, Path("SPECIAL.FNT"));
    WriteText("in.txt", Bytes(Johab("a가\n")));
    ASSERT_EQ(Run({"--columns", "3", "in.txt", "-o", "out.png"}, false), 0) << err;
    Picture p;
    ASSERT_TRUE(ReadPng(Path("out.png"), p));
    ExpectLatin(p, 0, 0, 'a');
    EXPECT_EQ(testfont::ReadParts(p.Glyph(0, 1)), (testfont::Parts{1, 153, 0}));
}

TEST_F(HanrenderTest, DashReadsStandardInput) {
    WriteText("in.txt", Bytes(Johab("가\nb")));
    // The last argument names the file fed to the program's standard input; "-" stands where the
    // input file would.
    ASSERT_EQ(Run({"--columns", "2", "-", "-o", "out.png"}, true, "in.txt"), 0) << err;
    Picture p;
    ASSERT_TRUE(ReadPng(Path("out.png"), p));
    EXPECT_EQ(p.height, 40);
    EXPECT_EQ(testfont::ReadParts(p.Glyph(0, 0)), (testfont::Parts{1, 153, 0}));
    ExpectLatin(p, 1, 0, 'b');
}

TEST_F(HanrenderTest, EmptyFileIsOneBlankRow) {
    WriteText("in.txt", {});
    ASSERT_EQ(Run({"--columns", "2", "in.txt", "-o", "out.png"}), 0) << err;
    Picture p;
    ASSERT_TRUE(ReadPng(Path("out.png"), p));
    EXPECT_EQ(p.width, 16);
    EXPECT_EQ(p.height, 20);
    // Each pixel must be full white, 255. The size checks above matter too, since all_of is also
    // true for no pixels at all.
    EXPECT_TRUE(std::all_of(p.pixels.begin(), p.pixels.end(), [](BYTE b) { return b == 255; }));
}

TEST_F(HanrenderTest, MissingFontGivesTheLoaderMessageAndNoPicture) {
    WriteText("in.txt", Bytes("a\n"));
    // The fixture has written its fonts by now, so removing one leaves the other two good and the
    // message must name this one.
    fs::remove(hangul);
    EXPECT_EQ(Run({"in.txt", "-o", "out.png"}), 1);
    EXPECT_NE(err.find(hangul), std::string::npos) << err;
    EXPECT_NE(err.find("Not Found!"), std::string::npos) << err;
    ExpectNoOutput();
}

TEST_F(HanrenderTest, ShortFontGivesReadingErrorAndKeepsAnOldPicture) {
    WriteText("in.txt", Bytes("a\n"));
    ASSERT_TRUE(testfont::WriteFontFile(special, testfont::SpecialFont(), 4095));
    // Stands for a picture from an earlier run. It must survive the failure, so the program may
    // not open or empty the output before the fonts have loaded.
    WriteText("out.png", Bytes("old"));
    EXPECT_EQ(Run({"in.txt", "-o", "out.png"}), 1);
    EXPECT_NE(err.find(special), std::string::npos) << err;
    EXPECT_NE(err.find("Reading Error!"), std::string::npos) << err;
    std::ifstream in(Path("out.png"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "old");
}

TEST_F(HanrenderTest, UnreadableTextFileIsNamed) {
    EXPECT_EQ(Run({"absent.txt", "-o", "out.png"}), 1);
    EXPECT_EQ(err, "hanrender: absent.txt: No such file or directory\n");
    ExpectNoOutput();
}

TEST_F(HanrenderTest, DrawsUtf8WhenToldTo) {
    // 가, a, and a character no Korean code has.
    WriteText("in.txt", Bytes("\xEA\xB0\x80"
                              "a\xF0\x9F\x98\x80"
                              "b\n"));
    ASSERT_EQ(Run({"--code", "utf-8", "--columns", "6", "in.txt", "-o", "out.png"}), 0) << err;
    // The character is counted once but takes two blank cells: 가 is in 0 and 1, a in 2, the blanks
    // in 3 and 4, which puts b in cell 5.
    EXPECT_EQ(err, "hanrender: in.txt: 1 character(s) without a Johab form, drawn as blanks\n");
    Picture p;
    ASSERT_TRUE(ReadPng(Path("out.png"), p));
    EXPECT_EQ(testfont::ReadParts(p.Glyph(0, 0)), (testfont::Parts{1, 153, 0}));
    ExpectLatin(p, 0, 2, 'a');
    ExpectLatin(p, 0, 5, 'b');
    // A byte that is no UTF-8 is told apart.
    WriteText("bad.txt", Bytes("a\xFF"
                               "b\n"));
    ASSERT_EQ(Run({"--code", "utf-8", "bad.txt", "-o", "out.png"}), 0) << err;
    EXPECT_EQ(err, "hanrender: bad.txt: 1 byte(s) that are no utf-8, drawn as blanks\n");
    // CP949: KS C 5601's 가 (B0 A1) and 똠 (8C 63), which only CP949 has.
    WriteText("uhc.txt", Bytes("\xB0\xA1\x8C\x63\n"));
    ASSERT_EQ(Run({"--code", "cp949", "--columns", "4", "uhc.txt", "-o", "out.png"}), 0) << err;
    ASSERT_TRUE(ReadPng(Path("out.png"), p));
    EXPECT_EQ(testfont::ReadParts(p.Glyph(0, 0)), (testfont::Parts{1, 153, 0}));
    // Checks just that something is drawn for the second syllable, not which parts it is made of.
    EXPECT_FALSE(p.CellIsWhite(0, 2));
}

TEST_F(HanrenderTest, WarnsOfUtf8ReadAsJohab) {
    WriteText("utf8.txt", Bytes("\xEC\x95\x88\xEB\x85\x95\xED\x95\x98\xEC\x84\xB8\xEC\x9A\x94 "
                                "\xEC\x84\xB8\xEC\x83\x81\n"));
    WriteText("ascii.txt", Bytes("plain text\n"));
    WriteText("johab.txt", Bytes(Johab("안녕하세요 세상\n")));
    // The warning does not change the exit status; the picture is still drawn.
    EXPECT_EQ(Run({"utf8.txt", "-o", "out.png"}), 0);
    EXPECT_EQ(err, "hanrender: utf8.txt: looks like UTF-8, drawn as Johab; --code utf-8 draws "
                   "its characters\n");
    // Naming Johab outright is taken as a decision, so the same file gives no warning. That is why
    // the options record whether a code was given, not just which.
    EXPECT_EQ(Run({"--code", "johab", "utf8.txt", "-o", "out.png"}), 0);
    EXPECT_EQ(err, "");
    // Plain ASCII is valid UTF-8 as well but draws alike in both codes, so it must stay silent.
    EXPECT_EQ(Run({"ascii.txt", "-o", "out.png"}), 0);
    EXPECT_EQ(err, "");
    EXPECT_EQ(Run({"johab.txt", "-o", "out.png"}), 0);
    EXPECT_EQ(err, "");
}

TEST_F(HanrenderTest, SaysWhereABareFontNameWasLookedFor) {
    WriteText("in.txt", Bytes("a\n"));
    EXPECT_EQ(Run({"--hangul", "NOSUCH.FNT", "in.txt", "-o", "out.png"}), 1);
    EXPECT_NE(err.find("hanrender: NOSUCH.FNT: Not Found!\n"), std::string::npos) << err;
    // The folder is compared in canonical form, since the temporary folder may be reached through
    // a symbolic link. The text stops at the last bracket because the place of the installed fonts
    // depends on the build.
    EXPECT_NE(err.find("hanrender: NOSUCH.FNT: looked for in the current folder (" +
                       fs::canonical(dir).string() + ") and in the installed fonts ("),
              std::string::npos)
        << err;
    ExpectNoOutput();
}

TEST_F(HanrenderTest, WarnsOfAFontFileOfTheWrongSize) {
    WriteText("in.txt", Bytes("a\n"));
    // The Hangul file given as the Latin one draws garbage, but draws.
    EXPECT_EQ(Run({"in.txt", "-o", "out.png", "--latin", hangul}), 0);
    EXPECT_EQ(err, "hanrender: " + hangul +
                       ": 11072 bytes, but a Latin font file has 4096 (the size of a Hangul font "
                       "file); its first 4096 bytes are used\n");
    EXPECT_TRUE(fs::exists(Path("out.png")));
}

TEST_F(HanrenderTest, TellsItsVersionAndItsExitStatuses) {
    EXPECT_EQ(Run({"--version"}, false, "", "version.txt"), 0);
    std::ifstream version(Path("version.txt"));
    std::string line;
    std::getline(version, line);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and leaves the version itself open.
    EXPECT_EQ(line.rfind("hanrender (dalmoe) ", 0), 0u) << line;
    EXPECT_EQ(Run({"--help"}, false, "", "help.txt"), 0);
    std::ifstream help(Path("help.txt"));
    // Braces keep this from being parsed as the declaration of a function.
    const std::string text{std::istreambuf_iterator<char>(help), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("Exit status: 0"), std::string::npos) << text;
    EXPECT_NE(text.find("--lines FROM-TO"), std::string::npos) << text;
}

TEST_F(HanrenderTest, UnwritablePictureLeavesNothingBehind) {
    WriteText("in.txt", Bytes("a\n"));
    EXPECT_EQ(Run({"in.txt", "-o", Path("no-such-folder/out.png")}), 1);
    EXPECT_NE(err.find("no-such-folder/out.png"), std::string::npos) << err;
    // /dev/full is a device, not a folder, so no file can be created below it.
    EXPECT_EQ(Run({"in.txt", "-o", "/dev/full/out.png"}), 1);
    ExpectNoOutput();
}

TEST_F(HanrenderTest, UsageErrorsExitWithTwo) {
    WriteText("in.txt", Bytes("a\n"));
    EXPECT_EQ(Run({"in.txt"}), 2);
    EXPECT_NE(err.find("usage"), std::string::npos) << err;
    // One more than the widest picture allowed. Bad usage gives status 2, while files that cannot
    // be read or written give 1.
    EXPECT_EQ(Run({"--columns", "151", "in.txt", "-o", "out.png"}), 2);
    EXPECT_EQ(Run({"--code", "9", "in.txt", "-o", "out.png"}), 2);
    ExpectNoOutput();
}

} // namespace
