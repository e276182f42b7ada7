// The eleven files: sizes, the same bytes from a second run, and what the Latin
// and special files must hold.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>

#include "ConsoleFont.h"
#include "FontCatalog.h"
#include "FontDir.h"
#include "SpecialFont.h"
#include "SymbolFont.h"

namespace {

// Checks the built font files on disk against a table of sizes, against a fresh build from the
// catalog, and against rules for the Latin glyph bitmaps. ReadFontFile gives the raw bytes for
// each check, and the Latin tests index them as 16 bytes a glyph, one per row. The files must be
// built before the tests run, since nothing here writes them. The tests share no state and can run
// in any order.
struct FileSize {
    const char* name;
    std::size_t size;
};

// The Latin size is 256 glyphs of 16 bytes, 4096; a Hangul file is 346 glyphs of 32 bytes, 11072.
constexpr std::array<FileSize, 11> Files = {{
    {"ENGLISH.FNT", 4096},
    {"ENGGODIC.FNT", 4096},
    {"ENG_1.FNT", 4096},
    {"ENG_2.FNT", 4096},
    {"HANGUL.FNT", 11072},
    {"HANHWP.FNT", 11072},
    {"HANGODIC.FNT", 11072},
    {"HANSAM.FNT", 11072},
    {"HAN_1.FNT", 11072},
    {"SPECIAL.FNT", 4096},
    {"HANJA.FNT", 192512},
}};

TEST(FontFiles, AllElevenAreBuiltWithTheirSizes) {
    for (const auto& f : Files) {
        // A file that can't be opened reads as empty, so it fails here with size 0 and its name.
        EXPECT_EQ(ReadFontFile(f.name).size(), f.size) << f.name;
    }
    EXPECT_TRUE(std::filesystem::exists(FontDir() / "FONTS"));
}

// Builds again inside the test and compares with the disk, so this fails on a build that varies
// from run to run and also on files left over from older code or catalog entries.
TEST(FontFiles, ASecondRunGivesTheSameBytes) {
    for (const auto& face : catalog::LatinFaces) {
        const auto again = BuildLatinFont(face);
        EXPECT_EQ(ReadFontFile(std::string(face.file)),
                  std::vector<BYTE>(again.begin(), again.end()))
            << face.file;
    }
    for (const auto& face : catalog::HangulFaces) {
        const auto again = BuildHangulFont(face);
        EXPECT_EQ(ReadFontFile(std::string(face.file)),
                  std::vector<BYTE>(again.begin(), again.end()))
            << face.file;
    }
    const auto special =
        BuildSpecialFont(catalog::SpecialSource, catalog::SpecialNumbers, catalog::SpecialFiller);
    EXPECT_EQ(ReadFontFile("SPECIAL.FNT"), std::vector<BYTE>(special.begin(), special.end()));
    EXPECT_EQ(ReadFontFile("HANJA.FNT"),
              BuildSymbolFont(catalog::SymbolSource, catalog::SymbolFiller));
}

// The font must hold at least 16 * (glyph + 1) bytes, as the index isn't checked.
int LatinInk(const std::vector<BYTE>& font, int glyph) {
    int n = 0;
    for (int row = 0; row < 16; ++row) {
        n += std::popcount(font[static_cast<std::size_t>(16 * glyph + row)]);
    }
    return n;
}

TEST(LatinFonts, EveryDrawnGlyphButSpaceHasInk) {
    for (const auto& face : catalog::LatinFaces) {
        const auto font = ReadFontFile(std::string(face.file));
        for (int k = 1; k < 128; ++k) {
            if (k == ' ') {
                EXPECT_EQ(LatinInk(font, k), 0) << face.file;
            } else {
                EXPECT_GT(LatinInk(font, k), 0) << face.file << " glyph " << k;
            }
        }
        EXPECT_EQ(LatinInk(font, 0), 0) << face.file;
    }
}

TEST(LatinFonts, GlyphSevenIsACentredBullet) {
    for (const auto& face : catalog::LatinFaces) {
        const auto font = ReadFontFile(std::string(face.file));
        // The limits start inside out, so the first inked pixel sets all four.
        int top = 16, bottom = -1, left = 8, right = -1;
        for (int row = 0; row < 16; ++row) {
            const BYTE bits = font[static_cast<std::size_t>(16 * 7 + row)];
            for (int x = 0; x < 8; ++x) {
                // The top bit is the leftmost pixel: x = 0 reads bit 7.
                if ((bits >> (7 - x)) & 1) {
                    top = std::min(top, row);
                    bottom = std::max(bottom, row);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        // A small solid dot in the middle of the cell.
        EXPECT_LE(bottom - top, 5) << face.file;
        EXPECT_LE(right - left, 5) << face.file;
        EXPECT_GE(top, 4) << face.file;
        EXPECT_LE(bottom, 12) << face.file;
        // A blank glyph leaves top 16 and bottom -1 and passes the four limits above; only this
        // count catches it.
        EXPECT_GE(LatinInk(font, 7), 4) << face.file;
    }
}

TEST(LatinFonts, LettersAreTheSourceFacesOwn) {
    for (const auto& face : catalog::LatinFaces) {
        const auto font = ReadFontFile(std::string(face.file));
        const ConsoleFont source(face.source);
        for (const char32_t c : {U'A', U'g', U'0', U'~'}) {
            const auto glyph = source.Glyph(c);
            // Stops the test before an absent glyph is dereferenced below.
            ASSERT_TRUE(glyph.has_value());
            EXPECT_TRUE(
                std::equal(glyph->begin(), glyph->end(), font.begin() + 16 * static_cast<long>(c)))
                << face.file;
        }
    }
}

TEST(LatinFonts, TheFourFacesDiffer) {
    for (std::size_t a = 0; a < catalog::LatinFaces.size(); ++a) {
        for (std::size_t b = a + 1; b < catalog::LatinFaces.size(); ++b) {
            const auto fa = ReadFontFile(std::string(catalog::LatinFaces[a].file));
            const auto fb = ReadFontFile(std::string(catalog::LatinFaces[b].file));
            int differing = 0;
            // This range is 58 glyphs, the six signs between Z and a included. One differing row
            // is enough to count a glyph, and at least 21 must differ.
            for (int k = 'A'; k <= 'z'; ++k) {
                differing +=
                    !std::equal(fa.begin() + 16 * k, fa.begin() + 16 * k + 16, fb.begin() + 16 * k);
            }
            EXPECT_GT(differing, 20)
                << catalog::LatinFaces[a].file << " " << catalog::LatinFaces[b].file;
        }
    }
}

} // namespace
