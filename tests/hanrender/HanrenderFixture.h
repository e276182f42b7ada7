#pragma once
// hanrender run as a program on files it reads and writes, with a font built
// here whose glyphs say which glyph they are: the scratch folder, the run and
// the picture read back.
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

#include "ShellQuoted.h"
#include "TempFolder.h"

namespace hanrender_test {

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

inline bool ReadPng(const std::string& path, Picture& picture) {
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
        latin = Path("latin.fnt");
        hangul = Path("hangul.fnt");
        special = Path("special.fnt");
        ASSERT_TRUE(testfont::WriteFontFile(latin, testfont::LatinFont(), 4096));
        ASSERT_TRUE(testfont::WriteFontFile(hangul, testfont::HangulFont(), 11072));
        ASSERT_TRUE(testfont::WriteFontFile(special, testfont::SpecialFont(), 4096));
    }
    std::string Path(const std::string& name) const { return folder.Path(name); }

    void WriteText(const std::string& name, const std::vector<BYTE>& bytes) const {
        folder.Write(name,
                     std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    // Runs hanrender in the scratch folder, standard input from the file
    // stdinName and standard output into stdoutName when given, after the
    // shell commands `before`; returns its exit status, its standard error
    // in err.
    int Run(const std::vector<std::string>& args, bool withFonts = true,
            const std::string& stdinName = "", const std::string& stdoutName = "",
            const std::string& before = "") {
        std::string command = "cd " + ShellQuoted(dir.string()) + " && { " + before + " " +
                              ShellQuoted(HANRENDER_PATH);
        if (withFonts) {
            command += " --latin " + ShellQuoted(latin) + " --hangul " + ShellQuoted(hangul) +
                       " --special " + ShellQuoted(special);
        }
        for (const auto& a : args) {
            command += " " + ShellQuoted(a);
        }
        if (!stdinName.empty()) {
            command += " < " + ShellQuoted(Path(stdinName));
        }
        if (!stdoutName.empty()) {
            command += " > " + ShellQuoted(Path(stdoutName));
        }
        command += " 2> " + ShellQuoted(Path("stderr.txt")) + "; }";
        const int status = std::system(command.c_str());
        err = ReadBytes(Path("stderr.txt"));
        fs::remove(Path("stderr.txt"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Nothing but the inputs is left in the folder: no picture (no name
    // with "out" in it), no temporary.
    void ExpectNoOutput() const {
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name.find("out") == std::string::npos) << name;
            EXPECT_TRUE(name.find(".hanrender-") == std::string::npos) << name;
        }
    }

    TempFolder folder{"hanrender"};
    const fs::path dir = folder.Root();
    std::string latin;
    std::string hangul;
    std::string special;
    std::string err;
};

inline std::vector<BYTE> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}
template <std::size_t N>
std::vector<BYTE> Bytes(const JohabText<N>& t) {
    return {t.begin(), t.end()};
}

inline std::vector<BYTE> operator+(std::vector<BYTE> a, const std::vector<BYTE>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline void ExpectLatin(const Picture& p, int line, int cell, int character, bool inverse = false) {
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(p.CellByte(line, cell, r, inverse), testfont::LatinRow(character, r))
            << "line " << line << " cell " << cell << " row " << r;
    }
}

} // namespace hanrender_test
