/*
 * Checks the about box's fixed text table and the pixels the box paints with the fonts it is
 * given. The drawing test registers a dialog template, queues an action on a scripted modal
 * service and runs the dialog; the action then inspects the dialog's surface while its window is
 * open. The same font set is altered between two runs, so a box that kept glyphs from the first
 * run would paint equal pictures and fail.
 */
#include "shell/AboutDlg.h"

#include <gtest/gtest.h>

#include <functional>

#include "ShellTestSupport.h"
#include "platform/Gdi.h"
#include "platform/ModalService.h"
#include "platform/Resources.h"

namespace {

DialogTemplate AboutTemplate() {
    DialogTemplate t;
    t.caption = "MDI Hangul Editor";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.x = 19;
    t.y = 30;
    t.cx = 188;
    t.cy = 134;
    t.controls.push_back({1, "BUTTON", "OK", 77, 111, 32, 14, BS_DEFPUSHBUTTON});
    return t;
}

// Black pixels of the dialog's face within a rectangle.
int Ink(const TDialog& d, int left, int top, int right, int bottom) {
    // The rectangle is half open, right and bottom excluded, so neighbouring cells can be counted
    // without overlap: 100 to 284 is exactly 23 cells of 8 pixels.
    const Surface* s = GetWindowSurface(d.HWindow);
    int n = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            n += s->At(x, y) == kBlackPixel ? 1 : 0;
        }
    }
    return n;
}

TEST(AboutDlg, TextTable) {
    EXPECT_EQ(AboutHeading().x, 100);
    EXPECT_EQ(AboutHeading().y, 20);
    EXPECT_EQ(AboutHeading().text.size(), 23u);
    for (int k = 1; k <= AboutLineCount; ++k) {
        const AboutLine& line = AboutLines()[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(line.x, 50);
        EXPECT_EQ(line.y, 55 + 20 * (k - 1));
        EXPECT_FALSE(line.text.empty());
    }
    EXPECT_EQ(AboutLines()[3].text.view(), " ");
    EXPECT_EQ(AboutLines()[6].text.view(), "    ");
    EXPECT_EQ(AboutLines()[7].text.view().substr(0, 18), "    1992.12.12.   ");
}

TEST(AboutDlg, DrawsWithTheFontsAsTheyAreNow) {
    RegisterDialogResource("AboutBox", AboutTemplate());
    ScriptedModalService modal;
    ScopedModalService scoped(modal);
    RecordingWindow parent(640, 480);
    ASSERT_TRUE(parent.Create());
    TFontSet fonts;
    FillPatternFont(fonts);

    std::vector<Pixel> first;
    std::vector<Pixel> second;
    const auto look = [&](std::vector<Pixel>& keep, bool spacesBlank) {
        // The action has to be queued before Execute, which runs it in place of a user and returns
        // its result, here IDOK.
        modal.QueueDialogAction([&](TDialog& d) {
            UpdateWindow(d.HWindow);
            // The heading: 23 cells of 8 pixels from x = 100, nothing right of them.
            EXPECT_GT(Ink(d, 100, 20, 284, 36), 100);
            EXPECT_EQ(Ink(d, 284, 20, 376, 36), 0);
            // Line k at y = 55 + 20 (k - 1); line 4 is a lone space.
            EXPECT_GT(Ink(d, 50, 55, 350, 71), 100);
            if (spacesBlank) {
                EXPECT_EQ(Ink(d, 50, 115, 376, 131), 0);
            }
            EXPECT_GT(Ink(d, 50, 195, 350, 211), 50);
            const Surface* s = GetWindowSurface(d.HWindow);
            // The pixels are copied out because the dialog object ends with this call of look,
            // while the two pictures are compared after both runs.
            keep.assign(s->Pixels().begin(), s->Pixels().end());
            return IDOK;
        });
        TAboutDlg dialog(&parent, "AboutBox", fonts);
        EXPECT_EQ(dialog.Execute(), IDOK);
    };
    look(first, true);
    // A font command reloads the same font set: the box shows the new glyphs.
    for (BYTE& b : fonts.latinGlyphs) {
        // Changing the bytes in place keeps the TFontSet object the same. A uniformly blank byte
        // turns into a mix of ink and paper (0x00 becomes 0x5A), which is why the second run no
        // longer expects the lone space to be empty.
        b = static_cast<BYTE>(b ^ 0x5A);
    }
    look(second, false);
    EXPECT_NE(first, second);
    ASSERT_EQ(modal.dialogs.size(), 2u);
    EXPECT_EQ(modal.dialogs[0].resourceName, "AboutBox");
    ClearResources();
}

} // namespace
