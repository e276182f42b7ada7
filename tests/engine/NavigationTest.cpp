// The key commands: every key of the table with and without its modifiers,
// Hangul-aware moves, the free cursor space, paging, Home and End with
// horizontal scrolling, block marking and Delete during composition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "NavigationTestSupport.h"
#include "TestWindow.h"
#include "codes/JohabLiteral.h"
#include "engine/Navigation.h"
#include "platform/Caret.h"
#include "platform/Keyboard.h"
#include "platform/ScrollBar.h"

namespace {

using navigation_test::DocumentIsSound;
using navigation_test::GoTo;
using navigation_test::Mark;

// "row 07 abcdefghij": 17 bytes naming its line.
std::vector<std::string> RowLines(int count) {
    std::vector<std::string> lines;
    for (int n = 0; n < count; ++n) {
        lines.push_back("row " + std::string(n < 10 ? "0" : "") + std::to_string(n) +
                        " abcdefghij");
    }
    return lines;
}

// One key of the table from one place: line 30, column 4, caret row 10 (so
// line 20 on top) of 60 lines in an 80 x 20 row window, lines 25 to 28 marked.
struct KeyCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
    // only letters, digits or underscores.
    const char* name;
    int vk;
    UINT modifiers;
    // From here down the fields are the state expected after the key. The starting state is the
    // same for every case and is set up in the test body.
    int curLine;
    int curCol;
    int topLine;
    int blockOn;
    // Checked even where blockOn is 0: dropping a block clears the flag but leaves the marks where
    // they were, as the unmarking cases with 28 show.
    int blockLast;
    int insertMode;
    const char* line30;
};

constexpr const char* Row30 = "row 30 abcdefghij";
constexpr UINT Shift = KEY_SHIFT;
constexpr UINT Ctrl = KEY_CONTROL;

// ln: curLine, col: curCol, top: topLine, on and end: blockOn and blockLast
// (blockFirst stays 25), in: insertMode, then line 30's text.
// clang-format off
const KeyCase KeyCases[] = {
    // name                    vk         modifiers     ln  col top on end in line 30
    {"PageUp",                 VK_PRIOR,  0,            11, 4,  1,  1, 28, 1, Row30},
    {"ShiftPageUp",            VK_PRIOR,  Shift,        11, 4,  1,  1, 28, 1, Row30},
    {"CtrlPageUp",             VK_PRIOR,  Ctrl,         10, 4,  0,  1, 28, 1, Row30},
    {"CtrlShiftPageUp",        VK_PRIOR,  Ctrl | Shift, 10, 4,  0,  1, 28, 1, Row30},
    {"PageDown",               VK_NEXT,   0,            49, 4,  39, 1, 28, 1, Row30},
    {"ShiftPageDown",          VK_NEXT,   Shift,        49, 4,  39, 1, 28, 1, Row30},
    {"CtrlPageDown",           VK_NEXT,   Ctrl,         52, 4,  42, 1, 28, 1, Row30},
    {"End",                    VK_END,    0,            30, 17, 20, 1, 28, 1, Row30},
    {"ShiftEnd",               VK_END,    Shift,        30, 17, 20, 1, 28, 1, Row30},
    {"CtrlEnd",                VK_END,    Ctrl,         30, 17, 20, 1, 28, 1, Row30},
    {"Home",                   VK_HOME,   0,            30, 0,  20, 1, 28, 1, Row30},
    {"ShiftHome",              VK_HOME,   Shift,        30, 0,  20, 1, 28, 1, Row30},
    {"CtrlHome",               VK_HOME,   Ctrl,         30, 0,  20, 1, 28, 1, Row30},
    {"Left",                   VK_LEFT,   0,            30, 3,  20, 1, 28, 1, Row30},
    {"ShiftLeftUnmarks",       VK_LEFT,   Shift,        30, 3,  20, 0, 28, 1, Row30},
    {"CtrlLeft",               VK_LEFT,   Ctrl,         30, 3,  20, 1, 28, 1, Row30},
    {"CtrlShiftLeftUnmarks",   VK_LEFT,   Ctrl | Shift, 30, 3,  20, 0, 28, 1, Row30},
    {"Up",                     VK_UP,     0,            29, 4,  20, 1, 28, 1, Row30},
    {"ShiftUpFarBelowDrops",   VK_UP,     Shift,        29, 4,  20, 0, 28, 1, Row30},
    {"CtrlUp",                 VK_UP,     Ctrl,         29, 4,  20, 1, 28, 1, Row30},
    {"Right",                  VK_RIGHT,  0,            30, 5,  20, 1, 28, 1, Row30},
    {"ShiftRightIsPlainRight", VK_RIGHT,  Shift,        30, 5,  20, 1, 28, 1, Row30},
    {"CtrlRight",              VK_RIGHT,  Ctrl,         30, 5,  20, 1, 28, 1, Row30},
    {"Down",                   VK_DOWN,   0,            31, 4,  20, 1, 28, 1, Row30},
    {"ShiftDownReachesCursor", VK_DOWN,   Shift,        31, 4,  20, 1, 30, 1, Row30},
    {"CtrlDown",               VK_DOWN,   Ctrl,         31, 4,  20, 1, 28, 1, Row30},
    {"CtrlShiftDownMarks",     VK_DOWN,   Ctrl | Shift, 31, 4,  20, 1, 30, 1, Row30},
    {"Insert",                 VK_INSERT, 0,            30, 4,  20, 1, 28, 0, Row30},
    {"ShiftInsert",            VK_INSERT, Shift,        30, 4,  20, 1, 28, 0, Row30},
    {"CtrlInsert",             VK_INSERT, Ctrl,         30, 4,  20, 1, 28, 0, Row30},
    {"Delete",                 VK_DELETE, 0,            30, 4,  20, 1, 28, 1, "row 0 abcdefghij"},
    {"ShiftDelete",            VK_DELETE, Shift,        30, 4,  20, 1, 28, 1, "row 0 abcdefghij"},
    {"CtrlDelete",             VK_DELETE, Ctrl,         30, 4,  20, 1, 28, 1, "row 0 abcdefghij"},
    {"OtherKeyChangesNothing", VK_F5,     0,            30, 4,  20, 1, 28, 1, Row30},
};
// clang-format on

