// Drawing: monochrome bitmaps, BitBlt colour rules and clipping, pens,
// brushes, lines and the system font.
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// A parentless window whose geometry is fixed by the constructor, so the tests know the size of
// the surface they read. Constructing it makes no window yet: Create must succeed before HWindow
// is used.
class Canvas : public TWindow {
public:
    Canvas(int w, int h) : TWindow(nullptr, "canvas") {
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = w;
        Attr.H = h;
    }
};

// A 16 x 2 monochrome bitmap: row 0 = 0xF0 0x0F, row 1 = 0xAA 0x55.
HBITMAP Pattern() {
    // The leftmost pixel is the top bit of a byte. Row 0 therefore has ones at x 0 to 3 and 12 to
    // 15, and row 1 has ones at even x below 8 and at odd x from 8 on.
    static constexpr BYTE bits[] = {0xF0, 0x0F, 0xAA, 0x55};
    return CreateBitmap(16, 2, 1, 1, bits);
}

// SetUp selects the pattern into a memory context, the tests blit from mem to dc, and At reads the
// result from the window's surface. Whatever else a test creates it must free itself, because
// TearDown compares the live counts with those taken at the start.
struct BlitFixture : ::testing::Test {
    Canvas canvas{32, 8};
    HDC dc = 0;
    HDC mem = 0;
    HBITMAP bitmap = 0;
    HGDIOBJ old = 0;
    int objectsBefore = 0;
    int contextsBefore = 0;

    void SetUp() override {
        // Both counts are taken before the window exists, so anything its creation leaves behind
        // shows up in TearDown too.
        objectsBefore = LiveGdiObjects();
        contextsBefore = LiveDeviceContexts();
        ASSERT_TRUE(canvas.Create());
        dc = GetDC(canvas.HWindow);
        mem = CreateCompatibleDC(dc);
        bitmap = Pattern();
        old = SelectObject(mem, bitmap);
    }
    void TearDown() override {
        // The order matters: the bitmap is selected out before its context and the bitmap itself
        // are deleted, and dc is released while canvas.HWindow still names a window.
        SelectObject(mem, old);
        DeleteDC(mem);
        DeleteObject(bitmap);
        ReleaseDC(canvas.HWindow, dc);
        canvas.Destroy();
        EXPECT_EQ(LiveGdiObjects(), objectsBefore);
        EXPECT_EQ(LiveDeviceContexts(), contextsBefore);
    }
    // Reads the surface rather than asking dc, so a check does not depend on the context's state.
    // The window must exist, as the surface pointer is dereferenced unchecked.
    Pixel At(int x, int y) const { return GetWindowSurface(canvas.HWindow)->At(x, y); }
};

TEST_F(BlitFixture, NotSrcCopyDrawsInkInTheTextColour) {
    // No colours have been set yet, so this relies on the defaults of a fresh context: black text
    // on a white background.
    ASSERT_TRUE(BitBlt(dc, 0, 0, 16, 2, mem, 0, 0, NOTSRCCOPY));
    for (int x = 0; x < 16; ++x) {
        const bool ink0 = x < 4 || x >= 12;
        EXPECT_EQ(At(x, 0), ink0 ? kBlackPixel : kWhitePixel) << x;
        // A pixel is ink when both conditions agree: x = 2 is even and below 8, x = 9 is neither,
        // and both are black. x = 8 is even but not below 8, so it is white.
        EXPECT_EQ(At(x, 1), (x % 2 == 0) == (x < 8) ? kBlackPixel : kWhitePixel) << x;
    }
    // The text and background colours decide the two colours.
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkColor(dc, RGB(0, 0, 255));
    // Row 4 is clear of the earlier blit. Bit 0 of the source row is 1 and gives red, bit 5 is 0
    // and gives blue. A COLORREF keeps red in its low byte while a Pixel keeps it in the high one,
    // so RGB(255, 0, 0) is read back as 0xFF0000.
    BitBlt(dc, 0, 4, 16, 1, mem, 0, 0, NOTSRCCOPY);
    EXPECT_EQ(At(0, 4), 0xFF0000u);
    EXPECT_EQ(At(5, 4), 0x0000FFu);
}

