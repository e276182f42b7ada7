/*
 * Checks that a strip of Johab text is painted into a device context at the right cells, in the
 * right colours, and nowhere else. Each test draws on a Canvas prefilled with a marker colour,
 * then reads pixels back as glyph bytes and compares them with the test font or with ComposeGlyph.
 * A cell is 8 by 16 pixels; a Latin letter takes one, a two-byte character two. Most tests end by
 * checking that the whole strip rectangle was painted and the rest of the canvas kept its marker.
 * Later tests cover clipping, context colours, a monochrome target and leaked GDI objects.
 */
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <vector>

#include "TestFont.h"
#include "codes/JohabLiteral.h"
#include "glyphs/ComposeGlyph.h"
#include "glyphs/DrawStrip.h"
#include "platform/Gdi.h"

namespace {

constexpr Pixel Untouched = 0x00FF0000; // the canvas colour: no drawing reached it

// A colour bitmap in a memory context, filled with a colour no drawing uses,
// so every pixel the strip touches (and every one it must not) shows.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {
        // Needed only while the bitmap is created; later reads go through the bitmap's own
        // surface.
        std::vector<Pixel> fill(static_cast<std::size_t>(width) * height, Untouched);
        bitmap_ = CreateBitmap(width, height, 1, 32, fill.data());
        dc_ = CreateCompatibleDC(0);
        // The bitmap selected before is kept because the destructor has to put it back.
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~Canvas() {
        // The order matters: GDI does not delete a bitmap that is still selected into a context,
        // so ours is swapped out first, then the context goes, then the bitmap.
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    // The object owns its handles; a copy would release the same context and bitmap a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Pixel At(int x, int y) const { return GetBitmapSurface(bitmap_)->At(x, y); }

    // The 8 pixels of one cell row as a byte, ink (the given colour) = 1.
    // Returns -1 when a pixel is neither black nor white.
    int CellByte(int x, int y, Pixel ink) const {
        int b = 0;
        for (int bit = 0; bit < 8; ++bit) {
            const Pixel p = At(x + bit, y);
            if (p != kBlackPixel && p != kWhitePixel) {
                return -1;
            }
            b = (b << 1) | (p == ink ? 1 : 0);
        }
        return b;
    }

private:
    int width_;
    int height_;
    HBITMAP bitmap_ = 0;
    HDC dc_ = 0;
    HGDIOBJ previous_ = 0;
};

// Offsets above zero leave a margin to the left and above, so paint that strays there lands on the
// canvas and is seen.
constexpr int X0 = 8; // where the strips are drawn
constexpr int Y0 = 2;

class DrawStripTest : public ::testing::Test {
protected:
    TFontSet fontSet = testfont::MakeFontSet();

    // The 32-byte picture shown in cells k and k + 1 of a strip at (X0, Y0).
    static std::array<BYTE, 32> Picture(const Canvas& canvas, int k, Pixel ink) {
        std::array<BYTE, 32> picture{};
        for (int r = 0; r < 16; ++r) {
            picture[2 * r] = static_cast<BYTE>(canvas.CellByte(X0 + 8 * k, Y0 + r, ink));
            picture[2 * r + 1] = static_cast<BYTE>(canvas.CellByte(X0 + 8 * k + 8, Y0 + r, ink));
        }
        return picture;
    }
    static void ExpectLatin(const Canvas& canvas, int k, int character, Pixel ink) {
        for (int r = 0; r < 16; ++r) {
            EXPECT_EQ(canvas.CellByte(X0 + 8 * k, Y0 + r, ink), testfont::LatinRow(character, r))
                << "cell " << k << " row " << r;
        }
    }
    // Every pixel outside the strip rectangle of cells cells is untouched.
    static void ExpectOnlyStripTouched(const Canvas& canvas, int cells) {
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                // Both directions are checked: outside pixels must keep the marker, and inside
                // pixels must have lost it, even where the strip is blank. With cells = 0 the
                // rectangle is empty and the whole canvas must be untouched.
                const bool inStrip = x >= X0 && x < X0 + 8 * cells && y >= Y0 && y < Y0 + 16;
                if (!inStrip) {
                    ASSERT_EQ(canvas.At(x, y), Untouched) << x << "," << y;
                } else {
                    ASSERT_NE(canvas.At(x, y), Untouched) << x << "," << y;
                }
            }
        }
    }
};

TEST_F(DrawStripTest, SyllableThenLetterInThreeCells) {
    Canvas canvas(64, 20);
    // The syllable takes two bytes and two cells, so bytes and cells advance together: 가 fills
    // cells 0 and 1, and the letter lands in cell 2.
    const auto text = Johab("가a");
    DrawStrip(fontSet, canvas.dc(), X0, Y0, text.data(), 3);
    EXPECT_EQ(testfont::ReadParts(Picture(canvas, 0, kBlackPixel)), (testfont::Parts{1, 153, 0}));
    ExpectLatin(canvas, 2, 'a', kBlackPixel);
    ExpectOnlyStripTouched(canvas, 3); // 24 pixels wide: the pad byte never shows
}