class KeyTable : public testing::TestWithParam<KeyCase> {};

// Runs one table entry in a fresh window. Block, scroll position, modified flag and caret are
// checked for every key, so a key that moves correctly but disturbs something else still fails.
TEST_P(KeyTable, KeyActsFromTheSamePlace) {
    const KeyCase& c = GetParam();
    auto window = TestWindow::Open(640, 400);
    window->SetLines(RowLines(60));
    GoTo(*window, 30, 4, 10);
    TEditBuffer& b = window->Buffer();
    Mark(b, 25, 28);
    // The table's numbers hold only for this window size. winRows is 19 although caret rows 0 to
    // 19 can be used, so it is also the number of the last row.
    ASSERT_EQ(b.winRows, 19);
    ASSERT_EQ(b.winCols, 80);

    window->Key(c.vk, c.modifiers);

    EXPECT_EQ(b.curLine, c.curLine);
    EXPECT_EQ(b.curCol, c.curCol);
    EXPECT_EQ(b.topLine, c.topLine);
    // Derived instead of stored in the table: Page Up gives 11 - 1 = 10, an unchanged row, while
    // Up gives 29 - 20 = 9.
    EXPECT_EQ(b.caretRow, c.curLine - c.topLine);
    EXPECT_EQ(b.blockOn, c.blockOn);
    EXPECT_EQ(b.blockFirst, 25);
    EXPECT_EQ(b.blockLast, c.blockLast);
    EXPECT_EQ(b.insertMode, c.insertMode);
    // Column 4 holds the 3 of "30", so Delete turns the row into "row 0 abcdefghij" and the cursor
    // stays on column 4. Every other key must leave the text as it was.
    EXPECT_EQ(window->Line(30), c.line30);
    // The text is compared by content, not by pointer. Only the Delete cases expect a changed
    // line, so every other key, Insert included, must leave the modified flag at 0.
    EXPECT_EQ(b.modified, std::string(c.line30) != Row30 ? 1 : 0);
    EXPECT_EQ(GetScrollPos(window->HWindow, SB_VERT), b.topLine);
    EXPECT_TRUE(DocumentIsSound(b));
    // The caret is placed on the cursor's cell after every key.
    const CaretState caret = GetCaretState();
    // A text cell is 8 pixels wide and a row 20 pixels high, which is how 640 x 400 gives 80
    // columns and 20 rows.
    EXPECT_EQ(caret.x, b.caretCol * 8);
    EXPECT_EQ(caret.y, b.caretRow * 20);
}

