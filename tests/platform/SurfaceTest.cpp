// Indexed window surfaces against 32-bit ones: the same drawing gives the
// same pixels, however many colours it uses.
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The same operations on a 32-bit and an indexed surface.
struct Pair {
    Surface direct;
    Surface indexed;
    Pair(int w, int h)
        : direct(w, h, kWhitePixel, Surface::Storage::Direct),
          indexed(w, h, kWhitePixel, Surface::Storage::Indexed) {}
    template <typename Op>
    void Do(Op&& op) {
        op(direct);
        op(indexed);
    }
    // Being const, this calls the const Pixels(). The non-const one turns an indexed surface into
    // a 32-bit one, so dropping the const would convert the surface under test and break the
    // Indexed() checks that follow. A failed ASSERT leaves this function but not the calling test.
    void ExpectSame() const {
        ASSERT_EQ(indexed.Width(), direct.Width());
        ASSERT_EQ(indexed.Height(), direct.Height());
        const std::vector<Pixel> a(direct.Pixels().begin(), direct.Pixels().end());
        const std::vector<Pixel> b(indexed.Pixels().begin(), indexed.Pixels().end());
        ASSERT_EQ(a, b);
        for (int y = 0; y < direct.Height(); ++y) {
            for (int x = 0; x < direct.Width(); ++x) {
                ASSERT_EQ(indexed.At(x, y), direct.At(x, y)) << x << "," << y;
            }
        }
    }
};

// The multiplier is odd, so within the 24-bit mask different i give different colours: Colour(0)
// is 0x123456, Colour(1) is 0x133659. The int product overflows above about 32500; the tests stay
// at 1000 or below.
Pixel Colour(int i) {
    return static_cast<Pixel>((i * 0x010203 + 0x123456) & 0x00FFFFFF);
}

TEST(SurfaceTest, IndexedSurfaceDrawsAsA32BitOne) {
    Pair p(37, 23);
    // The fixed seed makes the sequence the same on each run, so a failing step can be reproduced.
    std::mt19937 rng(7);
    const std::vector<BYTE> bits{0xA5, 0x3C, 0xFF, 0x00, 0x81, 0x7E};
    for (int step = 0; step < 3000; ++step) {
        // Few colours at first, then more than a palette holds.
        const int colours = step < 1500 ? 6 : 400;
        const Pixel a = Colour(static_cast<int>(rng() % colours));
        const Pixel b = Colour(static_cast<int>(rng() % colours));
        // x runs from -4 to 40 and y from -4 to 25, so on the 37 x 23 surface many operations lie
        // partly or wholly outside and both storages must clip alike.
        const int x = static_cast<int>(rng() % 45) - 4;
        const int y = static_cast<int>(rng() % 30) - 4;
        const int w = static_cast<int>(rng() % 20);
        switch (rng() % 6) {
        case 0:
            p.Do([&](Surface& s) { s.Set(x, y, a); });
            break;
        case 1:
            p.Do([&](Surface& s) { s.Fill(RECT{x, y, x + w, y + w / 2}, a); });
            break;
        case 2:
            p.Do([&](Surface& s) { s.FillRun(y, x, x + w, a); });
            break;
        case 3: {
            // Runs the caller keeps on the surface and within the bits.
            const int W = p.direct.Width();
            // abs and the modulus bring the column inside: with W = 37, x = -4 gives 4 and x = 40
            // gives 3. The count n is then cut at the right edge and may be 0.
            const int at = std::abs(x) % W;
            const int n = std::min(w, W - at);
            // The highest bit read is 19 + 19 - 1 = 37, within the 48 bits of the six bytes.
            const int sx = static_cast<int>(rng() % 20);
            const int row = std::abs(y) % p.direct.Height();
            p.Do([&](Surface& s) { s.PutBits(row, at, bits.data(), sx, n, a, b); });
            break;
        }
        case 4: {
            // Overlapping moves both ways, as scrolling does.
            const int n = 12;
            const int from = std::abs(x) % (p.direct.Width() - n);
            const int to = std::abs(w) % (p.direct.Width() - n);
            const int H = p.direct.Height();
            const int row = std::abs(y) % H;
            // Neighbouring rows first, the last row pairing with row 0; then one row with the
            // columns swapped. There from = 3 and to = 7 make the spans 3..14 and 7..18, which
            // share 7..14.
            p.Do([&](Surface& s) { s.MoveRun(row, to, (row + 1) % H, from, n); });
            p.Do([&](Surface& s) { s.MoveRun(row, from, row, to, n); });
            break;
        }
        default:
            if (step % 50 == 0) {
                // Widths of 30 to 39 keep Width() - n in the move case at 18 or more, so its
                // modulus cannot reach zero.
                p.Do([&](Surface& s) { s.Resize(30 + std::abs(x) % 10, 18 + std::abs(y) % 8, a); });
            }
            break;
        }
        if (step % 100 == 0) {
            p.ExpectSame();
            // Up to here at most white and six colours have been used, so the palette has no
            // reason to give way. Later steps may convert the surface, and just the pixels are
            // compared.
            if (step < 1500) {
                EXPECT_TRUE(p.indexed.Indexed()) << step;
            }
        }
    }
    p.ExpectSame();
}