TEST_F(BlitFixture, SrcCopyMapsZeroToTextAndOneToBackground) {
    BitBlt(dc, 0, 0, 16, 1, mem, 0, 0, SRCCOPY);
    EXPECT_EQ(At(0, 0), kWhitePixel); // a 1 bit: background
    EXPECT_EQ(At(5, 0), kBlackPixel); // a 0 bit: text colour
}

TEST_F(BlitFixture, ClippingAtEveryEdgeNeverTouchesOutside) {
    // The fields follow the order of the BitBlt arguments: destination place, size, then source
    // origin.
    struct Case {
        int x, y, w, h, sx, sy;
    };
    // Negative places, sources partly outside the bitmap, huge sizes.
    constexpr Case cases[] = {
        {-5, -1, 16, 2, 0, 0},
        {28, 7, 16, 2, 0, 0},
        {0, 0, INT_MAX, INT_MAX, 0, 0},
        {-INT_MAX, 0, INT_MAX, 2, 0, 0},
        {3, 3, 16, 2, -8, -1},
        {0, 0, 16, 2, 12, 1},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {0, 0, -4, -4, 0, 0},
    };
    // A blit that is clipped away entirely still has to return TRUE. With INT_MAX as both place
    // and size, x + w does not fit an int, so edges cannot be found by plain int addition.
    for (const Case& c : cases) {
        EXPECT_TRUE(BitBlt(dc, c.x, c.y, c.w, c.h, mem, c.sx, c.sy, NOTSRCCOPY));
    }
    // The source's own edges bound what is drawn: from (12, 1) only 4 x 1 exist.
    const RECT all{0, 0, 32, 8};
    // A monochrome blit in the default colours leaves black or white, so gray marks the pixels it
    // did not touch.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    BitBlt(dc, 0, 0, 16, 2, mem, 12, 1, NOTSRCCOPY);
    // x = 3 takes source pixel (15, 1), the last one in the row. x = 4 would need source column 16
    // and y = 1 would need source row 2, so both keep the gray.
    EXPECT_NE(At(3, 0), 0x808080u);
    EXPECT_EQ(At(4, 0), 0x808080u);
    EXPECT_EQ(At(0, 1), 0x808080u);
}