INSTANTIATE_TEST_SUITE_P(EveryKey, KeyTable, testing::ValuesIn(KeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.name);
                         });

class Navigation : public testing::Test {
protected:
    void SetUp() override { window = TestWindow::Open(640, 400); }

    TEditBuffer& B() { return window->Buffer(); }
    // Sends one key and checks the record's invariants after it, so a broken state is reported at
    // the key that caused it. A failed ASSERT here leaves only this helper; the calling test goes
    // on.
    void Press(int vk, UINT modifiers = 0) {
        window->Key(vk, modifiers);
        ASSERT_TRUE(DocumentIsSound(B()));
    }

    std::unique_ptr<TestWindow> window;
};

TEST_F(Navigation, LeftAndRightStepOverHangulCharactersWhole) {
    window->SetLines({Bytes(Johab("가")) + "ab"});
    // The Hangul character fills bytes 0 and 1, so the first step goes from 0 to 2 and the letters
    // then take one step each, up to the line length 4.
    for (const int expected : {2, 3, 4}) {
        Press(VK_RIGHT);
        EXPECT_EQ(B().curCol, expected);
        EXPECT_EQ(B().caretCol, expected);
    }
    // Past the end the caret goes on into free space; the byte column stays.
    Press(VK_RIGHT);
    EXPECT_EQ(B().caretCol, 5);
    EXPECT_EQ(B().curCol, 4);
    // This step only brings the caret back from column 5 to 4, the line's end. curCol was already
    // 4, which is why the loop below starts at 3.
    Press(VK_LEFT);
    for (const int expected : {3, 2, 0}) {
        Press(VK_LEFT);
        EXPECT_EQ(B().curCol, expected);
        EXPECT_EQ(B().caretCol, expected);
    }
    // Left at column 0 of an unscrolled view stays there.
    Press(VK_LEFT);
    EXPECT_EQ(B().curCol, 0);
    EXPECT_EQ(B().caretCol, 0);
}

TEST_F(Navigation, UpAndDownKeepTheScreenColumnInFreeCursorSpace) {
    window->SetLines({"0123456789abcdef", "abcd", "0123456789abcdef"});
    // Column 10 exists on both long lines but not on the 4-byte line between them. There curCol is
    // cut to 4 while caretCol keeps 10, and that is what brings the cursor back to byte 10 on the
    // next long line.
    GoTo(*window, 2, 10, 2);
    Press(VK_UP);
    EXPECT_EQ(B().curLine, 1);
    EXPECT_EQ(B().caretCol, 10);
    EXPECT_EQ(B().curCol, 4);
    Press(VK_UP);
    EXPECT_EQ(B().curLine, 0);
    EXPECT_EQ(B().curCol, 10);
    // Back on the short line, typing first fills the gap up to the caret.
    Press(VK_DOWN);
    EXPECT_EQ(B().curCol, 4);
    window->Type("1");
    // Six spaces fill columns 4 to 9 and the typed character lands in column 10, so the line is 11
    // bytes long with the cursor at its end.
    EXPECT_EQ(window->Line(1), "abcd      1");
    EXPECT_EQ(B().curCol, 11);
}

TEST_F(Navigation, UpAndDownOntoTheSecondByteOfAHangulCharacterStopInFrontOfIt) {
    // The bytes are "a" at 0, the first Hangul character at 1 and 2, the second at 3 and 4.
    // Columns 2 and 4 are thus second bytes, and the cursor has to fall back to 1 and 3.
    const std::string hangulLine = "a" + Bytes(Johab("가나"));
    window->SetLines({"abcdef", hangulLine, "abcdef"});
    GoTo(*window, 0, 2, 0);
    Press(VK_DOWN);
    EXPECT_EQ(B().curLine, 1);
    EXPECT_EQ(B().curCol, 1);
    EXPECT_EQ(B().caretCol, 1);
    GoTo(*window, 2, 4, 2);
    Press(VK_UP);
    EXPECT_EQ(B().curCol, 3);
    EXPECT_EQ(B().caretCol, 3);
}

