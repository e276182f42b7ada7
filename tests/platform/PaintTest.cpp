// Update regions, erasing, paint clipping and ScrollWindow.
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Paints its whole client black, counting erases and paints; the class
// background is white.
class PaintedWindow : public TWindow {
public:
    // A client of 40 by 30 makes a full paint 1200 black pixels, the number several tests compare
    // with. Mapping WM_ERASEBKGND lets erases be counted apart from paints.
    PaintedWindow() : TWindow(nullptr, "painted") {
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = 40;
        Attr.H = 30;
        MapMessage(WM_ERASEBKGND, &PaintedWindow::Erase);
    }
    void Erase(TMessage& msg) {
        ++erases;
        // The default handling does the real erase with the class brush. Without it the count
        // would still rise, but no pixel would turn white.
        DefWndProc(msg);
    }
    void Paint(HDC dc, PAINTSTRUCT& ps) override {
        ++paints;
        lastPaint = ps.rcPaint;
        const RECT all{0, 0, 40, 30};
        // Fills the whole client whatever rcPaint says, so a pixel outside the update region keeps
        // its colour only if the DC clips the drawing.
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    int erases = 0;
    int paints = 0;
    RECT lastPaint{};
};

// Counting over the whole surface also finds a pixel changed in an unexpected place, which a look
// at single points would miss.
int CountPixels(const Surface& s, Pixel p) {
    int n = 0;
    for (Pixel q : s.Pixels()) {
        n += q == p ? 1 : 0;
    }
    return n;
}

TEST(PaintTest, UpdateWindowErasesThenPaintsOnlyTheRegion) {
    PaintedWindow w;
    ASSERT_TRUE(w.Create());
    UpdateWindow(w.HWindow); // the first paint covers the whole new window
    EXPECT_EQ(w.paints, 1);
    EXPECT_EQ(CountPixels(*w.GetSurface(), kBlackPixel), 40 * 30);

    // Whiten the surface outside painting by validating a GetDC fill.
    const HDC dc = GetDC(w.HWindow);
    const RECT all{0, 0, 40, 30};
    // All white now, so the black pixels counted later can only come from the second paint.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(w.HWindow, dc);

    const RECT a{5, 5, 10, 8};
    const RECT b{20, 20, 22, 25};
    InvalidateRect(w.HWindow, &a, TRUE);
    // Only the first rectangle asks for an erase; that is enough to make one due at the update.
    InvalidateRect(w.HWindow, &b, FALSE);
    EXPECT_TRUE(IsPointInUpdateRegion(w.HWindow, 5, 5));
    // This point lies within the bounds but in neither rectangle: the region is kept exactly, not
    // as its bounding box.
    EXPECT_FALSE(IsPointInUpdateRegion(w.HWindow, 15, 15));
    RECT bounds;
    EXPECT_TRUE(GetUpdateRect(w.HWindow, &bounds, FALSE));
    EXPECT_EQ(bounds, (RECT{5, 5, 22, 25}));

    w.erases = 0;
    UpdateWindow(w.HWindow);
    EXPECT_EQ(w.erases, 1);
    EXPECT_EQ(w.paints, 2);
    // rcPaint is the bounding box, so it also takes in pixels that the paint cannot change.
    EXPECT_EQ(w.lastPaint, (RECT{5, 5, 22, 25}));
    // The paint filled everything, but only the region's pixels changed.
    EXPECT_EQ(CountPixels(*w.GetSurface(), kBlackPixel), 5 * 3 + 2 * 5);
    EXPECT_EQ(w.GetSurface()->At(12, 12), kWhitePixel);
    EXPECT_FALSE(GetUpdateRect(w.HWindow, nullptr, FALSE));

    // Nothing to paint: no paint.
    UpdateWindow(w.HWindow);
    EXPECT_EQ(w.paints, 2);
}

TEST(PaintTest, InvalidateWithoutEraseSkipsTheErase) {
    PaintedWindow w;
    ASSERT_TRUE(w.Create());
    UpdateWindow(w.HWindow);
    w.erases = 0;
    // A null rectangle means the whole client. The update before left no region and no pending
    // erase, so the flag checked next depends on this call alone.
    InvalidateRect(w.HWindow, nullptr, FALSE);
    EXPECT_FALSE(IsErasePending(w.HWindow));
    UpdateWindow(w.HWindow);
    EXPECT_EQ(w.erases, 0);
    InvalidateRect(w.HWindow, nullptr, TRUE);
    EXPECT_TRUE(IsErasePending(w.HWindow));
    UpdateWindow(w.HWindow);
    EXPECT_EQ(w.erases, 1);
}

TEST(PaintTest, GetUpdateRectErasesOnlyTheRegionAndOnlyOnce) {
    PaintedWindow w;
    ASSERT_TRUE(w.Create());
    UpdateWindow(w.HWindow); // all black now
    const RECT a{5, 5, 10, 8};
    InvalidateRect(w.HWindow, &a, TRUE);
    w.erases = 0;
    RECT bounds;
    // TRUE makes the query itself erase. The region stays invalid but the erase is no longer due,
    // so the update that follows only paints.
    EXPECT_TRUE(GetUpdateRect(w.HWindow, &bounds, TRUE));
    EXPECT_EQ(bounds, a);
    EXPECT_EQ(w.erases, 1);
    EXPECT_EQ(CountPixels(*w.GetSurface(), kWhitePixel), 5 * 3) << "the class brush, in the region";
    EXPECT_EQ(w.GetSurface()->At(5, 5), kWhitePixel);
    EXPECT_FALSE(IsErasePending(w.HWindow));
    UpdateWindow(w.HWindow);
    EXPECT_EQ(w.erases, 1) << "the paint does not erase again";
    // The 15 erased pixels are black again, which shows that the region was still there for the
    // paint.
    EXPECT_EQ(CountPixels(*w.GetSurface(), kBlackPixel), 40 * 30);
}

TEST(PaintTest, RectanglesOutsideTheClientAreIgnored) {
    PaintedWindow w;
    ASSERT_TRUE(w.Create());
    UpdateWindow(w.HWindow);
    const RECT outside{-100, -100, -1, -1};
    // Each side is 4,000,000,000 long, more than a 32-bit int holds, so a size taken before the
    // cut to the client would overflow.
    const RECT huge{-2000000000, -2000000000, 2000000000, 2000000000};
    InvalidateRect(w.HWindow, &outside, TRUE);
    EXPECT_FALSE(GetUpdateRect(w.HWindow, nullptr, FALSE));
    InvalidateRect(w.HWindow, &huge, TRUE);
    RECT bounds;
    GetUpdateRect(w.HWindow, &bounds, FALSE);
    EXPECT_EQ(bounds, (RECT{0, 0, 40, 30}));
}

TEST(PaintTest, PumpPaintsVisibleWindowsOnly) {
    PaintedWindow w;
    w.Attr.Style |= WS_VISIBLE;
    ASSERT_TRUE(w.Create());
    PumpMessages();
    EXPECT_EQ(w.paints, 1);
    ShowWindow(w.HWindow, SW_HIDE);
    // The window becomes invalid while hidden. The pump passes over it, and the paint follows once
    // the window is shown.
    InvalidateRect(w.HWindow, nullptr, TRUE);
    PumpMessages();
    EXPECT_EQ(w.paints, 1);
    ShowWindow(w.HWindow, SW_SHOW);
    PumpMessages();
    EXPECT_EQ(w.paints, 2);
}

// A window whose pixels are numbered, to follow them through a scroll.
class NumberedWindow : public TWindow {
public:
    NumberedWindow() : TWindow(nullptr, "numbered") {
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = 10;
        Attr.H = 8;
    }
    void Fill() {
        Surface& s = *GetSurface();
        for (int y = 0; y < s.Height(); ++y) {
            for (int x = 0; x < s.Width(); ++x) {
                // With fewer than 100 columns each number is unique and reads as row and column:
                // 304 is row 3, column 4.
                s.Set(x, y, static_cast<Pixel>(y * 100 + x));
            }
        }
        // A new window is invalid all over. Without this, the part uncovered by a scroll could not
        // be told from the rest.
        ValidateRect(HWindow, nullptr);
    }
};

TEST(PaintTest, ScrollWindowMovesPixelsAndInvalidatesWhatItUncovers) {
    NumberedWindow w;
    ASSERT_TRUE(w.Create());
    w.Fill();
    ScrollWindow(w.HWindow, 0, -3, nullptr, nullptr); // up by three rows
    const Surface& s = *w.GetSurface();
    // Row 3 has moved to row 0, so column 4 shows 304. The last row, 7, is now row 4, hence 709
    // below.
    EXPECT_EQ(s.At(4, 0), 304u);
    EXPECT_EQ(s.At(9, 4), 709u);
    for (int y = 0; y < 8; ++y) {
        // Rows 0 to 4 took their pixels from rows 3 to 7; rows 5 to 7 had no row left to take
        // from.
        EXPECT_EQ(IsPointInUpdateRegion(w.HWindow, 0, y), y >= 5) << y;
    }
    EXPECT_TRUE(IsErasePending(w.HWindow));
    RECT bounds;
    GetUpdateRect(w.HWindow, &bounds, FALSE);
    EXPECT_EQ(bounds, (RECT{0, 5, 10, 8}));
}

TEST(PaintTest, ScrollWindowWithinARectangleAndClip) {
    NumberedWindow w;
    ASSERT_TRUE(w.Create());
    w.Fill();
    const RECT area{2, 2, 8, 6};
    // The area is columns 2 to 7 and rows 2 to 5. Columns 4 to 7 take the pixels of 2 to 5,
    // columns 2 and 3 are uncovered, and the old 6 and 7 would land at 8 and 9, beyond the clip.
    ScrollWindow(w.HWindow, 2, 0, &area, &area);
    const Surface& s = *w.GetSurface();
    EXPECT_EQ(s.At(1, 3), 301u); // outside the rectangle: untouched
    EXPECT_EQ(s.At(4, 3), 302u); // moved two to the right
    EXPECT_EQ(s.At(7, 3), 305u); // what crossed the clip is gone
    EXPECT_EQ(s.At(8, 3), 308u);
    EXPECT_TRUE(IsPointInUpdateRegion(w.HWindow, 2, 3));
    EXPECT_TRUE(IsPointInUpdateRegion(w.HWindow, 3, 5));
    EXPECT_FALSE(IsPointInUpdateRegion(w.HWindow, 4, 3));
    EXPECT_FALSE(IsPointInUpdateRegion(w.HWindow, 1, 3));
}

TEST(PaintTest, ScrollWindowCarriesThePendingRegionAlong) {
    NumberedWindow w;
    ASSERT_TRUE(w.Create());
    w.Fill();
    // A single pixel, (3, 1), which the scroll carries to (3, 5). If the region stayed behind, the
    // stale pixel would be left unpainted at its new place.
    const RECT cell{3, 1, 4, 2};
    InvalidateRect(w.HWindow, &cell, FALSE);
    ScrollWindow(w.HWindow, 0, 4, nullptr, nullptr);
    EXPECT_TRUE(IsPointInUpdateRegion(w.HWindow, 3, 5));
    // Rows 0 to 3 are uncovered, so row 5 can only be invalid where the pending pixel went.
    EXPECT_FALSE(IsPointInUpdateRegion(w.HWindow, 4, 5));
    // Scrolling by more than the window uncovers everything.
    ScrollWindow(w.HWindow, 0, 100, nullptr, nullptr);
    EXPECT_EQ(w.GetSurface()->At(0, 0), 0u);
    RECT bounds;
    GetUpdateRect(w.HWindow, &bounds, FALSE);
    EXPECT_EQ(bounds, (RECT{0, 0, 10, 8}));
}

// Every scroll against a model of it: a pixel of the changed part (the
// rectangle within the clip) takes the pixel dx, dy before it when that one
// lay in the rectangle, else it is uncovered; the pending region moves the
// same way; nothing outside the changed part changes.
TEST(PaintTest, ScrollWindowAgreesWithItsModelInEveryDirection) {
    class Grid : public TWindow {
    public:
        Grid() : TWindow(nullptr, "grid") {
            Attr.X = 0;
            Attr.Y = 0;
            // Width and height must match W and H below, from which the model works out its
            // indices. They differ, so that rows and columns mixed up would show.
            Attr.W = 13;
            Attr.H = 9;
        }
    };
    struct Case {
        int dx;
        int dy;
        // When false, a null pointer is passed and the rectangle after it is not used.
        bool hasRect;
        RECT rect;
        bool hasClip;
        RECT clip;
    };
    // Covers each axis alone, both at once, a rectangle, a clip, both together, a rectangle that
    // reaches past the client, a distance greater than the width (20 of 13) and no movement at
    // all.
    constexpr Case cases[] = {
        {0, -3, false, {}, false, {}},
        {0, 4, false, {}, false, {}},
        {-5, 0, false, {}, false, {}},
        {3, 2, false, {}, false, {}},
        {-3, 1, true, {1, 1, 12, 8}, false, {}},
        {4, -2, false, {}, true, {0, 0, 8, 9}},
        {-2, -5, true, {-5, 2, 9, 20}, true, {3, 0, 13, 7}},
        {2, 0, true, {2, 2, 8, 6}, true, {2, 2, 8, 6}},
        {20, 0, false, {}, false, {}},
        {0, 0, false, {}, false, {}},
    };
    constexpr int W = 13;
    constexpr int H = 9;
    // Half-open: left and top belong to the rectangle, right and bottom do not.
    auto inside = [](const RECT& r, int x, int y) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    };
    for (const Case& c : cases) {
        // A new window for each case, so no pixel or region is carried over from the one before.
        Grid w;
        ASSERT_TRUE(w.Create());
        Surface& s = *w.GetSurface();
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                s.Set(x, y, static_cast<Pixel>(y * 100 + x));
            }
        }
        ValidateRect(w.HWindow, nullptr);
        // Two cells apart from each other, one wide and one tall. They are invalidated without an
        // erase, so an erase found pending later must come from the scroll.
        const RECT pending[] = {{3, 1, 5, 2}, {10, 6, 11, 8}};
        for (const RECT& r : pending) {
            InvalidateRect(w.HWindow, &r, FALSE);
        }
        // A copy, because the scroll changes the surface in place and s keeps referring to it.
        std::vector<Pixel> before(s.Pixels().begin(), s.Pixels().end());
        std::vector<bool> maskBefore;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                maskBefore.push_back(IsPointInUpdateRegion(w.HWindow, x, y));
            }
        }

        ScrollWindow(w.HWindow, c.dx, c.dy, c.hasRect ? &c.rect : nullptr,
                     c.hasClip ? &c.clip : nullptr);

        const RECT client{0, 0, W, H};
        const RECT area = c.hasRect ? IntersectRect(c.rect, client) : client;
        // Only pixels in changed may change, but their sources are looked up in area. With dx -2,
        // dy -5 the area is {0, 2, 9, 9} and the changed part {3, 2, 9, 7}: pixel (3, 2) comes
        // from (5, 7), outside the clip but inside the rectangle, so it still moves in.
        const RECT changed = c.hasClip ? IntersectRect(area, c.clip) : area;
        RECT bounds{0, 0, 0, 0};
        bool uncovered = false;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const int i = y * W + x;
                Pixel pixel = before[static_cast<std::size_t>(i)];
                bool invalid = maskBefore[static_cast<std::size_t>(i)];
                bool known = true;
                if (inside(changed, x, y)) {
                    const int sx = x - c.dx;
                    const int sy = y - c.dy;
                    if (inside(area, sx, sy)) {
                        pixel = before[static_cast<std::size_t>(sy * W + sx)];
                        invalid = maskBefore[static_cast<std::size_t>(sy * W + sx)];
                    } else {
                        // In the same case pixel (8, 2) would come from (10, 7), outside the area,
                        // so it counts as uncovered.
                        invalid = true;
                        known = false; // uncovered: painted later
                        uncovered = true;
                    }
                }
                // What an uncovered pixel shows before the next paint is left open; only its being
                // invalid is checked.
                if (known) {
                    EXPECT_EQ(s.At(x, y), pixel) << c.dx << "," << c.dy << " at " << x << "," << y;
                }
                EXPECT_EQ(IsPointInUpdateRegion(w.HWindow, x, y), invalid)
                    << c.dx << "," << c.dy << " at " << x << "," << y;
                if (invalid) {
                    // The start value is an empty rectangle, which the union has to leave out;
                    // taken as a point it would pull the bounds to the origin.
                    bounds = UnionRect(bounds, RECT{x, y, x + 1, y + 1});
                }
            }
        }
        RECT got;
        GetUpdateRect(w.HWindow, &got, FALSE);
        EXPECT_EQ(got, bounds) << c.dx << "," << c.dy;
        // An erase is due exactly when something was uncovered. With a distance of 0, 0 nothing
        // is, although the two pending cells are still invalid.
        EXPECT_EQ(IsErasePending(w.HWindow), uncovered) << c.dx << "," << c.dy;
    }
}