TEST(SurfaceTest, ColoursNoLongerShownMakeRoomInThePalette) {
    Surface s(16, 8, kWhitePixel, Surface::Storage::Indexed);
    for (int i = 0; i < 1000; ++i) {
        s.Fill(s.Bounds(), Colour(i));
        // At most two colours are on the surface at a time, though 1001 different ones pass
        // through. Without reuse of entries the palette would be full after about 256 of them.
        s.Set(i % 16, 0, Colour(i + 1));
    }
    EXPECT_TRUE(s.Indexed());
    EXPECT_LE(s.Palette().size(), 256u);
    EXPECT_EQ(s.At(5, 3), Colour(999));
    // The last round fills with Colour(999) and sets column 999 % 16 = 7 of row 0 to Colour(1000).
    EXPECT_EQ(s.At(999 % 16, 0), Colour(1000));
}

TEST(SurfaceTest, MakingRoomForTheBackgroundKeepsTheInkColour) {
    // White and 254 colours shown, then nine of them painted over: the
    // palette holds 255 entries. The glyph's ink takes the last free entry;
    // its background finds the palette full and drops the nine, which
    // renumbers the ink.
    Pair p(300, 1);
    for (int x = 0; x < 254; ++x) {
        p.Do([&](Surface& s) { s.Set(x, 0, Colour(x)); });
    }
    // Columns 0 to 9 are covered; column 0 had this colour already, so Colour(1) to Colour(9)
    // vanish.
    p.Do([](Surface& s) { s.FillRun(0, 0, 10, Colour(0)); });
    const std::vector<BYTE> bits{0xF0, 0x0F};
    const Pixel ink = Colour(500);
    const Pixel back = Colour(501);
    // The highest bit is the leftmost pixel: ink at 260..263, background at 264..271, ink at
    // 272..275.
    p.Do([&](Surface& s) { s.PutBits(0, 260, bits.data(), 0, 16, ink, back); });
    EXPECT_TRUE(p.indexed.Indexed());
    p.ExpectSame();
    EXPECT_EQ(p.indexed.At(260, 0), ink);
    EXPECT_EQ(p.indexed.At(264, 0), back);
}

TEST(SurfaceTest, MoreColoursThanThePaletteHoldsTurnTo32BitPixels) {
    Pair p(20, 20);
    for (int i = 0; i < 400; ++i) {
        // Each pixel gets its own colour and keeps it, so no entry can be freed. With white still
        // showing, i = 255 brings the 257th colour.
        p.Do([&](Surface& s) { s.Set(i % 20, i / 20, Colour(i)); });
    }
    EXPECT_FALSE(p.indexed.Indexed());
    EXPECT_TRUE(p.indexed.Indices().empty());
    p.ExpectSame();
}

TEST(SurfaceTest, WritablePixelsTurnAnIndexedSurfaceTo32Bit) {
    Surface s(4, 2, kWhitePixel, Surface::Storage::Indexed);
    s.Set(1, 1, kBlackPixel);
    // Writes through the span bypass the palette, so the surface has to hold 32-bit pixels before
    // it hands the span out.
    const std::span<Pixel> pixels = s.Pixels();
    EXPECT_FALSE(s.Indexed());
    // Row 1, column 1 of a surface 4 wide: 1 * 4 + 1 = 5.
    EXPECT_EQ(pixels[5], kBlackPixel);
    pixels[0] = Colour(3);
    EXPECT_EQ(s.At(0, 0), Colour(3));
}

TEST(SurfaceTest, AWindowSurfaceIsIndexed) {
    TWindow w(nullptr, "plain");
    w.Attr.W = 30;
    w.Attr.H = 20;
    ASSERT_TRUE(w.Create());
    const Surface* s = GetWindowSurface(w.HWindow);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->Indexed());
    EXPECT_EQ(s->Indices().size(), 30u * 20u);
    w.Destroy();
}

} // namespace