TEST_F(Navigation, UpAndDownStopAtTheDocumentsEnds) {
    window->SetLines({"one", "two"});
    Press(VK_UP);
    EXPECT_EQ(B().curLine, 0);
    Press(VK_DOWN);
    Press(VK_DOWN);
    EXPECT_EQ(B().curLine, 1);
    EXPECT_EQ(B().caretRow, 1);
}

TEST_F(Navigation, DownAtTheLastRowScrollsOneLine) {
    window->SetLines(RowLines(40));
    GoTo(*window, 19, 0, 19);
    Press(VK_DOWN);
    EXPECT_EQ(B().curLine, 20);
    EXPECT_EQ(B().topLine, 1);
    EXPECT_EQ(B().caretRow, 19);
    Press(VK_UP);
    Press(VK_UP);
    EXPECT_EQ(B().caretRow, 17);
    GoTo(*window, 20, 0, 0);
    Press(VK_UP);
    EXPECT_EQ(B().topLine, 19);
    EXPECT_EQ(B().caretRow, 0);
    EXPECT_EQ(B().curLine, 19);
}

TEST_F(Navigation, UpAtRowZeroOfAViewBelowLineZeroOnAShortDocumentKeepsCursorOnCaretRow) {
    // After lines were deleted a short document may still be shown from
    // line 3, where no scroll is possible.
    window->SetLines({"a", "b", "c", "d", "e"});
    GoTo(*window, 3, 0, 0);
    ASSERT_EQ(B().topLine, 3);
    Press(VK_UP);
    EXPECT_EQ(B().curLine, 2);
    EXPECT_EQ(B().topLine, 2);
    EXPECT_EQ(B().caretRow, 0);
    Press(VK_UP);
    Press(VK_UP);
    EXPECT_EQ(B().curLine, 0);
    EXPECT_EQ(B().topLine, 0);
    Press(VK_UP);
    EXPECT_EQ(B().curLine, 0);
}

TEST_F(Navigation, PageDownKeepsTheCaretRow) {
    std::vector<std::string> lines = RowLines(100);
    lines[24] = "abc"; // 5 + 19
    window->SetLines(lines);
    GoTo(*window, 5, 10, 5);
    Press(VK_NEXT);
    EXPECT_EQ(B().caretRow, 5);
    EXPECT_EQ(B().topLine, 19);
    EXPECT_EQ(B().curLine, 24);
    // In free cursor space on a shorter line, curCol is that line's length.
    EXPECT_EQ(B().curCol, 3);
    EXPECT_EQ(B().caretCol, 10);
    Press(VK_NEXT);
    EXPECT_EQ(B().curLine, 43);
    EXPECT_EQ(B().curCol, 10);
    Press(VK_PRIOR);
    Press(VK_PRIOR);
    EXPECT_EQ(B().curLine, 5);
    EXPECT_EQ(B().topLine, 0);
    // Page Up at the top does nothing.
    Press(VK_PRIOR);
    EXPECT_EQ(B().curLine, 5);
}

TEST_F(Navigation, PageDownStopsNearTheEnd) {
    window->SetLines(RowLines(50));
    GoTo(*window, 40, 0, 10);
    Press(VK_NEXT); // topLine 30 is past 50 - 19 - 1
    EXPECT_EQ(B().curLine, 40);
    EXPECT_EQ(B().topLine, 30);
    window->SetLines(RowLines(10));
    Press(VK_NEXT); // the document fits the window
    EXPECT_EQ(B().curLine, 0);
}

TEST_F(Navigation, CtrlPageUpDoesNothingWhenTheFirstLineIsInView) {
    window->SetLines(RowLines(60));
    GoTo(*window, 12, 3, 12);
    Press(VK_PRIOR, KEY_CONTROL);
    EXPECT_EQ(B().curLine, 12);
    EXPECT_EQ(B().topLine, 0);
    GoTo(*window, 40, 3, 7);
    Press(VK_PRIOR, KEY_CONTROL);
    EXPECT_EQ(B().topLine, 0);
    EXPECT_EQ(B().curLine, 7);
    EXPECT_EQ(B().caretRow, 7);
    EXPECT_EQ(B().curCol, 3);
}

