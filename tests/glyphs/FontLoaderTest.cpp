#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <span>
#include <string>

#include "TestFont.h"
#include "glyphs/FontSet.h"
#include "platform/Files.h"
#include "platform/ModalService.h"
#include "platform/Window.h"

#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder and a scripted modal service for one test; the data
// directory points into the folder so bare names resolve there, never to
// installed fonts.
class FontLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "data");
        previousData = GetDataDirectory();
        SetDataDirectory((dir / "data").string());
        fontSet.latinGlyphs.fill(0x11);
        fontSet.hangulGlyphs.fill(0x22);
        fontSet.specialGlyphs.fill(0x44);
    }
    void TearDown() override { SetDataDirectory(previousData); }

    // The size is separate from N so that a test can cut a file short or make it longer than the
    // data. The name may contain a subfolder that already exists, such as "data/". A failed write
    // is recorded as a test failure, but the path is returned all the same.
    template <std::size_t N>
    std::string Write(const std::string& name, const std::array<BYTE, N>& data, std::size_t size) {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(testfont::WriteFontFile(path, data, size));
        return path;
    }

    // Expects exactly one box and one beep, so a second report from a later loader fails too. The
    // ASSERT lines protect the [0] accesses but leave only this helper; the calling test goes on.
    // The owner is compared with the focus at the time of this call, so the focus must not change
    // between the load and the check.
    void ExpectOneBox(const std::string& text, const char* caption, UINT icon) {
        ASSERT_EQ(modal.messageBoxes.size(), 1u);
        EXPECT_EQ(modal.messageBoxes[0].text, text);
        EXPECT_EQ(modal.messageBoxes[0].caption, caption);
        EXPECT_TRUE(modal.messageBoxes[0].captionGiven);
        EXPECT_EQ(modal.messageBoxes[0].style, icon);
        EXPECT_EQ(modal.messageBoxes[0].owner, GetFocus());
        ASSERT_EQ(modal.beeps.size(), 1u);
        EXPECT_EQ(modal.beeps[0], 0u);
    }

    TempFolder folder{"glyphs"};
    const fs::path dir = folder.Root();
    std::string previousData;
    ScriptedModalService modal;
    ScopedModalService scoped{modal};
    TFontSet fontSet;
};

// One loader with the area it fills and the size it reads.
struct LoaderCase {
    const char* name;
    int (*load)(TFontSet&, const char*);
    // A function instead of a span, because the table is static while each test has its own font
    // set.
    std::span<BYTE> (*area)(TFontSet&);
    std::size_t size;
};

// The sizes are glyph count times bytes per glyph: 256 * 16 = 4096 for Latin, 346 * 32 = 11072 for
// Hangul, 128 * 32 = 4096 for special. Being literals, they also catch a changed size constant.
const LoaderCase LoaderCases[] = {
    {"Latin", LoadLatinFont, [](TFontSet& f) { return std::span<BYTE>(f.latinGlyphs); }, 4096},
    {"Hangul", LoadHangulFont, [](TFontSet& f) { return std::span<BYTE>(f.hangulGlyphs); }, 11072},
    {"Special", LoadSpecialFont, [](TFontSet& f) { return std::span<BYTE>(f.specialGlyphs); },
     4096},
};

class EachLoader : public FontLoaderTest, public ::testing::WithParamInterface<LoaderCase> {
protected:
    // File content: byte n is n * 7 + 3, so a shifted or partial copy shows.
    static std::array<BYTE, 12000> Content() {
        // 12000 is more than the longest file written from it, 11072 + 1 bytes, so the padding of
        // WriteFontFile is not reached.
        std::array<BYTE, 12000> data{};
        for (std::size_t n = 0; n < data.size(); ++n) {
            data[n] = static_cast<BYTE>(n * 7 + 3);
        }
        return data;
    }
    // A view of the live font set, not a copy: a test that compares before and after must save the
    // bytes before it loads.
    std::span<BYTE> Area() { return GetParam().area(fontSet); }
};

TEST_P(EachLoader, ExactFileLoadsSilently) {
    const auto data = Content();
    const std::string path = Write("font.fnt", data, GetParam().size);
    EXPECT_EQ(GetParam().load(fontSet, path.c_str()), 1);
    EXPECT_TRUE(std::equal(Area().begin(), Area().end(), data.begin()));
    EXPECT_TRUE(modal.messageBoxes.empty());
    EXPECT_TRUE(modal.beeps.empty());
}

TEST_P(EachLoader, LongerFileLoadsItsFirstBytes) {
    const auto data = Content();
    // One byte too many is enough to show that the loader doesn't insist on an exact file length.
    const std::string path = Write("font.fnt", data, GetParam().size + 1);
    EXPECT_EQ(GetParam().load(fontSet, path.c_str()), 1);
    EXPECT_TRUE(std::equal(Area().begin(), Area().end(), data.begin()));
    EXPECT_TRUE(modal.messageBoxes.empty());
}

