// Reading the source fonts, and stopping when one is missing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <fstream>

#include "ConsoleFont.h"
#include "FontCatalog.h"
#include "HangulFont.h"
#include "KsCode.h"
#include "Text.h"

namespace {

using testing::HasSubstr;

// The path does not exist, so building a SourceFont from this entry must throw; its second field
// is the package name the message has to carry.
constexpr FontSource Missing{"/nonexistent/fonts/UnBatang.ttf", "fonts-unfonts-core"};

TEST(SourceFonts, AMissingFileNamesItselfAndItsPackage) {
    try {
        // The constructor itself reads the file, so FAIL is reached only if no exception came.
        SourceFont font(Missing);
        FAIL() << "a missing font was read";
    } catch (const MissingSource& e) {
        EXPECT_THAT(e.what(), HasSubstr("/nonexistent/fonts/UnBatang.ttf"));
        EXPECT_THAT(e.what(), HasSubstr("fonts-unfonts-core"));
    }
}

TEST(SourceFonts, AMissingSourceStopsEveryBuilder) {
    // A copy is changed, so everything but the source stays as in the catalog, which other tests
    // also read.
    HangulFace face = catalog::HangulFaces[0];
    face.source = Missing;
    EXPECT_THROW(BuildHangulFont(face), MissingSource);
    LatinFace latin = catalog::LatinFaces[0];
    latin.source = {"/nonexistent/Uni2-VGA16.psf.gz", "console-setup-linux"};
    EXPECT_THROW(BuildLatinFont(latin), MissingSource);
}

TEST(SourceFonts, AFileThatIsNoConsoleFontIsRefused) {
    const std::string path = testing::TempDir() + "not-a-font.psf";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before ConsoleFont opens it.
    std::ofstream(path) << "this is no font";
    EXPECT_THROW(ConsoleFont({path, "none"}), std::runtime_error);
}

TEST(SourceFonts, KsTableListsTheSyllablesInCodeOrder) {
    const auto& ks = KsSyllables();
    ASSERT_EQ(ks.size(), 2350u);
    EXPECT_EQ(ks.front(), U'가');
    EXPECT_EQ(ks.back(), U'힝');
    EXPECT_TRUE(std::is_sorted(ks.begin(), ks.end()));
    EXPECT_EQ(KsCodeOf(U'가'), 0xB0A1);
    EXPECT_EQ(KsCodeOf(U'※'), 0xA1D8);
    // 똠 is a Unicode syllable without a KS code, so the lookup gives an empty optional and not
    // some code number.
    EXPECT_FALSE(KsCodeOf(U'똠').has_value());
}

TEST(SourceFonts, BitmapAndOutlineFacesGiveSyllableCells) {
    SourceFont bitmap(catalog::Gulim);
    SourceFont outline(catalog::HangulFaces[0].source);
    outline.CentreOn(KsSyllables());
    for (const SourceFont* f : {&bitmap, &outline}) {
        const auto cell = f->Glyph(U'한');
        ASSERT_TRUE(cell.has_value());
        EXPECT_GT(InkCount(*cell), 20);
    }
    EXPECT_FALSE(bitmap.Glyph(U'똠').has_value()); // not in KS C 5601
    EXPECT_TRUE(outline.Glyph(U'똠').has_value());
}

// True if each pixel inked in inner is inked in outer too. The mask leaves what only inner has:
// 0x6 against 0x4 leaves 0x2, so the answer is false; equal cells pass.
bool Within(const Cell& inner, const Cell& outer) {
    for (int y = 0; y < CellSize; ++y) {
        if ((inner[y] & ~outer[y]) != 0) {
            return false;
        }
    }
    return true;
}

// Counts the ink of the fullest row, gaps ignored: a row of 1011 counts 3. A blank cell gives 0.
int WidestRow(const Cell& cell) {
    int widest = 0;
    for (const auto row : cell) {
        widest = std::max(widest, std::popcount(row));
    }
    return widest;
}

TEST(SourceFonts, ARidgeCutKeepsAThinStrokeThatALightCutLoses) {
    const std::string_view batang = "/usr/share/fonts/truetype/unfonts-core/UnBatang.ttf";
    SourceFont light(catalog::Outline(batang, 200));
    SourceFont ridge(catalog::RidgeCut(batang, 200, 40));
    SourceFont heavy(catalog::Outline(batang, 40));
    // ㅡ's thin bar lies over two rows, neither of them dark enough for 200.
    EXPECT_LT(WidestRow(*light.Glyph(U'ㅡ')), 4);
    EXPECT_GE(WidestRow(*ridge.Glyph(U'ㅡ')), 10);
    // The ridge cut must lie between the two plain cuts, holding all of the light one's ink and
    // none beyond the heavy one's. The strict count below rules out a ridge cut that merely equals
    // the heavy cut.
    for (const char32_t c : std::u32string_view(U"ㅡ한글쇼")) {
        const Cell r = *ridge.Glyph(c);
        EXPECT_TRUE(Within(*light.Glyph(c), r)) << ToUtf8(std::u32string(1, c));
        EXPECT_TRUE(Within(r, *heavy.Glyph(c))) << ToUtf8(std::u32string(1, c));
        EXPECT_LT(InkCount(r), InkCount(*heavy.Glyph(c))) << ToUtf8(std::u32string(1, c));
    }
}

} // namespace