TEST_F(Navigation, CtrlPageDownShowsTheLastLineWithTwoEmptyRowsBelow) {
    window->SetLines(RowLines(60));
    GoTo(*window, 3, 2, 3);
    Press(VK_NEXT, KEY_CONTROL);
    EXPECT_EQ(B().topLine, 42);
    EXPECT_EQ(B().curLine, 45);
    EXPECT_EQ(B().caretRow, 3);
    EXPECT_EQ(GetScrollPos(window->HWindow, SB_VERT), 42);
    // The pixel checks below need a full redraw. The white area starts at row 18 and is 40 pixels
    // high, exactly the two empty rows.
    window->Repaint();
    EXPECT_EQ(window->Shown(0, 17, 17), window->Picture(window->Line(59)));
    EXPECT_TRUE(window->IsWhite(0, 18 * 20, 640, 40));
    // Already at the end: nothing more.
    Press(VK_NEXT, KEY_CONTROL);
    EXPECT_EQ(B().topLine, 42);
}

TEST_F(Navigation, CtrlPageDownPutsACaretRowWithoutLineOnRowZero) {
    window->SetLines(RowLines(30));
    GoTo(*window, 18, 0, 18);
    Press(VK_NEXT, KEY_CONTROL);
    // topLine 12: row 18 would show line 30, which does not exist.
    EXPECT_EQ(B().topLine, 12);
    EXPECT_EQ(B().caretRow, 0);
    EXPECT_EQ(B().curLine, 12);
}

TEST_F(Navigation, HomeReturnsAScrolledViewToColumnZero) {
    window->SetLines({std::string(120, 'x')});
    // Column 40 in a view scrolled by 30 puts the caret on window column 10, so Home has to undo
    // the scrolling as well as move the cursor.
    GoTo(*window, 0, 40, 0, 30);
    Press(VK_HOME);
    EXPECT_EQ(B().leftCol, 0);
    EXPECT_EQ(B().caretCol, 0);
    EXPECT_EQ(B().curCol, 0);
    EXPECT_EQ(GetScrollPos(window->HWindow, SB_HORZ), 0);
}

TEST_F(Navigation, EndScrollsTheLinesEndIntoTheWindow) {
    window->SetLines({std::string(100, 'x'), std::string(120, 'y'), "short"});
    Press(VK_END);
    // The line's end, column 100, lands in the middle of the 80-column window: 100 - 40 = 60.
    EXPECT_EQ(B().leftCol, 60);
    EXPECT_EQ(B().caretCol, 40);
    EXPECT_EQ(B().curCol, 100);
    EXPECT_EQ(GetScrollPos(window->HWindow, SB_HORZ), 60);
    GoTo(*window, 1, 0, 1);
    Press(VK_END);
    // Centring column 120 would need a left column of 80, but the view stops at 71, so the caret
    // goes to 120 - 71 = 49. Free-space scrolling to the right ends at the same limit.
    EXPECT_EQ(B().leftCol, 71);
    EXPECT_EQ(B().caretCol, 49);
    EXPECT_EQ(B().curCol, 120);
    // A line ending left of the view leaves the caret outside the window
    // until typing scrolls it back.
    Press(VK_DOWN);
    Press(VK_END);
    EXPECT_EQ(B().leftCol, 71);
    EXPECT_EQ(B().caretCol, 5 - 71);
    EXPECT_EQ(B().curCol, 5);
    window->Type("!");
    EXPECT_EQ(window->Line(2), "short!");
    EXPECT_EQ(B().leftCol + B().caretCol, 6);
}

TEST_F(Navigation, LeftAtTheLeftEdgeOfAScrolledViewScrollsBack) {
    window->SetLines({std::string(120, 'x')});
    GoTo(*window, 0, 26, 0, 26);
    ASSERT_EQ(B().caretCol, 0);
    // At window column 0 the key scrolls back by 26 columns, a third of the window, and the cursor
    // keeps its byte: before and after, leftCol + caretCol is 26.
    Press(VK_LEFT);
    EXPECT_EQ(B().leftCol, 0);
    EXPECT_EQ(B().curCol, 26);
    EXPECT_EQ(B().caretCol, 26);
}

