// A button's "&" marks its mnemonic: it is not drawn, the letter after it is
// underlined.
#include "platform/ButtonLabel.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

namespace {

TEST(ButtonLabelTest, AmpersandsMarkTheMnemonic) {
    struct Case {
        const char* title;
        const char* shown;
        int underlined;
    };
    const Case cases[] = {
        {"&OK", "OK", 0},
        {"&Cancel", "Cancel", 0},
        {"Save &As", "Save As", 5},
        {"OK", "OK", -1},
        {"", "", -1},
        {"Tom && Jerry", "Tom & Jerry", -1},
        {"&&&Yes", "&Yes", 1},
        {"Trailing&", "Trailing", -1},
        {"&One &Two", "One Two", 0}, // only the first mark counts
    };
    for (const Case& c : cases) {
        const ButtonLabel label = ParseButtonLabel(c.title);
        EXPECT_EQ(label.text, c.shown) << c.title;
        EXPECT_EQ(label.underlined, c.underlined) << c.title;
    }
}

class Holder : public TWindow {
public:
    Holder() : TWindow(nullptr, "holder") {
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = 200;
        Attr.H = 100;
    }
};

// The pixels of a painted button.
std::vector<Pixel> PaintedButton(Holder& holder, int id, const char* text) {
    auto* button = MakeWindow<TControl>(&holder, id, "BUTTON", text, 0, 0, 60, 24);
    EXPECT_TRUE(button->Create());
    InvalidateRect(button->HWindow, nullptr, TRUE);
    UpdateWindow(button->HWindow);
    const Surface& s = *GetWindowSurface(button->HWindow);
    std::vector<Pixel> pixels;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 60; ++x) {
            pixels.push_back(s.At(x, y));
        }
    }
    return pixels;
}

TEST(ButtonLabelTest, ButtonDrawsItsLabelWithoutTheAmpersandAndUnderlinesTheLetter) {
    Holder holder;
    ASSERT_TRUE(holder.Create());
    const std::vector<Pixel> marked = PaintedButton(holder, 1, "&OK");
    const std::vector<Pixel> plain = PaintedButton(holder, 2, "OK");
    // "OK" is centred: 16 pixels from x 22, the 16-pixel cell from y 4; the
    // underline is the cell's last row under the "O".
    const int underlineY = 4 + 15;
    int underline = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 60; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * 60 + x);
            if (y == underlineY && x >= 22 && x < 30) {
                underline += marked[i] == kBlackPixel ? 1 : 0;
                continue;
            }
            ASSERT_EQ(marked[i], plain[i]) << x << "," << y;
        }
    }
    EXPECT_GE(underline, 6);
    holder.Destroy();
}

} // namespace