// The class brush erases exactly the invalid pixels, and every drawing call
// of the paint keeps to them, also where a row holds several separate runs.
TEST(PaintTest, EraseAndPaintKeepToAnUnevenRegion) {
    class Uneven : public TWindow {
    public:
        Uneven() : TWindow(nullptr, "uneven") {
            Attr.X = 0;
            Attr.Y = 0;
            Attr.W = 24;
            Attr.H = 8;
        }
        void GetWindowClass(WNDCLASS& wc) override {
            TWindow::GetWindowClass(wc);
            // Light grey differs from the old colour and from the black and white of the paint, so
            // an erased pixel can be told from both.
            wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
        }
        void Paint(HDC dc, PAINTSTRUCT&) override {
            // Recorded in both updates. In the first one the paint ends here, so the check sees
            // the bare result of the erase.
            GetClipBox(dc, &clip);
            if (!draw) {
                return;
            }
            // Left half: a white box with a black outline; right half: stripes
            // of ink one pixel wide.
            SelectObject(dc, GetStockObject(WHITE_BRUSH));
            Rectangle(dc, 0, 0, 12, 8);
            static constexpr BYTE stripes[] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA,
                                               0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
            // One bit a pixel: a row of 16 takes two bytes, so 8 rows need the 16 bytes above.
            // Only 12 of the 16 columns are copied.
            const HBITMAP bits = CreateBitmap(16, 8, 1, 1, stripes);
            const HDC mem = CreateCompatibleDC(dc);
            const HGDIOBJ old = SelectObject(mem, bits);
            BitBlt(dc, 12, 0, 12, 8, mem, 0, 0, NOTSRCCOPY);
            // The bitmap has to be selected out before it is deleted, since GDI does not delete
            // one that a DC still holds.
            SelectObject(mem, old);
            DeleteDC(mem);
            DeleteObject(bits);
        }
        bool draw = false;
        RECT clip{};
    } w;
    ASSERT_TRUE(w.Create());
    constexpr Pixel kOld = 0x123456;
    // A colour that neither the brush nor the paint uses marks the pixels that must stay
    // untouched.
    w.GetSurface()->Fill(w.GetSurface()->Bounds(), kOld);
    ValidateRect(w.HWindow, nullptr);
    // The first two rectangles overlap in row 3. With the other two, that row has three separate
    // runs: columns 2 to 13, 16 to 18 and 21 to 22.
    const RECT region[] = {{2, 1, 9, 4}, {6, 3, 14, 6}, {16, 2, 19, 5}, {21, 0, 23, 8}};
    auto invalid = [&](int x, int y) {
        for (const RECT& r : region) {
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
                return true;
            }
        }
        return false;
    };
    for (const RECT& r : region) {
        InvalidateRect(w.HWindow, &r, TRUE);
    }
    UpdateWindow(w.HWindow);
    EXPECT_EQ(w.clip, (RECT{2, 0, 23, 8}));
    const Surface& s = *w.GetSurface();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 24; ++x) {
            EXPECT_EQ(s.At(x, y), invalid(x, y) ? 0xC0C0C0u : kOld) << x << "," << y;
        }
    }

    w.draw = true;
    for (const RECT& r : region) {
        // No erase this time: the pixels are still grey from the first update, so a grey one left
        // over would show a gap in the drawing.
        InvalidateRect(w.HWindow, &r, FALSE);
    }
    UpdateWindow(w.HWindow);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 24; ++x) {
            Pixel expected = invalid(x, y) ? 0xC0C0C0u : kOld;
            if (invalid(x, y) && x < 12) {
                // Right and bottom of the box are exclusive, so its outline runs along column 11
                // and row 7. (11, 4) is invalid and must be black.
                const bool edge = x == 0 || x == 11 || y == 0 || y == 7;
                expected = edge ? kBlackPixel : kWhitePixel;
            } else if (invalid(x, y)) {
                // The stripes are counted from column 12: (12, 4) is black and (13, 4) white.
                expected = (x - 12) % 2 == 0 ? kBlackPixel : kWhitePixel;
            }
            EXPECT_EQ(s.At(x, y), expected) << x << "," << y;
        }
    }
}