TEST_F(Navigation, LeftAtTheLineStartWithTheCaretLeftOfTheViewStaysAtColumnZero) {
    // End on a short line of a view scrolled to column 71 leaves the caret
    // left of the window; Up or Down then lands on column 0 of another line.
    for (const char* text : {"0123456789", ""}) {
        // The empty text covers a line with no byte at all in front of or under the cursor.
        window->SetLines({text});
        GoTo(*window, 0, 0, 0, 71);
        ASSERT_EQ(B().caretCol, -71);
        Press(VK_LEFT);
        // One scroll step takes 71 back to 71 - 26 = 45. The caret becomes -45, so the two still
        // add up to column 0 and curCol does not go negative.
        EXPECT_EQ(B().leftCol, 45) << text;
        EXPECT_EQ(B().curCol, 0) << text;
        EXPECT_EQ(B().caretCol, -45) << text;
    }
}

TEST_F(Navigation, RightAtTheRightEdgeScrollsAThirdOfTheWindow) {
    window->SetLines({std::string(120, 'x')});
    // Column 79 is the last one in the window, so Right has to scroll before the caret can go on.
    GoTo(*window, 0, 79, 0);
    Press(VK_RIGHT);
    EXPECT_EQ(B().leftCol, 26);
    // At the edge a single key press passes two characters, here from 79 to 81. With the view at
    // 26 the caret is on window column 81 - 26 = 55.
    EXPECT_EQ(B().curCol, 81);
    EXPECT_EQ(B().caretCol, 55);
}

TEST_F(Navigation, RightAtTheRightEdgeStepsOverTheNextCharacterByItsOwnWidth) {
    // The Hangul character at the edge takes two columns, the letter after
    // it one: the cursor stops at the line's end, not one byte behind it.
    window->SetLines({std::string(78, 'x') + Bytes(Johab("가")) + "a"});
    GoTo(*window, 0, 78, 0);
    Press(VK_RIGHT);
    EXPECT_EQ(B().leftCol, 26);
    EXPECT_EQ(B().curCol, 81);
    EXPECT_EQ(B().caretCol, 55);
}

TEST_F(Navigation, RightInFreeSpaceScrollsAsFarAsTheViewGoesAndStops) {
    window->SetLines({"abc"});
    // 200 presses are more than enough to reach the right limit, so this also shows that further
    // presses neither scroll nor push the caret out of the window.
    for (int i = 0; i < 200; ++i) {
        Press(VK_RIGHT);
    }
    EXPECT_EQ(B().leftCol, 71);
    // With leftCol at its limit of 71 and the last window column 79, the cursor can reach column
    // 150 at most.
    EXPECT_LE(B().leftCol + B().caretCol, 150);
    EXPECT_LE(B().caretCol, 79);
    EXPECT_EQ(B().curCol, 3);
}

TEST_F(Navigation, ShiftDownAndUpMarkAndGiveBackLines) {
    window->SetLines(RowLines(30));
    GoTo(*window, 7, 0, 7);
    for (int i = 0; i < 3; ++i) {
        Press(VK_DOWN, KEY_SHIFT);
    }
    EXPECT_EQ(B().blockOn, 1);
    EXPECT_EQ(B().blockFirst, 7);
    EXPECT_EQ(B().blockLast, 9);
    EXPECT_EQ(B().curLine, 10);
    // The marked rows are inverse under their text, the cursor row is not.
    for (int row = 7; row <= 9; ++row) {
        EXPECT_EQ(window->Shown(0, row, 17), window->Picture(window->Line(row), true)) << row;
    }
    EXPECT_EQ(window->Shown(0, 10, 17), window->Picture(window->Line(10)));

    Press(VK_UP, KEY_SHIFT);
    EXPECT_EQ(B().blockLast, 8);
    EXPECT_EQ(B().curLine, 9);
    EXPECT_EQ(window->Shown(0, 9, 17), window->Picture(window->Line(9)));
    EXPECT_EQ(window->Shown(0, 8, 17), window->Picture(window->Line(8), true));

    Press(VK_UP, KEY_SHIFT);
    Press(VK_UP, KEY_SHIFT);
    EXPECT_EQ(B().blockOn, 0);
    EXPECT_EQ(B().curLine, 7);
    EXPECT_EQ(window->Shown(0, 7, 17), window->Picture(window->Line(7)));
}

