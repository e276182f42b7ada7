// The marked block when Delete joins a line into the one above it: marks move
// with their text and never take in text that was not marked; a block whose
// lines are all joined away is empty, and the block commands do nothing with
// an empty block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NavigationTestSupport.h"
#include "TestWindow.h"
#include "engine/Block.h"
#include "engine/Clipboard.h"
#include "platform/Clipboard.h"
#include "platform/Keyboard.h"

namespace {

using navigation_test::DocumentIsSound;
using navigation_test::GoTo;
using navigation_test::Mark;
using Lines = std::vector<std::string>;

// Lines "a", "b", "c", "d" cut to lineCount lines, a block marked, the
// cursor at the end of line `at` and Delete: where the marks go.
struct JoinCase {
    const char* name;
    int lineCount;
    int first;
    int last;
    int at;
    int expectedFirst;
    int expectedLast;
};

// clang-format off
const JoinCase JoinCases[] = {
    // name                        lines first last at  first last
    {"MarkedLastLine",             3,    2,    2,   1,  1,    0},
    {"MarkedMiddleLine",           4,    2,    2,   1,  2,    1},
    {"MarkedLastLineIntoLineZero", 2,    1,    1,   0,  0,    -1},
    {"MarkedLastTwoLines",         3,    1,    2,   1,  1,    1},
    {"MarkedLineAboveTheJoin",     3,    0,    0,   1,  0,    0},
    {"MarkedCursorLine",           3,    1,    1,   1,  1,    1},
    {"WholeDocumentMarked",        3,    0,    2,   1,  0,    1},
};
// clang-format on

class JoinMarks : public testing::TestWithParam<JoinCase> {
protected:
    void SetUp() override { window = TestWindow::Open(640, 400); }
    TEditBuffer& B() { return window->Buffer(); }

    std::unique_ptr<TestWindow> window;
};

TEST_P(JoinMarks, MarksFollowTheirTextAndTakeInNoOther) {
    const JoinCase& c = GetParam();
    Lines lines{"a", "b", "c", "d"};
    lines.resize(static_cast<std::size_t>(c.lineCount));
    window->SetLines(lines);
    GoTo(*window, c.at, 1, c.at);
    Mark(B(), c.first, c.last);
    window->Key(VK_DELETE);
    ASSERT_TRUE(DocumentIsSound(B()));
    ASSERT_EQ(B().lineCount, c.lineCount - 1);
    EXPECT_EQ(B().blockFirst, c.expectedFirst);
    EXPECT_EQ(B().blockLast, c.expectedLast);
    EXPECT_EQ(B().blockOn, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, JoinMarks, testing::ValuesIn(JoinCases),
                         [](const testing::TestParamInfo<JoinCase>& info) {
                             return std::string(info.param.name);
                         });

class EmptyBlock : public JoinMarks {
protected:
    // "a", "b", "c" with "c" marked, joined onto "b": the block is empty.
    void JoinTheMarkedLastLine() {
        window->SetLines({"a", "b", "c"});
        GoTo(*window, 1, 1, 1);
        Mark(B(), 2, 2);
        window->Key(VK_DELETE);
        ASSERT_EQ(window->Lines(), (Lines{"a", "bc"}));
        ASSERT_FALSE(BlockMarked(B()));
        B().modified = 0;
        SetClipboardTextFromDesktop("before");
    }
    void ExpectNothingChanged() {
        EXPECT_EQ(window->Lines(), (Lines{"a", "bc"}));
        EXPECT_EQ(B().modified, 0);
        EXPECT_EQ(GetClipboardText(), "before");
        EXPECT_TRUE(DocumentIsSound(B()));
    }
};

TEST_F(EmptyBlock, BlockDeleteAfterJoiningTheMarkedLastLineDeletesNothing) {
    JoinTheMarkedLastLine();
    BlockDelete(B(), window->HWindow);
    ExpectNothingChanged();
}

TEST_F(EmptyBlock, NoBlockCommandActsOnAnEmptyBlock) {
    JoinTheMarkedLastLine();
    EXPECT_EQ(CopyBlockToClipboard(B(), window->HWindow), 0);
    ExpectNothingChanged();
    CutBlock(B(), window->HWindow);
    ExpectNothingChanged();
    BlockCopy(B(), window->HWindow);
    ExpectNothingChanged();
    BlockMove(B(), window->HWindow);
    ExpectNothingChanged();
}

TEST_F(EmptyBlock, ShiftDownMarksTheCursorLineAfresh) {
    JoinTheMarkedLastLine();
    window->Key(VK_DOWN, KEY_SHIFT);
    EXPECT_EQ(B().blockFirst, 1);
    EXPECT_EQ(B().blockLast, 1);
    EXPECT_TRUE(BlockMarked(B()));
}

} // namespace