TEST(PaintTest, ValidatingPartOfTheRegionShrinksItsBounds) {
    NumberedWindow w;
    ASSERT_TRUE(w.Create());
    w.Fill();
    const RECT a{1, 1, 3, 3};
    const RECT b{6, 4, 9, 7};
    InvalidateRect(w.HWindow, &a, TRUE);
    InvalidateRect(w.HWindow, &b, TRUE);
    // Covers the first rectangle whole and ends before column 6, where the second begins, so the
    // bounds shrink from {1, 1, 9, 7} to the second one.
    const RECT cut{0, 0, 4, 8};
    ValidateRect(w.HWindow, &cut);
    RECT bounds;
    EXPECT_TRUE(GetUpdateRect(w.HWindow, &bounds, FALSE));
    EXPECT_EQ(bounds, b);
    // The erase stays due as long as part of the region is left, and goes with the last of it.
    EXPECT_TRUE(IsErasePending(w.HWindow));
    ValidateRect(w.HWindow, &b);
    EXPECT_FALSE(GetUpdateRect(w.HWindow, &bounds, FALSE));
    EXPECT_FALSE(IsErasePending(w.HWindow));
}

TEST(PaintTest, ResizeKeepsPixelsAndInvalidatesTheNewPart) {
    NumberedWindow w;
    ASSERT_TRUE(w.Create());
    w.Fill();
    ResizeClient(w.HWindow, 12, 8);
    RECT r;
    GetClientRect(w.HWindow, &r);
    EXPECT_EQ(r, (RECT{0, 0, 12, 8}));
    // The rows are now 12 pixels long instead of 10. Pixels copied as one block, not row by row,
    // would have shifted.
    EXPECT_EQ(w.GetSurface()->At(9, 7), 709u);
    EXPECT_FALSE(IsPointInUpdateRegion(w.HWindow, 9, 7));
    EXPECT_TRUE(IsPointInUpdateRegion(w.HWindow, 10, 7));
}

} // namespace