TEST_F(BlitFixture, EveryBitOffsetAndWidthLandsInItsPlace) {
    // An irregular row of 32 bits, blitted from every offset at every width.
    static constexpr BYTE row[] = {0xB4, 0x2D, 0xE1, 0x78};
    const HBITMAP bits = CreateBitmap(32, 1, 1, 1, row);
    const HDC src = CreateCompatibleDC(dc);
    const HGDIOBJ prev = SelectObject(src, bits);
    // Picks the byte, then shifts the wanted bit down to the bottom. For x = 10 that is row[1] =
    // 0x2D shifted right by 5, which gives 1.
    const auto bit = [](int x) { return (row[x / 8] >> (7 - x % 8)) & 1; };
    const RECT all{0, 0, 32, 8};
    // At x = 1 the pixel left of the blit is on the canvas and can be checked, and source and
    // destination bits are aligned differently than at x = 0.
    for (const int x : {0, 1}) {
        for (int sx = 0; sx < 32; ++sx) {
            // The width is bounded by the 32 source bits and by the 32 canvas pixels; at x = 1 and
            // sx = 0 it stops at 31.
            for (int w = 1; sx + w <= 32 && x + w <= 32; ++w) {
                // Refilled for each case, or pixels from the previous blit would hide a missing or
                // an extra one.
                FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
                BitBlt(dc, x, 2, w, 1, src, sx, 0, NOTSRCCOPY);
                // Runs one pixel past each end of the blit, where the gray must have survived.
                for (int i = -1; i <= w; ++i) {
                    const Pixel expected = i < 0 || i == w    ? 0x808080u
                                           : bit(sx + i) != 0 ? kBlackPixel
                                                              : kWhitePixel;
                    // Skips a neighbour that is off the canvas, such as i = -1 at x = 0.
                    if (x + i >= 0 && x + i < 32) {
                        ASSERT_EQ(At(x + i, 2), expected) << x << " " << sx << " " << w << " " << i;
                    }
                }
            }
        }
    }
    // The same into a monochrome bitmap, whose other bits stay as they were.
    static constexpr BYTE stripes[] = {0x33, 0x33, 0x33, 0x33, 0x33, 0x33};
    // 0x33 is 00110011 in binary, so the pixels at x 2, 3, 6 and 7 of each byte are 1.
    const auto stripe = [](int x) { return (0x33 >> (7 - x % 8)) & 1; };
    const HDC tdc = CreateCompatibleDC(0);
    for (const DWORD rop : {SRCCOPY, NOTSRCCOPY}) {
        // 0 and 8 start on a byte boundary and 3 does not. The furthest blit ends at 8 + 32 = 40,
        // inside the 48 pixels, so the width loop needs no destination bound.
        for (const int x : {0, 3, 8}) {
            for (int sx = 0; sx < 32; ++sx) {
                for (int w = 1; sx + w <= 32; ++w) {
                    // A new target for each case, so the stripes around the drawn part are intact
                    // at the start.
                    const HBITMAP target = CreateBitmap(48, 1, 1, 1, stripes);
                    const HGDIOBJ was = SelectObject(tdc, target);
                    BitBlt(tdc, x, 0, w, 1, src, sx, 0, rop);
                    for (int i = 0; i < 48; ++i) {
                        const bool drawn = i >= x && i < x + w;
                        // Between monochrome bitmaps the bits are copied or inverted as they are.
                        // Destination i comes from source sx + i - x: with x = 3 and sx = 5, pixel
                        // 4 shows source bit 6.
                        const int expected = !drawn           ? stripe(i)
                                             : rop == SRCCOPY ? bit(sx + i - x)
                                                              : 1 - bit(sx + i - x);
                        ASSERT_EQ(GetMonoBitmapBit(target, i, 0), expected)
                            << rop << " " << x << " " << sx << " " << w << " " << i;
                    }
                    // Selected out first, because deleting a selected object would only take
                    // effect once the context lets go of it.
                    SelectObject(tdc, was);
                    DeleteObject(target);
                }
            }
        }
    }
    DeleteDC(tdc);
    SelectObject(src, prev);
    DeleteDC(src);
    DeleteObject(bits);
}

TEST_F(BlitFixture, MonoToMonoAndIntoAMemoryBitmap) {
    // The starting bits do not matter, as the first blit covers all 16 x 2 pixels.
    const HBITMAP target = CreateBitmap(16, 2, 1, 1, nullptr);
    const HDC tdc = CreateCompatibleDC(0);
    const HGDIOBJ prev = SelectObject(tdc, target);
    BitBlt(tdc, 0, 0, 16, 2, mem, 0, 0, SRCCOPY);
    std::vector<BYTE> bits(4);
    EXPECT_EQ(GetBitmapBits(target, 4, bits.data()), 4);
    EXPECT_EQ(bits, (std::vector<BYTE>{0xF0, 0x0F, 0xAA, 0x55}));
    // Inverts row 0 only, turning 0xF0 0x0F into 0x0F 0xF0, so pixel 0 becomes 0 and pixel 4
    // becomes 1.
    BitBlt(tdc, 0, 0, 16, 1, mem, 0, 0, NOTSRCCOPY);
    EXPECT_EQ(GetMonoBitmapBit(target, 0, 0), 0);
    EXPECT_EQ(GetMonoBitmapBit(target, 4, 0), 1);
    // A colour source onto monochrome: the source background colour is 1.
    const RECT all{0, 0, 32, 8};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetPixel(dc, 1, 0, RGB(0, 0, 0));
    // The background colour of dc is still the default white, so the white pixels become 1 and the
    // black one at x = 1 becomes 0.
    BitBlt(tdc, 0, 0, 16, 1, dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetMonoBitmapBit(target, 0, 0), 1);
    EXPECT_EQ(GetMonoBitmapBit(target, 1, 0), 0);
    SelectObject(tdc, prev);
    DeleteDC(tdc);
    DeleteObject(target);
}