TEST_F(DrawStripTest, InverseSwapsInkAndBackground) {
    fontSet.latinGlyphs.fill(0); // a blank Latin font: the space is empty
    Canvas canvas(64, 20);
    const auto text = Johab(" 가");
    fontSet.inverse = 1;
    DrawStrip(fontSet, canvas.dc(), X0, Y0, text.data(), 3);
    EXPECT_EQ(fontSet.inverse, 1); // read, never changed
    for (int r = 0; r < 16; ++r) {
        // An empty space glyph has no ink bits, so inversion turns its whole cell black and each
        // row reads 0xFF.
        EXPECT_EQ(canvas.CellByte(X0, Y0 + r, kBlackPixel), 0xFF) << "space row " << r;
    }
    // Read with white as ink: 가 shows in the background colour.
    std::array<BYTE, 32> picture{};
    for (int r = 0; r < 16; ++r) {
        picture[2 * r] = static_cast<BYTE>(canvas.CellByte(X0 + 8, Y0 + r, kWhitePixel));
        picture[2 * r + 1] = static_cast<BYTE>(canvas.CellByte(X0 + 16, Y0 + r, kWhitePixel));
    }
    EXPECT_EQ(testfont::ReadParts(picture), (testfont::Parts{1, 153, 0}));
    ExpectOnlyStripTouched(canvas, 3);
}

TEST_F(DrawStripTest, OnlyInverseOneInverts) {
    Canvas canvas(64, 20);
    // Any nonzero test on the flag would invert here; the strip must come out in normal colours.
    fontSet.inverse = 2;
    DrawStrip(fontSet, canvas.dc(), X0, Y0, reinterpret_cast<const BYTE*>("Hi"), 2);
    ExpectLatin(canvas, 0, 'H', kBlackPixel);
    ExpectLatin(canvas, 1, 'i', kBlackPixel);
}

TEST_F(DrawStripTest, SpecialCharacterTakesTwoCells) {
    Canvas canvas(64, 20);
    // 0xD4 is the special lead. 0xA1 gives glyph 33, while 0xFE is out of range and draws blank,
    // yet it still takes two cells: 2 + 1 + 2 makes the 5 passed below.
    const BYTE text[] = {0xD4, 0xA1, 'z', 0xD4, 0xFE, 0};
    DrawStrip(fontSet, canvas.dc(), X0, Y0, text, 5);
    EXPECT_EQ(testfont::ReadSpecial(Picture(canvas, 0, kBlackPixel)), 33);
    ExpectLatin(canvas, 2, 'z', kBlackPixel);
    EXPECT_EQ(testfont::ReadSpecial(Picture(canvas, 3, kBlackPixel)), testfont::Blank);
    ExpectOnlyStripTouched(canvas, 5);
}

TEST_F(DrawStripTest, ZeroOrNegativeCellsDrawNothing) {
    // A negative count must not turn into a huge width or size, which is why a large negative
    // value is tried as well.
    for (int cells : {0, -1, -1000}) {
        Canvas canvas(32, 20);
        DrawStrip(fontSet, canvas.dc(), X0, Y0, reinterpret_cast<const BYTE*>("abc"), cells);
        ExpectOnlyStripTouched(canvas, 0);
    }
}

TEST_F(DrawStripTest, OddCellCountsFillEveryCellAndNoMore) {
    const auto text = Johab("a가b각c");
    // The text is seven cells long: a at 0, 가 at 1, b at 3, 각 at 4 and c at 6. With 5 cells the
    // strip ends inside 각, so cell 4 is only checked as painted, not compared with a glyph.
    for (int cells : {1, 3, 5, 7}) {
        Canvas canvas(96, 20);
        DrawStrip(fontSet, canvas.dc(), X0, Y0, text.data(), cells);
        ExpectLatin(canvas, 0, 'a', kBlackPixel);
        if (cells >= 3) {
            EXPECT_EQ(testfont::ReadParts(Picture(canvas, 1, kBlackPixel)),
                      (testfont::Parts{1, 153, 0}));
        }
        if (cells >= 5) {
            ExpectLatin(canvas, 3, 'b', kBlackPixel);
        }
        if (cells >= 7) {
            EXPECT_EQ(testfont::ReadParts(Picture(canvas, 4, kBlackPixel)),
                      (testfont::Parts{96, 195, 237}));
            ExpectLatin(canvas, 6, 'c', kBlackPixel);
        }
        ExpectOnlyStripTouched(canvas, cells);
    }
}