TEST_P(EachLoader, MissingFileShowsNotFoundAndKeepsTheFont) {
    const std::string path = (dir / "absent.fnt").string();
    const std::vector<BYTE> before(Area().begin(), Area().end());
    EXPECT_EQ(GetParam().load(fontSet, path.c_str()), 0);
    ExpectOneBox(path, "Not Found!", MB_ICONHAND);
    EXPECT_TRUE(std::equal(Area().begin(), Area().end(), before.begin()));
}

TEST_P(EachLoader, ShortFileShowsReadingErrorAndKeepsWhatArrived) {
    const auto data = Content();
    // One byte short is the tightest case. The read goes straight into the area, so for Latin 4095
    // new bytes arrive and only the last one keeps its 0x11.
    const std::size_t size = GetParam().size - 1;
    const std::string path = Write("short.fnt", data, size);
    const BYTE last = Area().back();
    EXPECT_EQ(GetParam().load(fontSet, path.c_str()), 0);
    ExpectOneBox(path, "Reading Error!", MB_ICONEXCLAMATION);
    EXPECT_TRUE(std::equal(Area().begin(), Area().begin() + size, data.begin()));
    EXPECT_EQ(Area().back(), last);
}

// An empty file can be opened, so it counts as a reading error and not as a missing file, though
// the font stays whole in both cases.
TEST_P(EachLoader, EmptyFileShowsReadingErrorAndKeepsTheFont) {
    const auto data = Content();
    const std::string path = Write("empty.fnt", data, 0);
    const std::vector<BYTE> before(Area().begin(), Area().end());
    EXPECT_EQ(GetParam().load(fontSet, path.c_str()), 0);
    ExpectOneBox(path, "Reading Error!", MB_ICONEXCLAMATION);
    EXPECT_TRUE(std::equal(Area().begin(), Area().end(), before.begin()));
}