TEST(GdiTest, RowsArePaddedToSixteenBits) {
    // 12 pixels wide: 2 bytes per row, the second byte's low nibble unused.
    static constexpr BYTE bits[] = {0x80, 0x10, 0x00, 0x01};
    const HBITMAP b = CreateBitmap(12, 2, 1, 1, bits);
    BITMAP info;
    ASSERT_EQ(GetObject(b, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 12);
    // 12 bits round up to one 16-bit word.
    EXPECT_EQ(info.bmWidthBytes, 2);
    EXPECT_EQ(GetMonoBitmapBit(b, 0, 0), 1);
    EXPECT_EQ(GetMonoBitmapBit(b, 11, 0), 1);
    EXPECT_EQ(GetMonoBitmapBit(b, 0, 1), 0);
    // The last byte, 0x01, does set this bit, yet reading beyond the width of 12 gives 0.
    EXPECT_EQ(GetMonoBitmapBit(b, 15, 1), 0); // padding is outside the bitmap
    DeleteObject(b);
    // A bitmap without width is refused with a null handle.
    EXPECT_EQ(CreateBitmap(0, 16, 1, 1, nullptr), 0u);
}

TEST(GdiTest, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    Canvas c(10, 10);
    ASSERT_TRUE(c.Create());
    const HDC dc = GetDC(c.HWindow);
    const HPEN gray = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    const HGDIOBJ oldPen = SelectObject(dc, gray);
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    // Covers x 1 to 4 and y 1 to 3: the pen draws the border, and the brush fills what is left,
    // (2, 2) and (3, 2).
    Rectangle(dc, 1, 1, 5, 4);
    const Surface& s = *c.GetSurface();
    EXPECT_EQ(s.At(1, 1), 0x808080u);
    EXPECT_EQ(s.At(4, 3), 0x808080u);
    EXPECT_EQ(s.At(2, 2), kBlackPixel);
    EXPECT_EQ(s.At(5, 1), kWhitePixel); // right edge exclusive
    EXPECT_EQ(s.At(1, 4), kWhitePixel);
    // Deleted while selected: it goes once the context lets go of it.
    const int live = LiveGdiObjects();
    // Reports success although the count does not drop yet; selecting the old pen back below
    // completes the deletion.
    EXPECT_TRUE(DeleteObject(gray));
    EXPECT_EQ(LiveGdiObjects(), live);
    SelectObject(dc, oldPen);
    EXPECT_EQ(LiveGdiObjects(), live - 1);
    SelectObject(dc, oldBrush);
    ReleaseDC(c.HWindow, dc);
}

TEST(GdiTest, LineToLeavesOutItsEndPoint) {
    Canvas c(10, 10);
    ASSERT_TRUE(c.Create());
    const HDC dc = GetDC(c.HWindow);
    // Each LineTo moves the current position to its end point without drawing it. (5, 2) is
    // therefore black only because the second line starts there.
    MoveTo(dc, 1, 2);
    LineTo(dc, 5, 2);
    LineTo(dc, 5, 6);
    const Surface& s = *c.GetSurface();
    EXPECT_EQ(s.At(1, 2), kBlackPixel);
    EXPECT_EQ(s.At(4, 2), kBlackPixel);
    EXPECT_EQ(s.At(5, 2), kBlackPixel); // start of the second line
    EXPECT_EQ(s.At(5, 5), kBlackPixel);
    EXPECT_EQ(s.At(5, 6), kWhitePixel);
    EXPECT_EQ(s.At(0, 2), kWhitePixel);
    // Far outside: nothing drawn, nothing broken.
    MoveTo(dc, -100000000, -5);
    EXPECT_TRUE(LineTo(dc, 100000000, -5));
    ReleaseDC(c.HWindow, dc);
}

TEST(GdiTest, TextOutDrawsTheSystemFontTransparentOrOpaque) {
    Canvas c(24, 16);
    ASSERT_TRUE(c.Create());
    const HDC dc = GetDC(c.HWindow);
    const RECT all{0, 0, 24, 16};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    // One character cell is 8 x 16 pixels, 128 in all. Ink and kept gray must add up to that,
    // which proves that no background was painted.
    TextOut(dc, 0, 0, "I", 1);
    const Surface& s = *c.GetSurface();
    int ink = 0;
    int kept = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            ink += s.At(x, y) == kBlackPixel ? 1 : 0;
            kept += s.At(x, y) == 0x808080u ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 5);
    EXPECT_EQ(ink + kept, 128);
    // A space has no ink, so in opaque mode its cell, x 8 to 15, turns entirely into background.
    SetBkMode(dc, OPAQUE);
    TextOut(dc, 8, 0, " ", 1);
    EXPECT_EQ(s.At(10, 8), kWhitePixel);
    EXPECT_EQ(s.At(17, 8), 0x808080u); // the next cell is untouched
    EXPECT_TRUE(TextOut(dc, -100, -100, "xyz", 3));
    ReleaseDC(c.HWindow, dc);
}