TEST_F(Navigation, ShiftLeftUnmarksAndDrawsTheRowsNormalAgain) {
    window->SetLines(RowLines(30));
    GoTo(*window, 4, 3, 4);
    Press(VK_DOWN, KEY_SHIFT);
    Press(VK_DOWN, KEY_SHIFT);
    // Makes sure the row really was inverse, as otherwise the check for normal rows after
    // unmarking would prove nothing.
    ASSERT_EQ(window->Shown(0, 5, 17), window->Picture(window->Line(5), true));
    Press(VK_LEFT, KEY_SHIFT);
    EXPECT_EQ(B().blockOn, 0);
    EXPECT_EQ(B().blockFirst, 4);
    EXPECT_EQ(B().blockLast, 5);
    EXPECT_EQ(B().curCol, 2);
    for (int row = 4; row <= 5; ++row) {
        EXPECT_EQ(window->Shown(0, row, 17), window->Picture(window->Line(row))) << row;
    }
}

TEST_F(Navigation, ShiftDownInsideABlockStartsANewOneLineBlock) {
    window->SetLines(RowLines(30));
    // Marked before GoTo, whose closing repaint then runs with the block set. Row 3 must be
    // redrawn as normal once the new block leaves it out.
    Mark(B(), 3, 9);
    GoTo(*window, 5, 0, 5);
    Press(VK_DOWN, KEY_SHIFT);
    EXPECT_EQ(B().blockOn, 1);
    EXPECT_EQ(B().blockFirst, 5);
    EXPECT_EQ(B().blockLast, 5);
    EXPECT_EQ(B().curLine, 6);
    EXPECT_EQ(window->Shown(0, 3, 17), window->Picture(window->Line(3)));
}

TEST_F(Navigation, ShiftDownBelowABlockGrowsItToTheCursor) {
    window->SetLines(RowLines(30));
    GoTo(*window, 2, 0, 2);
    Press(VK_DOWN, KEY_SHIFT);
    Press(VK_DOWN);
    Press(VK_DOWN);
    Press(VK_DOWN, KEY_SHIFT);
    EXPECT_EQ(B().blockFirst, 2);
    EXPECT_EQ(B().blockLast, 5);
    EXPECT_EQ(B().curLine, 6);
    for (int row = 2; row <= 5; ++row) {
        EXPECT_EQ(window->Shown(0, row, 17), window->Picture(window->Line(row), true)) << row;
    }
}

TEST_F(Navigation, ShiftDownOnABlockReachingTheLastLineChangesNothing) {
    window->SetLines(RowLines(5));
    GoTo(*window, 3, 0, 3);
    Press(VK_DOWN, KEY_SHIFT);
    Press(VK_DOWN, KEY_SHIFT);
    EXPECT_EQ(B().blockFirst, 3);
    EXPECT_EQ(B().blockLast, 4);
    EXPECT_EQ(B().curLine, 4);
    Press(VK_DOWN, KEY_SHIFT);
    EXPECT_EQ(B().blockOn, 1);
    EXPECT_EQ(B().blockLast, 4);
    EXPECT_EQ(B().curLine, 4);
}

TEST_F(Navigation, ShiftUpInsideABlockEndsItTwoLinesAboveTheCursor) {
    window->SetLines(RowLines(30));
    Mark(B(), 3, 9);
    GoTo(*window, 6, 0, 6);
    Press(VK_UP, KEY_SHIFT);
    EXPECT_EQ(B().blockOn, 1);
    EXPECT_EQ(B().blockFirst, 3);
    EXPECT_EQ(B().blockLast, 4);
    EXPECT_EQ(B().curLine, 5);
    EXPECT_EQ(window->Shown(0, 6, 17), window->Picture(window->Line(6)));
}

