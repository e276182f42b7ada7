// Windows that show one row of text or none, as when the user shrinks an
// editor window to its title bar: every key that moves the view by the
// window's height must still leave the cursor on a line of the document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NavigationTestSupport.h"
#include "TestWindow.h"
#include "codes/ControlChars.h"
#include "engine/Block.h"
#include "engine/Scroll.h"
#include "platform/Keyboard.h"
#include "platform/ScrollBar.h"

namespace {

using navigation_test::DocumentIsSound;
using navigation_test::GoTo;
using navigation_test::Mark;
using navigation_test::NumberedLines;

class ShortWindow : public testing::Test {
protected:
    void Open(int height, int lines = 10) {
        window = TestWindow::Open(640, height);
        window->SetLines(NumberedLines(lines));
        // The tests compare typed letters with the text of the line, so Hangul input is switched
        // off.
        B().hangulMode = 0;
    }
    TEditBuffer& B() { return window->Buffer(); }
    void Press(int vk, UINT modifiers = 0) {
        window->Key(vk, modifiers);
        // A failed assertion here leaves only Press; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(DocumentIsSound(B()));
    }

    std::unique_ptr<TestWindow> window;
};

TEST_F(ShortWindow, TypingAfterCtrlPageDownInATwoRowWindowGoesIntoTheLastLine) {
    Open(40);
    // (40 + 1) / 20 - 1 is 1: winRows is the number of the last full row counted from 0, so two
    // rows give 1.
    ASSERT_EQ(B().winRows, 1);
    Press(VK_NEXT, KEY_CONTROL);
    EXPECT_EQ(B().topLine, 9);
    EXPECT_EQ(B().curLine, 9);
    window->Type("  x");
    window->Char(Enter);
    ASSERT_TRUE(DocumentIsSound(B()));
    std::vector<std::string> expected = NumberedLines(10);
    expected[9] = "  xL9";
    expected.push_back("  "); // the new line takes the indentation
    EXPECT_EQ(window->Lines(), expected);
    EXPECT_EQ(B().curLine, 10);
}

// Heights around the one-row and two-row limits: (height + 1) / 20 - 1 is
// -1 below 19 pixels, 0 up to 38 and 1 up to 58.
class ShortWindowHeight : public ShortWindow, public testing::WithParamInterface<int> {};

TEST_P(ShortWindowHeight, CtrlPageDownShowsTheLastLine) {
    Open(GetParam());
    Press(VK_NEXT, KEY_CONTROL);
    // For winRows of -1, 0, 1 and 2 the first term is 12, 11, 10 and 9. Without the limit of 9,
    // the last line's index, the shorter windows would start their view past the document.
    EXPECT_EQ(B().topLine, std::min(10 - B().winRows + 1, 9));
    EXPECT_LE(B().curLine, 9);
    EXPECT_EQ(GetScrollPos(window->HWindow, SB_VERT), B().topLine);
}

TEST_P(ShortWindowHeight, TheScrollRangeEndsAtTheLastLine) {
    Open(GetParam());
    // Starting at -1, a value no correct range has here, shows up a query that fills in nothing.
    int low = -1;
    int high = -1;
    GetScrollRange(window->HWindow, SB_VERT, &low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, std::min(10 - B().winRows + 1, 9));
    EXPECT_EQ(B().vScrollMax, high);
}

TEST_P(ShortWindowHeight, PageDownAndUpMoveAtLeastOneLine) {
    Open(GetParam());
    // In the lowest windows winRows is 0 or -1, and a page of that size would stand still or go
    // backwards.
    const int page = std::max<int>(B().winRows, 1);
    Press(VK_NEXT);
    EXPECT_EQ(B().curLine, page);
    EXPECT_EQ(B().topLine, page);
    Press(VK_PRIOR);
    EXPECT_EQ(B().curLine, 0);
    EXPECT_EQ(B().topLine, 0);
    // Twelve pages of at least one line are more than the ten lines there are, so the end is met
    // at every height.
    for (int i = 0; i < 12; ++i) {
        Press(VK_NEXT);
    }
    EXPECT_LE(B().topLine, 9);
}

TEST_P(ShortWindowHeight, DownToTheEndKeepsTheViewOnTheDocument) {
    Open(GetParam());
    for (int i = 0; i < 12; ++i) {
        Press(VK_DOWN);
    }
    EXPECT_EQ(B().curLine, 9);
    // Even where winRows is -1 the caret keeps row 0, so the bound never falls below 0.
    EXPECT_LE(B().caretRow, std::max<int>(B().winRows, 0));
    for (int i = 0; i < 12; ++i) {
        Press(VK_UP);
    }
    EXPECT_EQ(B().curLine, 0);
    EXPECT_EQ(B().topLine, 0);
}

TEST_P(ShortWindowHeight, ThumbAndLineScrollsStopAtTheLastLine) {
    Open(GetParam());
    // Position 30 lies far past the ten lines and must be cut to 9; the line and page scrolls that
    // follow then have nowhere left to go.
    window->Scroll(SB_VERT, SB_THUMBPOSITION, 30);
    ASSERT_TRUE(DocumentIsSound(B()));
    EXPECT_EQ(B().topLine, 9);
    for (int i = 0; i < 3; ++i) {
        window->Scroll(SB_VERT, SB_LINEDOWN);
        window->Scroll(SB_VERT, SB_PAGEDOWN);
        ASSERT_TRUE(DocumentIsSound(B()));
    }
    EXPECT_EQ(B().topLine, 9);
}

TEST_P(ShortWindowHeight, PasteOnRowZeroKeepsTheCaretOnARow) {
    Open(GetParam());
    GoTo(*window, 9, 0, 0);
    Mark(B(), 2, 4);
    BlockCopy(B(), window->HWindow);
    ASSERT_TRUE(DocumentIsSound(B()));
    EXPECT_EQ(B().curLine, 12);
    EXPECT_GE(B().caretRow, 0);
}

TEST_F(ShortWindow, ShrinkingLeavesTheCursorOnItsLineAndKeysGoOnFromThere) {
    Open(400, 40);
    // Row 15 fits the 400-pixel window but not the 30-pixel one, so the resize leaves the caret
    // below the visible part.
    GoTo(*window, 30, 0, 15);
    window->Resize(640, 30);
    ASSERT_EQ(B().winRows, 0);
    ASSERT_TRUE(DocumentIsSound(B()));
    EXPECT_EQ(B().curLine, 30);
    window->Type("ab");
    window->Char(Enter);
    ASSERT_TRUE(DocumentIsSound(B()));
    EXPECT_EQ(window->Line(30), "ab");
    EXPECT_EQ(window->Line(31), "L30");
    EXPECT_EQ(B().curLine, 31);
    EXPECT_EQ(B().caretRow, 0); // Enter brought the caret back into view
    Press(VK_NEXT, KEY_CONTROL);
    // Enter has added a line to the 40, so the last index is now 40, and Down must stay there.
    EXPECT_EQ(B().curLine, 40);
    Press(VK_DOWN);
    EXPECT_EQ(B().curLine, 40);
}

TEST_F(ShortWindow, AViewStoredPastTheDocumentComesBackToTheLastLine) {
    // As a desktop restore does with the view of a file that has shrunk.
    Open(40);
    B().topLine = 25;
    B().caretRow = 3;
    SyncLineToCaret(B(), window->HWindow);
    ASSERT_TRUE(DocumentIsSound(B()));
    EXPECT_EQ(B().topLine, 9);
    EXPECT_EQ(B().caretRow, 0);
    EXPECT_EQ(B().curLine, 9);
    EXPECT_EQ(GetScrollPos(window->HWindow, SB_VERT), 9);
}

// 18 and 19, 38 and 39, 58 and 59 are the neighbours between which winRows steps from -1 to 0, to
// 1 and to 2.
INSTANTIATE_TEST_SUITE_P(Heights, ShortWindowHeight, testing::Values(0, 18, 19, 38, 39, 40, 58, 59),
                         [](const testing::TestParamInfo<int>& info) {
                             return "h" + std::to_string(info.param);
                         });

} // namespace