// A two-byte character begun in the last cell shows its left half only, for
// even and odd counts alike, and nothing spills past the strip.
TEST_F(DrawStripTest, CharacterInTheLastCellShowsItsLeftHalf) {
    std::array<BYTE, 32> glyph{};
    ComposeGlyph(fontSet, 0x88, 0x62, glyph);
    for (int cells : {1, 2, 3, 150}) {
        // The filler puts the two-byte character's first byte in the last cell: for cells = 3, x x
        // 0x88 fill the strip and 0x62 lies beyond it. With cells = 1 there is no filler at all.
        std::vector<BYTE> text(static_cast<std::size_t>(cells - 1), 'x');
        text.push_back(0x88);
        text.push_back(0x62);
        text.push_back(0);
        // Room for 154 cells, so the right half would still fall on the canvas if the 150-cell
        // strip ran over.
        Canvas canvas(8 * 152 + 16, 20);
        DrawStrip(fontSet, canvas.dc(), X0, Y0, text.data(), cells);
        for (int r = 0; r < 16; ++r) {
            // Only even glyph bytes are compared, since those hold the left half.
            EXPECT_EQ(canvas.CellByte(X0 + 8 * (cells - 1), Y0 + r, kBlackPixel), glyph[2 * r])
                << "cells " << cells << " row " << r;
        }
        if (cells > 1) {
            ExpectLatin(canvas, 0, 'x', kBlackPixel); // no right half spilled into the next row
        }
        ExpectOnlyStripTouched(canvas, cells);
    }
}

TEST_F(DrawStripTest, LeadByteBeforeTheEndComposesWithZero) {
    std::array<BYTE, 32> glyph{};
    // The terminator serves as the second byte, so the character is 0x88 0x00, the same pair given
    // to ComposeGlyph above. Drawing must then stop, although the cell count asks for more.
    ComposeGlyph(fontSet, 0x88, 0x00, glyph);
    // Exactly two bytes on the heap: any read past the terminator is caught.
    const std::vector<BYTE> text = {0x88, 0};
    for (int cells : {1, 3}) {
        Canvas canvas(48, 20);
        DrawStrip(fontSet, canvas.dc(), X0, Y0, text.data(), cells);
        for (int r = 0; r < 16; ++r) {
            EXPECT_EQ(canvas.CellByte(X0, Y0 + r, kBlackPixel), glyph[2 * r]) << r;
        }
        if (cells == 3) {
            // Caller passed more cells than the text holds: the rest is blank.
            EXPECT_EQ(canvas.CellByte(X0 + 8, Y0, kBlackPixel), glyph[1]);
            for (int r = 0; r < 16; ++r) {
                EXPECT_EQ(canvas.CellByte(X0 + 16, Y0 + r, kBlackPixel), 0) << r;
            }
        }
        ExpectOnlyStripTouched(canvas, cells);
    }
}

TEST_F(DrawStripTest, TextShorterThanCellsLeavesTheRestBlank) {
    Canvas canvas(64, 20);
    const std::vector<BYTE> text = {'a', 'b', 0};
    DrawStrip(fontSet, canvas.dc(), X0, Y0, text.data(), 4);
    ExpectLatin(canvas, 1, 'b', kBlackPixel);
    // Cells past the terminator must read 0, meaning painted in the background colour; unpainted
    // ones would read -1.
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(canvas.CellByte(X0 + 16, Y0 + r, kBlackPixel), 0);
        EXPECT_EQ(canvas.CellByte(X0 + 24, Y0 + r, kBlackPixel), 0);
    }
    ExpectOnlyStripTouched(canvas, 4);
}

TEST_F(DrawStripTest, WidestStripFillsAllHundredFiftyCells) {
    std::vector<BYTE> text;
    for (int n = 0; n < 50; ++n) {
        text.push_back(0x88);
        text.push_back(0x61); // 가
        // The letter changes with n, so a group drawn at the wrong place shows up. Group n has its
        // syllable at cell 3 * n and its letter at 3 * n + 2; the last letter, n = 49, is X in
        // cell 149.
        text.push_back(static_cast<BYTE>('A' + n % 26));
    }
    text.push_back(0);
    Canvas canvas(8 * 150 + 32, 20);
    DrawStrip(fontSet, canvas.dc(), X0, Y0, text.data(), 150);
    for (int n = 0; n < 50; ++n) {
        EXPECT_EQ(testfont::ReadParts(Picture(canvas, 3 * n, kBlackPixel)),
                  (testfont::Parts{1, 153, 0}))
            << "character " << n;
        ExpectLatin(canvas, 3 * n + 2, 'A' + n % 26, kBlackPixel);
    }
    ExpectOnlyStripTouched(canvas, 150);
}