namespace {

TEST(PaintTest, AHiddenWindowHoldsNoPixelsAndPaintsAllWhenShownAgain) {
    PaintedWindow w;
    ASSERT_TRUE(w.Create());
    ShowWindow(w.HWindow, SW_SHOW);
    UpdateWindow(w.HWindow);
    // Only the difference counts later, however often showing and updating have painted so far.
    const int paints = w.paints;
    ShowWindow(w.HWindow, SW_HIDE);
    // Taken while the window is hidden and used after it is shown again: the surface object has to
    // stay the same while its pixels go and come back.
    const Surface& s = *GetWindowSurface(w.HWindow);
    EXPECT_TRUE(s.Released());
    EXPECT_TRUE(s.Indices().empty());
    EXPECT_EQ(s.Width(), 40); // the client keeps its size
    // Drawing into it meanwhile keeps nothing.
    HDC dc = GetDC(w.HWindow);
    const RECT some{0, 0, 5, 5};
    FillRect(dc, &some, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(w.HWindow, dc);
    EXPECT_TRUE(s.Indices().empty());
    // Reading a released surface gives white and must not reach into the empty index storage.
    EXPECT_EQ(s.At(1, 1), kWhitePixel);
    // Shown again: all of it is invalid, erased and painted.
    ShowWindow(w.HWindow, SW_SHOW);
    EXPECT_FALSE(s.Released());
    const RECT all{0, 0, 40, 30};
    // One index for each pixel, 1200 in all, is back before anything is painted.
    EXPECT_EQ(s.Indices().size(), 40u * 30u);
    UpdateWindow(w.HWindow);
    EXPECT_EQ(w.paints, paints + 1);
    EXPECT_EQ(w.lastPaint, all);
    EXPECT_EQ(CountPixels(s, kBlackPixel), 40 * 30);
}

} // namespace
