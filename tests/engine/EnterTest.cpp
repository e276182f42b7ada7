// Enter: splitting and appending lines, indentation, overwrite mode, the
// block marks, scrolling, and a full table or no memory refusing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWindow.h"
#include "TypingTestSupport.h"
#include "engine/CharEntry.h"
#include "platform/Caret.h"
#include "platform/Keyboard.h"
#include "platform/Memory.h"
#include "platform/ModalService.h"
#include "platform/ScrollBar.h"

namespace {

using typing_test::Ga;
using typing_test::Text;
using typing_test::Typing;

// The last line is not split: "def" stays where it is, and an empty line is added below for the
// cursor.
TEST_F(Typing, EnterInTheMiddleOfTheLastLineAppendsAnEmptyLine) {
    English();
    window->SetLines({"abcdef"});
    window->PutCursor(3);
    window->Char(13);
    EXPECT_EQ(Lines(), (Text{"abcdef", ""}));
    EXPECT_EQ(B().curLine, 1);
    EXPECT_EQ(B().caretRow, 1);
    EXPECT_EQ(B().curCol, 0);
    EXPECT_EQ(B().curLen, 0);
    EXPECT_EQ(B().curText, LineText(B(), 1));
    EXPECT_EQ(B().modified, 1);
}

TEST_F(Typing, EnterInTheMiddleOfAnotherLineSplitsIt) {
    English();
    window->SetLines({"abcdef", "xyz"});
    // The handles are kept to show how the line table changes: the first line keeps its block, and
    // the line below is shifted by moving its handle, not its text. Only the split-off part needs
    // a new block.
    const HGLOBAL first = B().lines[0];
    const HGLOBAL last = B().lines[1];
    window->PutCursor(3);
    window->Char(13);
    EXPECT_EQ(Lines(), (Text{"abc", "def", "xyz"}));
    EXPECT_EQ(B().lines[0], first);
    EXPECT_EQ(B().lines[2], last); // moved down by handle
    EXPECT_EQ(B().curLen, 3);
    EXPECT_EQ(B().curCol, 0);
}

// Overwrite mode adds no line and splits none; the cursor just goes to column 0 of the next line,
// and curLen becomes that line's 3.
TEST_F(Typing, EnterInOverwriteModeMovesToTheNextLineWithoutChangingText) {
    English();
    window->SetLines({"abcdef", "xyz"});
    Overwrite();
    window->PutCursor(3);
    window->Char(13);
    EXPECT_EQ(Lines(), (Text{"abcdef", "xyz"}));
    EXPECT_EQ(B().curLine, 1);
    EXPECT_EQ(B().caretRow, 1);
    EXPECT_EQ(B().curCol, 0);
    EXPECT_EQ(B().caretCol, 0);
    EXPECT_EQ(B().curLen, 3);
}

TEST_F(Typing, EnterIndentsTheNewLineLikeTheOldOne) {
    English();
    window->SetLines({"    abc"});
    window->PutCursor(7);
    window->Char(13);
    EXPECT_EQ(Lines(), (Text{"    abc", "    "}));
    EXPECT_EQ(B().curCol, 4);
    EXPECT_EQ(B().caretCol, 4);
    EXPECT_EQ(B().indent, 4);
}

// On a blank line the indent comes from the caret's column, not from the text. The click leaves
// curCol at 0 and caretCol at 10, so the new line gets 10 spaces.
TEST_F(Typing, EnterOnABlankLineKeepsTheCaretColumn) {
    English();
    window->Click(10, 0);
    ASSERT_EQ(B().caretCol, 10);
    ASSERT_EQ(B().curCol, 0);
    window->Char(13);
    EXPECT_EQ(Lines(), (Text{"", std::string(10, ' ')}));
    EXPECT_EQ(B().curCol, 10);
}

// The split at column 5 leaves "  ab " and "cd". The two leading spaces are repeated before "cd",
// which makes it 4 bytes long and puts the cursor at column 2.
TEST_F(Typing, EnterInsideAnIndentedLineCarriesTheIndentToTheSplitText) {
    English();
    window->SetLines({"  ab cd", "z"});
    window->PutCursor(5);
    window->Char(13);
    EXPECT_EQ(Lines(), (Text{"  ab ", "  cd", "z"}));
    EXPECT_EQ(B().curCol, 2);
    EXPECT_EQ(B().curLen, 4);
}

TEST_F(Typing, EnterMovesTheBlockMarksWithTheirLines) {
    English();
    window->SetLines({"0", "1", "2", "3", "4"});
    B().blockFirst = 2;
    B().blockLast = 3;
    // The new line goes in above the block, so both marks move down by one, from 2 and 3 to 3 and
    // 4.
    window->Click(0, 1); // before the block
    window->Char(13);
    EXPECT_EQ(B().blockFirst, 3);
    EXPECT_EQ(B().blockLast, 4);
    // Here the new line comes after the block's first line, so only the last mark moves.
    window->Click(0, 3); // on the block's first line: the split-off part joins it
    window->Char(13);
    EXPECT_EQ(B().blockFirst, 3);
    EXPECT_EQ(B().blockLast, 5);
}

// The caret is already in row 19, the last one. It stays there and the view moves down by one line
// instead, with the scroll bar following.
TEST_F(Typing, EnterBelowTheLastRowScrollsOneLine) {
    English();
    std::vector<std::string> lines(25, "x");
    window->SetLines(lines);
    ASSERT_EQ(B().winRows, 19);
    window->Click(0, 19);
    window->Char(13);
    EXPECT_EQ(B().topLine, 1);
    EXPECT_EQ(B().caretRow, 19);
    EXPECT_EQ(B().curLine, 20);
    EXPECT_EQ(GetScrollPos(window->HWindow, SB_VERT), 1);
}

TEST_F(Typing, EnterInAViewScrolledRightReturnsToColumnZero) {
    English();
    window->SetLines({std::string(100, 'a')});
    window->Scroll(SB_HORZ, SB_THUMBPOSITION, 30);
    ASSERT_EQ(B().leftCol, 30);
    window->Char(13);
    EXPECT_EQ(B().leftCol, 0);
    EXPECT_EQ(GetScrollPos(window->HWindow, SB_HORZ), 0);
}

// A full table is refused before anything is touched: the document is not even marked as modified.
TEST_F(Typing, EnterOnAFullDocumentIsRefusedWithABeep) {
    English();
    window->SetLines(std::vector<std::string>(MaxLines, "x"));
    window->Char(13);
    EXPECT_EQ(B().lineCount, MaxLines);
    EXPECT_EQ(B().curLine, 0);
    EXPECT_EQ(window->Line(0), "x");
    EXPECT_EQ(Beeps(), 1u);
    EXPECT_EQ(B().modified, 0);
}

TEST_F(Typing, EnterWithoutMemoryReportsAndLeavesTheDocumentAsItWas) {
    English();
    // Both ways of making a line are tried, splitting and appending, and each has to back out
    // completely.
    for (const int line : {0, 1}) { // a line that splits, and the last line
        window->SetLines({"abcdef", "xyz"});
        window->Click(3, line);
        // Counted before the allocations fail, so a block left behind by a half-finished Enter
        // would show up below.
        const std::size_t blocks = GlobalBlocksInUse();
        modal.Clear();
        FailAllAllocations();
        window->Char(13);
        // Lifted before the checks, so that only Enter itself runs without memory.
        ClearAllocFailures();
        EXPECT_EQ(Lines(), (Text{"abcdef", "xyz"}));
        EXPECT_EQ(B().curLine, line);
        EXPECT_EQ(B().curCol, 3);
        EXPECT_EQ(B().modified, 0);
        EXPECT_EQ(GlobalBlocksInUse(), blocks);
        ASSERT_EQ(modal.messageBoxes.size(), 1u);
        EXPECT_EQ(modal.messageBoxes[0].text, "Out of Memory");
    }
}

// The syllable in composition goes into the line before Enter asks for the
// new line's block, and stays there when Enter is refused.
TEST_F(Typing, EnterWithoutMemoryKeepsTheSyllableItCommitted) {
    window->Type("rk");
    FailAllAllocations();
    window->Char(13);
    ClearAllocFailures();
    EXPECT_EQ(Lines(), (Text{Ga}));
    EXPECT_EQ(B().imeState, 0);
    EXPECT_EQ(B().curCol, 2);
    EXPECT_EQ(B().caretCol, 2);
    // The document counts as modified although Enter failed, because the committed syllable did
    // change the line.
    EXPECT_EQ(B().modified, 1);
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_EQ(modal.messageBoxes[0].text, "Out of Memory");
}

// ---- Backspace and Delete ----

} // namespace