TEST_F(DrawStripTest, MoreThanHundredFiftyCellsIsClamped) {
    const std::vector<BYTE> text(301, 'w');
    std::vector<BYTE> terminated = text;
    // The last of the 301 bytes becomes the terminator, leaving 300 letters, so the strip is cut
    // short by the clamp and not by the end of the text.
    terminated.back() = 0;
    // The canvas is 160 cells wide and the strip starts at cell 1, so nine cells remain to the
    // right of cell 149 where a strip that was not clamped would show.
    Canvas canvas(8 * 160, 20);
    DrawStrip(fontSet, canvas.dc(), X0, Y0, terminated.data(), 300);
    ExpectLatin(canvas, 149, 'w', kBlackPixel);
    ExpectOnlyStripTouched(canvas, 150);
}

TEST_F(DrawStripTest, ClipsAtTheEdgesOfTheTarget) {
    // Off the left, top and right of a small target: the strip's rows 9-15
    // land on target rows 0-6, its cells 1.5-4 on the 20 columns.
    Canvas canvas(20, 10);
    DrawStrip(fontSet, canvas.dc(), -12, -9, reinterpret_cast<const BYTE*>("abcdef"), 6);
    for (int y = 0; y < 10; ++y) {
        if (y < 7) {
            // Target column 4 is strip column 4 + 12 = 16, the start of cell 2, which holds c.
            // Target row y is strip row y + 9, so row 6 shows the last row, 15.
            EXPECT_EQ(canvas.CellByte(4, y, kBlackPixel), testfont::LatinRow('c', y + 9)) << y;
        } else {
            for (int x = 0; x < 20; ++x) {
                EXPECT_EQ(canvas.At(x, y), Untouched) << x << "," << y;
            }
        }
    }
}

TEST_F(DrawStripTest, InkTakesTheContextsTextColourAndBlankItsBackground) {
    // The two colours differ in every channel and neither reads the same with red and blue
    // swapped, so exchanged colours or channels fail the comparison.
    constexpr COLORREF text = RGB(200, 10, 0);
    constexpr COLORREF background = RGB(0, 20, 190);
    std::array<BYTE, 32> glyph{};
    ComposeGlyph(fontSet, 0x88, 0x62, glyph); // 각
    for (int16 inverse : {0, 1}) {
        Canvas canvas(48, 20);
        // Both colours must be set before DrawStrip, which takes them from the target context.
        SetTextColor(canvas.dc(), text);
        SetBkColor(canvas.dc(), background);
        fontSet.inverse = inverse;
        DrawStrip(fontSet, canvas.dc(), X0, Y0, Johab("각").data(), 2);
        for (int r = 0; r < 16; ++r) {
            for (int x = 0; x < 16; ++x) {
                // Column x is bit 7 - x % 8 of byte x / 8 in the row. Comparing with inverse flips
                // the meaning: a set bit is ink when inverse is 0 and background when it is 1.
                const bool ink = ((glyph[2 * r + x / 8] >> (7 - x % 8)) & 1) != inverse;
                ASSERT_EQ(GetPixel(canvas.dc(), X0 + x, Y0 + r), ink ? text : background)
                    << "inverse " << inverse << " at " << x << "," << r;
            }
        }
    }
}

TEST_F(DrawStripTest, InkIsBlackOnAMonochromeTarget) {
    // Menu labels are rendered into a monochrome bitmap: ink bits become 0.
    const HBITMAP bitmap = CreateBitmap(24, 16, 1, 1, nullptr);
    const HDC dc = CreateCompatibleDC(0);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    DrawStrip(fontSet, dc, 0, 0, reinterpret_cast<const BYTE*>("Q"), 1);
    for (int r = 0; r < 16; ++r) {
        for (int bit = 0; bit < 8; ++bit) {
            const int ink = (testfont::LatinRow('Q', r) >> (7 - bit)) & 1;
            EXPECT_EQ(GetMonoBitmapBit(bitmap, bit, r), ink == 1 ? 0 : 1) << r << " " << bit;
        }
    }
    // As in Canvas, the bitmap has to leave the context before it can be deleted.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST_F(DrawStripTest, LeavesNoContextOrBitmapBehind) {
    Canvas canvas(64, 20);
    // Counted after the canvas is made, so its own context and bitmap belong to the baseline. Any
    // object left by each draw would raise a count by ten.
    const int contexts = LiveDeviceContexts();
    const int objects = LiveGdiObjects();
    for (int n = 0; n < 10; ++n) {
        DrawStrip(fontSet, canvas.dc(), X0, Y0, Johab("각a").data(), 3);
    }
    EXPECT_EQ(LiveDeviceContexts(), contexts);
    EXPECT_EQ(LiveGdiObjects(), objects);
}

} // namespace
