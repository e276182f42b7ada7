// Line blocks: deleting, copying and moving them with the cursor before,
// inside and after the block, the view after an insertion, line delete, and
// allocation failures that must leave the document as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "NavigationTestSupport.h"
#include "TestWindow.h"
#include "UndoTestSupport.h"
#include "engine/Block.h"
#include "platform/Memory.h"
#include "platform/ModalService.h"

namespace {

using navigation_test::DocumentIsSound;
using navigation_test::GoTo;
using navigation_test::Mark;
using navigation_test::NumberedLines;
using Lines = std::vector<std::string>;

// Every test gets a fresh window on its own document. B() hands out the live buffer by reference,
// so a test can set marks and read results through it, while CursorText() looks up curLine anew at
// each call and therefore shows the line the cursor has moved to.
class Blocks : public testing::Test {
protected:
    void SetUp() override { window = TestWindow::Open(640, 400); }

    TEditBuffer& B() { return window->Buffer(); }
    HWND W() const { return window->HWindow; }
    std::string CursorText() const { return window->Line(window->Buffer().curLine); }

    std::unique_ptr<TestWindow> window;
};

// Deleting lines 3 to 5 of twelve: where the cursor lands and on what.
struct DeleteCase {
    // Line numbers count from 0 and both ends belong to the block, so 3 and 5 mean the three lines
    // L3, L4 and L5.
    int first;
    int last;
    int cursor;
    int expectedLine;
    const char* expectedText;
};

class BlockDeleteCursor : public Blocks, public testing::WithParamInterface<DeleteCase> {};

TEST_P(BlockDeleteCursor, CursorFollowsItsTextOrTakesTheBlocksPlace) {
    const DeleteCase& c = GetParam();
    window->SetLines(NumberedLines(12));
    GoTo(*window, c.cursor, 1, c.cursor);
    Mark(B(), c.first, c.last);
    // Taken after the setup, so the difference checked below comes from the deletion alone: one
    // block freed for each deleted line.
    const std::size_t blocks = GlobalBlocksInUse();
    const int scrollMax = B().vScrollMax;

    BlockDelete(B(), W());

    const int n = c.last - c.first + 1;
    Lines expected = NumberedLines(12);
    // The range passed to erase ends one past the last deleted line. For the block 9 to 11 that is
    // the end of the twelve lines.
    expected.erase(expected.begin() + c.first, expected.begin() + c.last + 1);
    EXPECT_EQ(window->Lines(), expected);
    EXPECT_EQ(B().curLine, c.expectedLine);
    EXPECT_EQ(CursorText(), c.expectedText);
    EXPECT_EQ(B().blockOn, 0);
    EXPECT_EQ(B().modified, 1);
    EXPECT_EQ(B().vScrollMax, scrollMax - n);
    EXPECT_EQ(GlobalBlocksInUse(), blocks - n);
    EXPECT_TRUE(DocumentIsSound(B()));
}

INSTANTIATE_TEST_SUITE_P(Cursor, BlockDeleteCursor,
                         testing::Values(DeleteCase{3, 5, 9, 6, "L9"},   // after
                                         DeleteCase{3, 5, 5, 3, "L6"},   // on the last line
                                         DeleteCase{3, 5, 3, 3, "L6"},   // on the first line
                                         DeleteCase{3, 5, 1, 1, "L1"},   // before
                                         DeleteCase{9, 11, 10, 8, "L8"}, // block at the end
                                         DeleteCase{0, 0, 0, 0, "L1"}));

TEST_F(Blocks, DeletingTheWholeDocumentLeavesOneEmptyLineWithoutAllocating) {
    window->SetLines(NumberedLines(30));
    GoTo(*window, 25, 2, 10);
    Mark(B(), 0, 29);
    ScriptedModalService modal;
    ScopedModalService scope(modal);
    {
        // Every allocation fails while the deletion runs, so the one empty line that must remain
        // cannot come from a new block. The empty message box list further down shows that no
        // shortage was reported either.
        ScopedAllocFailure noMemory([](DWORD, int) { return true; });
        BlockDelete(B(), W());
    }
    EXPECT_EQ(window->Lines(), Lines{""});
    EXPECT_EQ(B().lineCount, 1);
    for (const int16 field : {B().curLine, B().curCol, B().curLen, B().caretRow, B().caretCol,
                              B().topLine, B().leftCol}) {
        EXPECT_EQ(field, 0);
    }
    EXPECT_TRUE(modal.messageBoxes.empty());
    EXPECT_TRUE(DocumentIsSound(B()));
}

TEST_F(Blocks, DeletingADocumentWhoseLineWasNeverHadReportsAndGoesOn) {
    ScriptedModalService modal;
    ScopedModalService scope(modal);
    ScopedAllocFailure noMemory([](DWORD, int) { return true; });
    auto starved = TestWindow::Open(640, 400);
    TEditBuffer& b = starved->Buffer();
    ASSERT_EQ(b.lines[0], 0u);
    Mark(b, 0, 0);
    BlockDelete(b, starved->HWindow);
    EXPECT_EQ(b.lineCount, 1);
    EXPECT_EQ(b.curLen, 0);
    EXPECT_FALSE(modal.messageBoxes.empty()); // "Out of Memory"
}

TEST_F(Blocks, AfterADeleteTheCursorColumnFollowsTheCaretOnItsNewLine) {
    window->SetLines({"0123456789", "gone", "ab", "0123456789"});
    GoTo(*window, 1, 4, 1); // at the end of "gone"
    Mark(B(), 1, 1);
    BlockDelete(B(), W());
    EXPECT_EQ(CursorText(), "ab");
    // The caret keeps its screen column 4 while "ab" has two bytes, so curCol stops at the end of
    // the text. On the longer line reached by the next delete, caret column 6 lies within the text
    // and curCol is 6 again.
    EXPECT_EQ(B().curCol, 2);
    EXPECT_EQ(B().caretCol, 4);
    GoTo(*window, 1, 6, 1); // free space right of "ab"
    Mark(B(), 1, 1);
    BlockDelete(B(), W());
    EXPECT_EQ(CursorText(), "0123456789");
    EXPECT_EQ(B().curCol, 6);
    EXPECT_TRUE(DocumentIsSound(B()));
}

TEST_F(Blocks, BlockDeleteKeepsTheCaretRowWhereTheViewAllows) {
    window->SetLines(NumberedLines(60));
    GoTo(*window, 40, 0, 10); // line 30 on top
    Mark(B(), 5, 9);
    BlockDelete(B(), W());
    EXPECT_EQ(CursorText(), "L40");
    EXPECT_EQ(B().caretRow, 10);
    EXPECT_EQ(B().topLine, 25);
    GoTo(*window, 12, 0, 10);
    Mark(B(), 0, 9);
    BlockDelete(B(), W());
    // Line 12 is now line 2: the view cannot keep the caret on row 10.
    EXPECT_EQ(B().curLine, 2);
    EXPECT_EQ(B().topLine, 0);
    EXPECT_EQ(B().caretRow, 2);
    EXPECT_TRUE(DocumentIsSound(B()));
}

TEST_F(Blocks, LineDeleteMovesTheNextLineUpButNeverRemovesTheLastLine) {
    window->SetLines({"first", "ab", "0123456789", "last"});
    GoTo(*window, 1, 6, 1); // free space right of "ab"
    const int scrollMax = B().vScrollMax;
    DeleteCurrentLine(B(), W(), B().curLine);
    EXPECT_EQ(window->Lines(), (Lines{"first", "0123456789", "last"}));
    EXPECT_EQ(CursorText(), "0123456789");
    EXPECT_EQ(B().curCol, 6);
    EXPECT_EQ(B().vScrollMax, scrollMax - 1);
    EXPECT_EQ(B().modified, 1);
    DeleteCurrentLine(B(), W(), B().curLine);
    EXPECT_EQ(CursorText(), "last");
    // "last" has four bytes, so curCol ends at 4 while the caret stays in column 6, in the free
    // space to the right.
    EXPECT_EQ(B().curCol, 4);
    EXPECT_EQ(B().caretCol, 6);
    // The cursor is on the last line now, so this call must leave both remaining lines in place.
    DeleteCurrentLine(B(), W(), B().curLine);
    EXPECT_EQ(window->Lines(), (Lines{"first", "last"}));
    EXPECT_TRUE(DocumentIsSound(B()));
}

TEST_F(Blocks, LineDeleteMovesTheMarksWithTheText) {
    window->SetLines(NumberedLines(12));
    Mark(B(), 5, 9);
    GoTo(*window, 2, 0, 2);
    DeleteCurrentLine(B(), W(), B().curLine);
    EXPECT_EQ(B().blockFirst, 4);
    EXPECT_EQ(B().blockLast, 8);
    EXPECT_EQ(B().blockOn, 1);
}

TEST_F(Blocks, CommandsThatMoveLinesFirstCommitTheSyllableOnItsOwnLine) {
    window->SetLines({"abcdef", "x"});
    GoTo(*window, 0, 6, 0);
    window->Type("rk"); // 가 in composition at the end of line 0
    ASSERT_EQ(B().imeState, 2);
    DeleteCurrentLine(B(), W(), B().curLine);
    // The syllable went with its line; the caret stays behind where it was.
    EXPECT_EQ(window->Lines(), Lines{"x"});
    EXPECT_EQ(B().imeState, 0);
    // The caret stood in column 6 and the syllable is two columns wide, hence 8. The line that
    // moved up is "x", so curCol is held at its length, 1.
    EXPECT_EQ(B().caretCol, 8);
    EXPECT_EQ(B().curCol, 1);
    EXPECT_TRUE(DocumentIsSound(B()));

    window->SetLines({"ab", "cd"});
    GoTo(*window, 0, 2, 0);
    window->Type("rk");
    Mark(B(), 1, 1);
    BlockCopy(B(), W());
    EXPECT_EQ(window->Lines(), (Lines{"cd", "ab\x88\x61", "cd"}));
    EXPECT_EQ(B().curLine, 1);
    EXPECT_EQ(B().curCol, 4);
    EXPECT_TRUE(DocumentIsSound(B()));
}

// Copy and move of lines 2 and 3 of ten, the cursor before, inside and after.
struct CopyMoveCase {
    // Used as the test name suffix, so it must be unique and free of spaces and punctuation.
    const char* name;
    bool move;
    int cursor;
    Lines expected;
    // Where the inserted lines begin. The block is two lines long, so the test derives the last
    // mark as blockFirst + 1 and the cursor line as blockFirst + 2.
    int blockFirst;
    const char* cursorText;
};

// The numbers are the original line numbers, so an expected document reads directly as the new
// order of the old lines.
Lines Named(std::initializer_list<int> numbers) {
    Lines lines;
    for (const int n : numbers) {
        lines.push_back("L" + std::to_string(n));
    }
    return lines;
}

const CopyMoveCase CopyMoveCases[] = {
    {"CopyBefore", false, 0, Named({2, 3, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 0, "L0"},
    {"CopyInside", false, 3, Named({0, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8, 9}), 3, "L3"},
    {"CopyAfter", false, 7, Named({0, 1, 2, 3, 4, 5, 6, 2, 3, 7, 8, 9}), 7, "L7"},
    {"MoveBefore", true, 0, Named({2, 3, 0, 1, 4, 5, 6, 7, 8, 9}), 0, "L0"},
    {"MoveInsideGoesBack", true, 3, Named({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 2, "L4"},
    {"MoveAfter", true, 7, Named({0, 1, 4, 5, 6, 2, 3, 7, 8, 9}), 5, "L7"},
    {"MoveToTheLastLine", true, 9, Named({0, 1, 4, 5, 6, 7, 8, 2, 3, 9}), 7, "L9"},
};

class BlockCopyMove : public Blocks, public testing::WithParamInterface<CopyMoveCase> {};

TEST_P(BlockCopyMove, InsertsBeforeTheCursorLineAndMarksTheLines) {
    const CopyMoveCase& c = GetParam();
    window->SetLines(NumberedLines(10));
    GoTo(*window, c.cursor, 0, c.cursor);
    Mark(B(), 2, 3);
    const std::size_t blocks = GlobalBlocksInUse();

    if (c.move) {
        BlockMove(B(), W());
    } else {
        BlockCopy(B(), W());
    }

    EXPECT_EQ(window->Lines(), c.expected);
    EXPECT_EQ(B().blockOn, 1);
    EXPECT_EQ(B().blockFirst, c.blockFirst);
    EXPECT_EQ(B().blockLast, c.blockFirst + 1);
    EXPECT_EQ(B().curLine, c.blockFirst + 2);
    EXPECT_EQ(CursorText(), c.cursorText);
    EXPECT_EQ(B().modified, 1);
    // A copy needs a new block for each of its two lines. A move ends with the same number as
    // before.
    EXPECT_EQ(GlobalBlocksInUse(), blocks + (c.move ? 0 : 2));
    EXPECT_TRUE(DocumentIsSound(B()));
    // The window was repainted: the block's rows are inverse.
    for (int row = c.blockFirst; row <= c.blockFirst + 1; ++row) {
        EXPECT_EQ(window->Shown(0, row, 2), window->Picture(window->Line(row), true)) << row;
    }
    // The cursor line follows the block directly and must be drawn normally, which catches an
    // inverse area that runs one row too far.
    EXPECT_EQ(window->Shown(0, c.blockFirst + 2, 2),
              window->Picture(window->Line(c.blockFirst + 2)));
}

INSTANTIATE_TEST_SUITE_P(Cursor, BlockCopyMove, testing::ValuesIn(CopyMoveCases),
                         [](const testing::TestParamInfo<CopyMoveCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Blocks, CommandsWithoutAMarkedBlockDoNothing) {
    window->SetLines(NumberedLines(10));
    GoTo(*window, 5, 0, 5);
    Mark(B(), 2, 3);
    // The marks 2 and 3 stay set, so blockOn alone has to stop the commands. As none of them may
    // change anything, one setup serves all three.
    B().blockOn = 0;
    for (auto command : {BlockDelete, BlockCopy, BlockMove}) {
        command(B(), W());
        EXPECT_EQ(window->Lines(), NumberedLines(10));
        EXPECT_EQ(B().curLine, 5);
        EXPECT_EQ(B().modified, 0);
    }
}

TEST_F(Blocks, InsertionWithTheCaretOnRowZeroShowsTheNewLinesAboveIt) {
    window->SetLines(NumberedLines(60));
    GoTo(*window, 30, 0, 0);
    Mark(B(), 2, 3);
    BlockCopy(B(), W());
    EXPECT_EQ(B().topLine, 30);
    EXPECT_EQ(B().caretRow, 2);
    EXPECT_EQ(CursorText(), "L30");
    EXPECT_EQ(window->Shown(0, 0, 2), window->Picture("L2", true));

    // A copy longer than half the window puts the caret on the last row.
    GoTo(*window, 40, 0, 0);
    Mark(B(), 0, 11);
    BlockCopy(B(), W());
    EXPECT_EQ(B().caretRow, B().winRows);
    EXPECT_EQ(B().curLine, 52);
    EXPECT_EQ(CursorText(), "L38");
    EXPECT_TRUE(DocumentIsSound(B()));
}

TEST_F(Blocks, InsertionElsewhereScrollsTheViewWithTheCursorText) {
    window->SetLines(NumberedLines(60));
    GoTo(*window, 30, 0, 5);
    Mark(B(), 2, 3);
    BlockCopy(B(), W());
    // The cursor line goes from 30 to 32 and the caret stays on row 5, so the top line moves from
    // 25 to 27.
    EXPECT_EQ(B().topLine, 27);
    EXPECT_EQ(B().caretRow, 5);
    // A short document is shown from its first line.
    window->SetLines(NumberedLines(6));
    GoTo(*window, 4, 0, 0);
    Mark(B(), 0, 1);
    BlockCopy(B(), W());
    EXPECT_EQ(B().topLine, 0);
    EXPECT_EQ(B().caretRow, 6);
    EXPECT_EQ(CursorText(), "L4");
    EXPECT_TRUE(DocumentIsSound(B()));
}

TEST_F(Blocks, ACopyLongerThanTheScratchSpaceIsCopiedAsFarAsItReaches) {
    window->SetLines(NumberedLines(3000));
    GoTo(*window, 2999, 0, 10);
    Mark(B(), 0, 2999);
    const int space = ScratchLimit - ScratchStart(3000);
    ASSERT_EQ(space, 998);
    BlockCopy(B(), W());
    EXPECT_EQ(B().lineCount, 3000 + space);
    EXPECT_EQ(B().blockFirst, 2999);
    EXPECT_EQ(B().blockLast, 2999 + space - 1);
    EXPECT_EQ(window->Line(2999), "L0");
    EXPECT_EQ(window->Line(2999 + space - 1), "L997");
    EXPECT_EQ(CursorText(), "L2999");
    EXPECT_TRUE(DocumentIsSound(B()));
}

// The move the description gives: the block copied into scratch lines,
// deleted, and the copy inserted before the cursor line as the deletion
// left it. Only where the scratch space holds the block.
void MoveThroughScratchLines(TEditBuffer& b, HWND w) {
    FinishComposition(b, w);
    const int16 start = ScratchStart(b);
    int16 slot = start;
    // The call advances slot past the lines it copied, so slot - start is their number. The next
    // check makes sure the whole block was copied before the originals are deleted.
    ASSERT_EQ(DuplicateBlockLines(b, slot), 1);
    ASSERT_EQ(slot - start, b.blockLast - b.blockFirst + 1);
    DeleteLines(b, w, b.blockFirst, b.blockLast);
    InsertLinesAt(b, w, b.curLine, start, static_cast<int16>(slot - start));
}

// Lines of different lengths, some with a two-byte character, so the cursor
// column that follows the caret shows.
Lines MixedLines(int count) {
    Lines lines;
    for (int n = 0; n < count; ++n) {
        lines.push_back("L" + std::to_string(n) +
                        std::string(static_cast<std::size_t>(n % 7), 'x') +
                        (n % 3 == 0 ? "\x88\x61" : ""));
    }
    return lines;
}

// Wherever the described move works, turning the table in place gives the
// same lines, cursor, caret, view and marks.
TEST_F(Blocks, AMoveInPlaceEndsAsTheMoveThroughScratchLines) {
    // The fixed seed makes a failing round come up again on the next run, and the trace below
    // gives its numbers.
    std::mt19937 random(26);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int round = 0; round < 400; ++round) {
        // Every fifth round uses a very low window, to reach the cases where hardly a row fits.
        const int height = round % 5 == 0 ? pick(10, 60) : 400;
        window->Resize(640, height);
        const int count = pick(1, 60);
        const Lines lines = MixedLines(count);
        const int first = pick(0, count - 1);
        const int last = pick(first, count - 1);
        const int line = pick(0, count - 1);
        const int column = pick(0, 12);
        // The window is resized first because winRows depends on its height; the lower bound of 0
        // keeps the range valid if no row fits. The row may not exceed the line number, since the
        // top line would then be negative.
        const int row = std::min(pick(0, std::max<int>(B().winRows, 0)), line);
        SCOPED_TRACE(testing::Message()
                     << count << " lines, block " << first << "-" << last << ", cursor " << line
                     << ":" << column << " row " << row << " height " << height);
        // Run before each of the two moves, so both start from the same text, cursor, view and
        // marks and their end states can be compared directly.
        const auto setUp = [&] {
            window->SetLines(lines);
            GoTo(*window, line, column, row);
            Mark(B(), first, last);
        };
        setUp();
        MoveThroughScratchLines(B(), W());
        const undo_test::State described = undo_test::StateOf(*window);
        setUp();
        const std::size_t blocks = GlobalBlocksInUse();
        BlockMove(B(), W());
        EXPECT_EQ(undo_test::StateOf(*window), described);
        EXPECT_EQ(B().blockOn, 1);
        // A move of every line gains the empty line the deletion left.
        EXPECT_EQ(GlobalBlocksInUse(), blocks + (last - first + 1 == count ? 1 : 0));
        ASSERT_TRUE(DocumentIsSound(B()));
    }
}

// In a document of 4998 lines there is no scratch space at all: any block moves.
TEST_F(Blocks, AnyBlockMovesHoweverLongTheDocument) {
    struct Case {
        int first;
        int last;
        int cursor;
    };
    for (const Case c :
         {Case{0, 1497, 4997}, Case{3000, 4997, 10}, Case{1, 4996, 0}, Case{2000, 2000, 4000}}) {
        SCOPED_TRACE(testing::Message() << c.first << "-" << c.last << " to " << c.cursor);
        Lines expected = NumberedLines(4998);
        const auto at = [&](int n) { return expected.begin() + n; };
        const int moved = c.last - c.first + 1;
        if (c.cursor < c.first) {
            std::rotate(at(c.cursor), at(c.first), at(c.last + 1));
        } else {
            std::rotate(at(c.first), at(c.last + 1), at(c.cursor));
        }
        window->SetLines(NumberedLines(4998));
        GoTo(*window, c.cursor, 0, 5);
        Mark(B(), c.first, c.last);
        ScriptedModalService modal;
        ScopedModalService scope(modal);
        const std::size_t blocks = GlobalBlocksInUse();
        BlockMove(B(), W());
        // A beep would mean the move was refused for lack of space.
        EXPECT_TRUE(modal.beeps.empty());
        EXPECT_EQ(window->Lines(), expected);
        // Moving down, the block first leaves its old place, so the insertion point rises by its
        // length: for 0 to 1497 and cursor 4997 that is 4997 - 1498 = 3499. The last mark is then
        // 4996, directly above L4997.
        const int blockFirst = c.cursor < c.first ? c.cursor : c.cursor - moved;
        EXPECT_EQ(B().blockFirst, blockFirst);
        EXPECT_EQ(B().blockLast, blockFirst + moved - 1);
        EXPECT_EQ(CursorText(), "L" + std::to_string(c.cursor));
        EXPECT_EQ(GlobalBlocksInUse(), blocks);
        EXPECT_TRUE(DocumentIsSound(B()));
    }
}

// An allocation failure at any line of the copy leaves everything as it was;
// a move needs no allocation, so memory short or not, it moves.
class BlockOutOfMemory : public Blocks, public testing::WithParamInterface<int> {};

TEST_P(BlockOutOfMemory, CopyLeavesTheDocumentUnchangedAndMoveAllocatesNothing) {
    const auto setUp = [&] {
        window->SetLines(NumberedLines(10));
        GoTo(*window, 7, 1, 7);
        Mark(B(), 2, 4);
    };
    setUp();
    const std::size_t blocks = GlobalBlocksInUse();
    ScriptedModalService modal;
    ScopedModalService scope(modal);
    {
        // The parameter picks the one allocation that fails, counted from 0. The block 2 to 4
        // needs three, so the values 0, 1 and 2 fail its first, middle and last line.
        ScopedAllocFailure failure([n = GetParam()](DWORD, int call) { return call == n; });
        BlockCopy(B(), W());
    }
    EXPECT_EQ(window->Lines(), NumberedLines(10));
    EXPECT_EQ(B().curLine, 7);
    EXPECT_EQ(B().curCol, 1);
    EXPECT_EQ(B().blockOn, 1);
    EXPECT_EQ(B().blockFirst, 2);
    EXPECT_EQ(B().blockLast, 4);
    EXPECT_EQ(B().modified, 0);
    // When the third allocation fails, two copied lines already exist. They have to be freed again
    // for the count to match.
    EXPECT_EQ(GlobalBlocksInUse(), blocks);
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_EQ(modal.messageBoxes[0].text, "Out of Memory");
    EXPECT_FALSE(modal.messageBoxes[0].captionGiven);
    EXPECT_EQ(modal.messageBoxes[0].style, MB_SYSTEMMODAL | MB_ICONHAND);
    EXPECT_TRUE(DocumentIsSound(B()));

    setUp();
    {
        ScopedAllocFailure failure([n = GetParam()](DWORD, int call) { return call == n; });
        BlockMove(B(), W());
    }
    EXPECT_EQ(window->Lines(), Named({0, 1, 5, 6, 2, 3, 4, 7, 8, 9}));
    EXPECT_EQ(CursorText(), "L7");
    EXPECT_EQ(GlobalBlocksInUse(), blocks);
    // Still the single box from the failed copy: the move reported nothing.
    EXPECT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_TRUE(DocumentIsSound(B()));
}

INSTANTIATE_TEST_SUITE_P(FailingLine, BlockOutOfMemory, testing::Values(0, 1, 2));

} // namespace