TEST(GdiTest, DrawingOnlyInsideTheClipOfAPaint) {
    class Painter : public TWindow {
    public:
        Painter() : TWindow(nullptr, "p") {
            Attr.X = 0;
            Attr.Y = 0;
            Attr.W = 8;
            Attr.H = 8;
        }
        void Paint(HDC dc, PAINTSTRUCT&) override {
            // Eight lines from x 0 to the excluded end 8 would blacken the whole window if nothing
            // clipped them.
            for (int i = 0; i < 8; ++i) {
                MoveTo(dc, 0, i);
                LineTo(dc, 8, i);
            }
        }
    } w;
    ASSERT_TRUE(w.Create());
    // Drops the area still waiting to be painted since creation, so that only r is invalid
    // afterwards.
    ValidateRect(w.HWindow, nullptr);
    // Two pixels wide and one high: just (2, 2) and (3, 2) may turn black.
    const RECT r{2, 2, 4, 3};
    InvalidateRect(w.HWindow, &r, FALSE);
    UpdateWindow(w.HWindow);
    int black = 0;
    for (Pixel p : w.GetSurface()->Pixels()) {
        black += p == kBlackPixel ? 1 : 0;
    }
    EXPECT_EQ(black, 2);
    EXPECT_EQ(w.GetSurface()->At(3, 2), kBlackPixel);
}

} // namespace

namespace {

TEST(GdiObjectsTest, ABitmapIsInOneMemoryContextAtATime) {
    const HBITMAP b = CreateBitmap(8, 8, 1, 1, nullptr);
    const HDC one = CreateCompatibleDC(0);
    const HDC two = CreateCompatibleDC(0);
    const HGDIOBJ old = SelectObject(one, b);
    EXPECT_NE(old, 0u);
    // The bitmap is still selected in the first context, so the second is refused with 0 until the
    // first lets go.
    EXPECT_EQ(SelectObject(two, b), 0u);
    SelectObject(one, old);
    EXPECT_NE(SelectObject(two, b), 0u);
    DeleteDC(two); // lets go of the bitmap
    EXPECT_TRUE(DeleteObject(b));
    DeleteDC(one);
    EXPECT_EQ(GetMonoBitmapBit(b, 0, 0), 0);
    // Stock objects are never deleted.
    const HGDIOBJ white = GetStockObject(WHITE_BRUSH);
    // Deleting a stock object reports success but has no effect: the same handle is returned
    // afterwards.
    EXPECT_TRUE(DeleteObject(white));
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), white);
}

TEST(GdiObjectsTest, CompatibleBitmapsFollowTheContext) {
    const HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    const HDC mem = CreateCompatibleDC(ic);
    // The information context goes first, so mem has to work without the context it was made from.
    DeleteDC(ic);
    const HBITMAP mono = CreateCompatibleBitmap(mem, 4, 4); // a fresh memory context is mono
    // Without a context the bitmap is a colour one of 32 bits per pixel, and it has a surface.
    const HBITMAP color = CreateCompatibleBitmap(0, 4, 4);
    BITMAP info;
    GetObject(mono, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    GetObject(color, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_NE(GetBitmapSurface(color), nullptr);
    DeleteObject(mono);
    DeleteObject(color);
    DeleteDC(mem);
}

} // namespace