INSTANTIATE_TEST_SUITE_P(Loaders, EachLoader, ::testing::ValuesIn(LoaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontLoaderTest, MessageBoxBelongsToTheFocusedWindow) {
    TWindow window(nullptr, "focused");
    ASSERT_TRUE(window.Create());
    SetFocus(window.HWindow);
    const std::string path = (dir / "absent.fnt").string();
    EXPECT_EQ(LoadHangulFont(fontSet, path.c_str()), 0);
    // Clears the focus before the window goes away, which is why the owner is compared with the
    // window's handle and not through ExpectOneBox.
    SetFocus(0);
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_EQ(modal.messageBoxes[0].owner, window.HWindow);
    // Without this, a handle of 0 would match a box that has no owner.
    EXPECT_NE(window.HWindow, 0u);
}

TEST_F(FontLoaderTest, LoadFontsReadsAllThreeWithSpecialByBareName) {
    const auto latin = testfont::LatinFont();
    const auto hangul = testfont::HangulFont();
    const auto special = testfont::SpecialFont();
    const std::string latinPath = Write("ENGLISH.FNT", latin, latin.size());
    const std::string hangulPath = Write("HANGUL.FNT", hangul, hangul.size());
    Write("data/SPECIAL.FNT", special, special.size());
    // A file of that name in the working directory could be read instead, and the test would no
    // longer prove the lookup in the data directory.
    ASSERT_FALSE(fs::exists("SPECIAL.FNT")) << "a SPECIAL.FNT in the working directory";

    EXPECT_EQ(LoadFonts(fontSet, latinPath.c_str(), hangulPath.c_str()), 1);
    EXPECT_EQ(fontSet.latinGlyphs, latin);
    EXPECT_EQ(fontSet.hangulGlyphs, hangul);
    EXPECT_EQ(fontSet.specialGlyphs, special);
    EXPECT_TRUE(modal.messageBoxes.empty());
    EXPECT_EQ(fontSet.inverse, 0);
}

// The Hangul and special files are valid, so their untouched areas can only mean that loading
// stopped at the first failure.
TEST_F(FontLoaderTest, LoadFontsStopsAtAMissingLatinFont) {
    const auto hangul = testfont::HangulFont();
    const auto special = testfont::SpecialFont();
    const std::string hangulPath = Write("HANGUL.FNT", hangul, hangul.size());
    Write("data/SPECIAL.FNT", special, special.size());
    const std::string latinPath = (dir / "ENGLISH.FNT").string();

    EXPECT_EQ(LoadFonts(fontSet, latinPath.c_str(), hangulPath.c_str()), 0);
    ExpectOneBox(latinPath, "Not Found!", MB_ICONHAND);
    // Neither of the later files was read.
    EXPECT_TRUE(std::all_of(fontSet.hangulGlyphs.begin(), fontSet.hangulGlyphs.end(),
                            [](BYTE b) { return b == 0x22; }));
    EXPECT_TRUE(std::all_of(fontSet.specialGlyphs.begin(), fontSet.specialGlyphs.end(),
                            [](BYTE b) { return b == 0x44; }));
}

TEST_F(FontLoaderTest, LoadFontsStopsAtAShortHangulFont) {
    const auto latin = testfont::LatinFont();
    const auto hangul = testfont::HangulFont();
    const auto special = testfont::SpecialFont();
    const std::string latinPath = Write("ENGLISH.FNT", latin, latin.size());
    const std::string hangulPath = Write("HANGUL.FNT", hangul, hangul.size() - 1);
    Write("data/SPECIAL.FNT", special, special.size());

    EXPECT_EQ(LoadFonts(fontSet, latinPath.c_str(), hangulPath.c_str()), 0);
    ExpectOneBox(hangulPath, "Reading Error!", MB_ICONEXCLAMATION);
    // Nothing is rolled back: the Latin font loaded before the failure stays in place.
    EXPECT_EQ(fontSet.latinGlyphs, latin);
    EXPECT_TRUE(std::all_of(fontSet.specialGlyphs.begin(), fontSet.specialGlyphs.end(),
                            [](BYTE b) { return b == 0x44; }));
}

TEST_F(FontLoaderTest, LoadFontsReportsAMissingSpecialFontByItsName) {
    const auto latin = testfont::LatinFont();
    const auto hangul = testfont::HangulFont();
    const std::string latinPath = Write("ENGLISH.FNT", latin, latin.size());
    const std::string hangulPath = Write("HANGUL.FNT", hangul, hangul.size());

    EXPECT_EQ(LoadFonts(fontSet, latinPath.c_str(), hangulPath.c_str()), 0);
    // The box shows the bare name that was asked for, not the path in the data directory.
    ExpectOneBox("SPECIAL.FNT", "Not Found!", MB_ICONHAND);
    EXPECT_EQ(fontSet.latinGlyphs, latin);
    EXPECT_EQ(fontSet.hangulGlyphs, hangul);
}

std::array<BYTE, SymbolFontSize> SymbolPattern() {
    std::array<BYTE, SymbolFontSize> font{};
    for (std::size_t n = 0; n < font.size(); ++n) {
        // The n / 251 term breaks the 256-byte period of n * 7: byte 0 is 0, and byte 256 would be
        // 0 again (1792 mod 256) but becomes 1. A block copied to the wrong 256-byte offset
        // therefore shows.
        font[n] = static_cast<BYTE>(n * 7 + n / 251);
    }
    return font;
}

TEST_F(FontLoaderTest, TheSymbolFontIsReadWholeOrNotAtAll) {
    const auto font = SymbolPattern();
    const std::string whole = Write("whole.fnt", font, font.size());
    const std::string longer = Write("longer.fnt", font, font.size() + 1);
    const std::string shorter = Write("short.fnt", font, font.size() - 1);

    EXPECT_EQ(LoadSymbolFont(fontSet, whole.c_str()), 1);
    // With both end iterators given, the lengths are compared as well.
    EXPECT_TRUE(std::equal(font.begin(), font.end(), fontSet.symbolGlyphs.begin(),
                           fontSet.symbolGlyphs.end()));
    EXPECT_EQ(LoadSymbolFont(fontSet, longer.c_str()), 1);
    EXPECT_EQ(fontSet.symbolGlyphs.size(), font.size());

    // A short or missing file leaves no half font behind, and says nothing:
    // the file is optional.
    EXPECT_EQ(LoadSymbolFont(fontSet, shorter.c_str()), 0);
    EXPECT_TRUE(fontSet.symbolGlyphs.empty());
    // Fills the area again, so that the missing file too has to clear a font that was there.
    EXPECT_EQ(LoadSymbolFont(fontSet, whole.c_str()), 1);
    EXPECT_EQ(LoadSymbolFont(fontSet, (dir / "absent.fnt").string().c_str()), 0);
    EXPECT_TRUE(fontSet.symbolGlyphs.empty());
    EXPECT_TRUE(modal.messageBoxes.empty());
    EXPECT_TRUE(modal.beeps.empty());
}

TEST_F(FontLoaderTest, LoadFontsReadsTheSymbolFontWhenThereIsOne) {
    const auto latin = testfont::LatinFont();
    const auto hangul = testfont::HangulFont();
    const auto special = testfont::SpecialFont();
    const std::string latinPath = Write("ENGLISH.FNT", latin, latin.size());
    const std::string hangulPath = Write("HANGUL.FNT", hangul, hangul.size());
    // Without the symbol file: the three load and the area stays empty.
    Write("data/SPECIAL.FNT", special, special.size());
    EXPECT_EQ(LoadFonts(fontSet, latinPath.c_str(), hangulPath.c_str()), 1);
    EXPECT_TRUE(fontSet.symbolGlyphs.empty());

    const auto symbols = SymbolPattern();
    Write("data/HANJA.FNT", symbols, symbols.size());
    // The same font set is loaded a second time; only the new file in the data directory makes the
    // difference.
    EXPECT_EQ(LoadFonts(fontSet, latinPath.c_str(), hangulPath.c_str()), 1);
    EXPECT_EQ(fontSet.symbolGlyphs.size(), symbols.size());
    EXPECT_TRUE(modal.messageBoxes.empty());
}

} // namespace
