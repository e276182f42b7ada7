// hanrender run as a program on files it reads and writes, with a font built
// here whose glyphs say which glyph they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../glyphs/TestFont.h"
#include "codes/JohabLiteral.h"

namespace {

namespace fs = std::filesystem;

// A picture read back, one byte per pixel: 0 black, 255 white.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<BYTE> pixels;

    bool Ink(int x, int y, bool inverse) const {
        const BYTE p = pixels[static_cast<std::size_t>(y) * width + x];
        return inverse ? p == 255 : p == 0;
    }
    // One 8-pixel cell row of text line `line` as a byte, ink = 1.
    BYTE CellByte(int line, int cell, int row, bool inverse = false) const {
        BYTE b = 0;
        for (int bit = 0; bit < 8; ++bit) {
            b = static_cast<BYTE>((b << 1) |
                                  (Ink(cell * 8 + bit, line * 20 + row, inverse) ? 1 : 0));
        }
        return b;
    }
    std::array<BYTE, 32> Glyph(int line, int cell, bool inverse = false) const {
        std::array<BYTE, 32> g{};
        for (int r = 0; r < 16; ++r) {
            g[2 * r] = CellByte(line, cell, r, inverse);
            g[2 * r + 1] = CellByte(line, cell + 1, r, inverse);
        }
        return g;
    }
    bool CellIsWhite(int line, int cell) const {
        for (int r = 0; r < 20; ++r) {
            if (CellByte(line, cell, r) != 0) {
                return false;
            }
        }
        return true;
    }
};

bool ReadPng(const std::string& path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return false;
    }
    image.format = PNG_FORMAT_GRAY;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.assign(PNG_IMAGE_SIZE(image), 0);
    const bool ok = png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

class HanrenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("dalmoe-hanrender-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        latin = Path("latin.fnt");
        hangul = Path("hangul.fnt");
        special = Path("special.fnt");
        ASSERT_TRUE(testfont::WriteFontFile(latin, testfont::LatinFont(), 4096));
        ASSERT_TRUE(testfont::WriteFontFile(hangul, testfont::HangulFont(), 11072));
        ASSERT_TRUE(testfont::WriteFontFile(special, testfont::SpecialFont(), 4096));
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    void WriteText(const std::string& name, const std::vector<BYTE>& bytes) const {
        std::ofstream out(Path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    static std::string Quote(const std::string& s) {
        std::string q = "'";
        for (char c : s) {
            q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        return q + "'";
    }

    // Runs hanrender in the scratch folder, standard input from the file
    // stdinName when given; returns its exit status, its standard error in err.
    int Run(const std::vector<std::string>& args, bool withFonts = true,
            const std::string& stdinName = "") {
        std::string command = "cd " + Quote(dir.string()) + " && " + Quote(HANRENDER_PATH);
        if (withFonts) {
            command += " --latin " + Quote(latin) + " --hangul " + Quote(hangul) + " --special " +
                       Quote(special);
        }
        for (const auto& a : args) {
            command += " " + Quote(a);
        }
        if (!stdinName.empty()) {
            command += " < " + Quote(Path(stdinName));
        }
        command += " 2> " + Quote(Path("stderr.txt"));
        const int status = std::system(command.c_str());
        std::ifstream in(Path("stderr.txt"));
        err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        fs::remove(Path("stderr.txt"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Nothing but the inputs is left in the folder: no picture, no temporary.
    void ExpectNoOutput() const {
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name.find("out.png") == std::string::npos) << name;
        }
    }

    fs::path dir;
    std::string latin;
    std::string hangul;
    std::string special;
    std::string err;
};

std::vector<BYTE> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}
template <std::size_t N>
std::vector<BYTE> Bytes(const JohabText<N>& t) {
    return {t.begin(), t.end()};
}

std::vector<BYTE> operator+(std::vector<BYTE> a, const std::vector<BYTE>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void ExpectLatin(const Picture& p, int line, int cell, int character, bool inverse = false) {
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(p.CellByte(line, cell, r, inverse), testfont::LatinRow(character, r))
            << "line " << line << " cell " << cell << " row " << r;
    }
}

TEST_F(HanrenderTest, DrawsHangulLatinAndSpecialCharacters) {
    // Line 0: 가a각; line 1: special 33, then a tab to column 8 and 힣;
    // line 2 empty (CR LF), line 3 without a final LF.
    WriteText("in.txt", Bytes(Johab("가a각\n")) + Bytes("\xD4\xA1\t") + Bytes(Johab("힣\r\n")) +
                            Bytes("\r\n") + Bytes("z"));
    ASSERT_EQ(Run({"--columns", "12", "in.txt", "-o", "out.png"}), 0) << err;
    EXPECT_TRUE(err.empty()) << err;
    Picture p;
    ASSERT_TRUE(ReadPng(Path("out.png"), p));
    EXPECT_EQ(p.width, 96);
    EXPECT_EQ(p.height, 80);

    EXPECT_EQ(testfont::ReadParts(p.Glyph(0, 0)), (testfont::Parts{1, 153, 0}));
    ExpectLatin(p, 0, 2, 'a');
    EXPECT_EQ(testfont::ReadParts(p.Glyph(0, 3)), (testfont::Parts{96, 195, 237}));
    for (int cell = 5; cell < 12; ++cell) {
        EXPECT_TRUE(p.CellIsWhite(0, cell)) << cell;
    }
    EXPECT_EQ(testfont::ReadSpecial(p.Glyph(1, 0)), 33);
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
    WriteText("in.txt", Bytes(Johab("abc가def\nab가c가\n")));
    ASSERT_EQ(Run({"--columns", "4", "in.txt", "-o", "out.png"}), 0) << err;
    Picture p;
    ASSERT_TRUE(ReadPng(Path("out.png"), p));
    EXPECT_EQ(p.width, 32);
    ExpectLatin(p, 0, 2, 'c');
    EXPECT_TRUE(p.CellIsWhite(0, 3)); // 가 would cross the edge: not drawn
    EXPECT_EQ(testfont::ReadParts(p.Glyph(1, 2)), (testfont::Parts{1, 153, 0}));
}

TEST_F(HanrenderTest, InverseInvertsTheTextCellsOnly) {
    WriteText("in.txt", Bytes(Johab("가b\n")));
    ASSERT_EQ(Run({"--columns", "6", "--inverse", "in.txt", "-o", "out.png"}), 0) << err;
    Picture p;
    ASSERT_TRUE(ReadPng(Path("out.png"), p));
    EXPECT_EQ(testfont::ReadParts(p.Glyph(0, 0, true)), (testfont::Parts{1, 153, 0}));
    ExpectLatin(p, 0, 2, 'b', true);
    EXPECT_TRUE(p.CellIsWhite(0, 3));
    EXPECT_FALSE(p.Ink(0, 17, false));
}

// X가각아Y in each code, bytes worked out from the field tables and the
// KS C 5601 and 7-bit tables (capitals: in the 7-bit code a small letter
// before '_' would begin a pair). Samsung and Dokkaebi differ in ㅇ; KSJ's 아
// begins with 0xD4 and must not draw as a special character.
struct CodeCase {
    const char* name;
    const char* code;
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

class EachCode : public HanrenderTest, public ::testing::WithParamInterface<CodeCase> {};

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
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HanrenderTest, LongLinesInOtherCodesStayWhole) {
    // 149 bytes of KS text: one letter, then 74 syllables, so pairs stand
    // across every place the conversion works in pieces.
    std::vector<BYTE> ks = {'x'};
    for (int n = 0; n < 74; ++n) {
        ks.insert(ks.end(), {0xB0, 0xA2}); // 각
    }
    WriteText("in.txt", ks + Bytes("\n"));
    ASSERT_EQ(Run({"--code", "euc-kr", "--columns", "150", "in.txt", "-o", "out.png"}), 0) << err;
    Picture p;
    ASSERT_TRUE(ReadPng(Path("out.png"), p));
    ExpectLatin(p, 0, 0, 'x');
    for (int n = 0; n < 74; ++n) {
        ASSERT_EQ(testfont::ReadParts(p.Glyph(0, 1 + 2 * n)), (testfont::Parts{96, 195, 237}))
            << "syllable " << n;
    }
    EXPECT_TRUE(p.CellIsWhite(0, 149));
}

TEST_F(HanrenderTest, FindsTheFontsByTheirBareNames) {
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
    EXPECT_TRUE(std::all_of(p.pixels.begin(), p.pixels.end(), [](BYTE b) { return b == 255; }));
}

TEST_F(HanrenderTest, MissingFontGivesTheLoaderMessageAndNoPicture) {
    WriteText("in.txt", Bytes("a\n"));
    fs::remove(hangul);
    EXPECT_EQ(Run({"in.txt", "-o", "out.png"}), 1);
    EXPECT_NE(err.find(hangul), std::string::npos) << err;
    EXPECT_NE(err.find("Not Found!"), std::string::npos) << err;
    ExpectNoOutput();
}

TEST_F(HanrenderTest, ShortFontGivesReadingErrorAndKeepsAnOldPicture) {
    WriteText("in.txt", Bytes("a\n"));
    ASSERT_TRUE(testfont::WriteFontFile(special, testfont::SpecialFont(), 4095));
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
    EXPECT_NE(err.find("absent.txt"), std::string::npos) << err;
    ExpectNoOutput();
}

TEST_F(HanrenderTest, UnwritablePictureLeavesNothingBehind) {
    WriteText("in.txt", Bytes("a\n"));
    EXPECT_EQ(Run({"in.txt", "-o", Path("no-such-folder/out.png")}), 1);
    EXPECT_NE(err.find("no-such-folder/out.png"), std::string::npos) << err;
    EXPECT_EQ(Run({"in.txt", "-o", "/dev/full/out.png"}), 1);
    ExpectNoOutput();
}

TEST_F(HanrenderTest, UsageErrorsExitWithTwo) {
    WriteText("in.txt", Bytes("a\n"));
    EXPECT_EQ(Run({"in.txt"}), 2);
    EXPECT_NE(err.find("usage"), std::string::npos) << err;
    EXPECT_EQ(Run({"--columns", "151", "in.txt", "-o", "out.png"}), 2);
    EXPECT_EQ(Run({"--code", "9", "in.txt", "-o", "out.png"}), 2);
    ExpectNoOutput();
}

} // namespace
