// Update regions, erasing, paint clipping and ScrollWindow.
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Paints its whole client black, counting erases and paints; the class
// background is white.
class PaintedWindow : public TWindow {
public:
    PaintedWindow() : TWindow(nullptr, "painted") {
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = 40;
        Attr.H = 30;
        MapMessage(WM_ERASEBKGND, &PaintedWindow::Erase);
    }
    void Erase(TMessage& msg) {
        ++erases;
        DefWndProc(msg);
    }
    void Paint(HDC dc, PAINTSTRUCT& ps) override {
        ++paints;
        lastPaint = ps.rcPaint;
        const RECT all{0, 0, 40, 30};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    int erases = 0;
    int paints = 0;
    RECT lastPaint{};
};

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
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(w.HWindow, dc);

    const RECT a{5, 5, 10, 8};
    const RECT b{20, 20, 22, 25};
    InvalidateRect(w.HWindow, &a, TRUE);
    InvalidateRect(w.HWindow, &b, FALSE);
    EXPECT_TRUE(IsPointInUpdateRegion(w.HWindow, 5, 5));
    EXPECT_FALSE(IsPointInUpdateRegion(w.HWindow, 15, 15));
    RECT bounds;
    EXPECT_TRUE(GetUpdateRect(w.HWindow, &bounds, FALSE));
    EXPECT_EQ(bounds, (RECT{5, 5, 22, 25}));

    w.erases = 0;
    UpdateWindow(w.HWindow);
    EXPECT_EQ(w.erases, 1);
    EXPECT_EQ(w.paints, 2);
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
    InvalidateRect(w.HWindow, nullptr, FALSE);
    EXPECT_FALSE(IsErasePending(w.HWindow));
    UpdateWindow(w.HWindow);
    EXPECT_EQ(w.erases, 0);
    InvalidateRect(w.HWindow, nullptr, TRUE);
    EXPECT_TRUE(IsErasePending(w.HWindow));
    UpdateWindow(w.HWindow);
    EXPECT_EQ(w.erases, 1);
}

TEST(PaintTest, RectanglesOutsideTheClientAreIgnored) {
    PaintedWindow w;
    ASSERT_TRUE(w.Create());
    UpdateWindow(w.HWindow);
    const RECT outside{-100, -100, -1, -1};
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
                s.Set(x, y, static_cast<Pixel>(y * 100 + x));
            }
        }
        ValidateRect(HWindow, nullptr);
    }
};

TEST(PaintTest, ScrollWindowMovesPixelsAndInvalidatesWhatItUncovers) {
    NumberedWindow w;
    ASSERT_TRUE(w.Create());
    w.Fill();
    ScrollWindow(w.HWindow, 0, -3, nullptr, nullptr); // up by three rows
    const Surface& s = *w.GetSurface();
    EXPECT_EQ(s.At(4, 0), 304u);
    EXPECT_EQ(s.At(9, 4), 709u);
    for (int y = 0; y < 8; ++y) {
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
    const RECT cell{3, 1, 4, 2};
    InvalidateRect(w.HWindow, &cell, FALSE);
    ScrollWindow(w.HWindow, 0, 4, nullptr, nullptr);
    EXPECT_TRUE(IsPointInUpdateRegion(w.HWindow, 3, 5));
    EXPECT_FALSE(IsPointInUpdateRegion(w.HWindow, 4, 5));
    // Scrolling by more than the window uncovers everything.
    ScrollWindow(w.HWindow, 0, 100, nullptr, nullptr);
    EXPECT_EQ(w.GetSurface()->At(0, 0), 0u);
    RECT bounds;
    GetUpdateRect(w.HWindow, &bounds, FALSE);
    EXPECT_EQ(bounds, (RECT{0, 0, 10, 8}));
}

TEST(PaintTest, ResizeKeepsPixelsAndInvalidatesTheNewPart) {
    NumberedWindow w;
    ASSERT_TRUE(w.Create());
    w.Fill();
    ResizeClient(w.HWindow, 12, 8);
    RECT r;
    GetClientRect(w.HWindow, &r);
    EXPECT_EQ(r, (RECT{0, 0, 12, 8}));
    EXPECT_EQ(w.GetSurface()->At(9, 7), 709u);
    EXPECT_FALSE(IsPointInUpdateRegion(w.HWindow, 9, 7));
    EXPECT_TRUE(IsPointInUpdateRegion(w.HWindow, 10, 7));
}

} // namespace