TEST_F(Navigation, ShiftUpOnTheFirstLineOfABlockAtLineZeroKeepsTheMarksInTheDocument) {
    window->SetLines(RowLines(10));
    Mark(B(), 0, 4);
    Press(VK_UP, KEY_SHIFT);
    EXPECT_EQ(B().blockOn, 0);
    EXPECT_EQ(B().curLine, 0);
    EXPECT_EQ(B().blockFirst, 0);
    EXPECT_EQ(B().blockLast, -1);
}

TEST_F(Navigation, MovesCommitTheSyllableInComposition) {
    window->SetLines({"ab"});
    GoTo(*window, 0, 2, 0);
    window->Type("rk"); // 가 in 2-beolsik
    ASSERT_EQ(B().imeState, 2);
    // Left: the cursor ends in front of the syllable now in the line.
    Press(VK_LEFT);
    EXPECT_EQ(B().imeState, 0);
    EXPECT_EQ(window->Line(0), "ab" + Bytes(Johab("가")));
    EXPECT_EQ(B().curCol, 2);
    // Right: the step passes over the syllable just written.
    Press(VK_END);
    window->Type("sk"); // 나
    // Committing writes the syllable to bytes 4 and 5, and the step ends behind it at 6.
    Press(VK_RIGHT);
    EXPECT_EQ(window->Line(0), "ab" + Bytes(Johab("가나")));
    EXPECT_EQ(B().curCol, 6);
    // The line is not reset between keys, so each new syllable goes in front of the earlier ones
    // and only the first two bytes are compared. With a single line the vertical and paging keys
    // have nowhere to go, but they must still commit.
    for (const int vk : {VK_HOME, VK_END, VK_UP, VK_DOWN, VK_NEXT, VK_PRIOR}) {
        GoTo(*window, 0, 0, 0);
        window->Type("ek"); // 다
        Press(vk);
        EXPECT_EQ(B().imeState, 0) << vk;
        EXPECT_EQ(window->Line(0).substr(0, 2), Bytes(Johab("다"))) << vk;
    }
}

TEST_F(Navigation, DeleteDuringCompositionDropsTheSyllable) {
    // Column 2 has text under the composed syllable, column 4 is the end of the line with nothing
    // under it. Delete must drop the syllable in both places without taking a byte of the line.
    for (const int column : {2, 4}) {
        window->SetLines({"abcd"});
        GoTo(*window, 0, column, 0);
        window->Type("rk");
        ASSERT_EQ(B().imeState, 2);
        Press(VK_DELETE);
        EXPECT_EQ(window->Line(0), "abcd") << column;
        EXPECT_EQ(B().curCol, column);
        EXPECT_EQ(B().imeState, 0);
        // The flag is set although the line reads the same as before the typing.
        EXPECT_EQ(B().modified, 1);
        // The caret cell shows the line's own text again.
        window->Repaint();
        EXPECT_EQ(window->Shown(0, 0, 4), window->Picture("abcd"));
        // The two cells behind the text are where the syllable was drawn in the column 4 case, so
        // no trace of it may remain there.
        EXPECT_TRUE(window->IsWhite(4 * 8, 0, 16, 16));
    }
}

TEST_F(Navigation, DeleteJoinsTheNextLineAtTheEnd) {
    window->SetLines({"ab", "cd"});
    Press(VK_END);
    Press(VK_DELETE);
    EXPECT_EQ(window->Lines(), (std::vector<std::string>{"abcd"}));
    Press(VK_END);
    Press(VK_DELETE); // at the end of the last line: nothing
    EXPECT_EQ(window->Lines(), (std::vector<std::string>{"abcd"}));
}

TEST_F(Navigation, InsertTogglesWithoutTouchingTheComposition) {
    window->SetLines({"ab"});
    Press(VK_END);
    window->Type("rk");
    Press(VK_INSERT);
    EXPECT_EQ(B().insertMode, 0);
    EXPECT_EQ(B().imeState, 2);
    EXPECT_EQ(B().imeCur, 0x8861);
    // The syllable in composition is held outside the line, so the text stays "ab" until a key
    // commits it.
    EXPECT_EQ(window->Line(0), "ab");
    Press(VK_INSERT);
    EXPECT_EQ(B().insertMode, 1);
    EXPECT_EQ(B().imeState, 2);
}

} // namespace
