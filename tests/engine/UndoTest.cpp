// Undo and redo of each kind of change: the text, the cursor and the view
// come back exactly, typed runs and composed syllables undo as one step, a
// new change drops the undone steps, the saved state clears modified, and a
// shortage of memory never costs the change itself.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "UndoTestSupport.h"
#include "codes/JohabLiteral.h"
#include "engine/Block.h"
#include "engine/Clipboard.h"
#include "engine/Replace.h"
#include "platform/Clipboard.h"

namespace {

using navigation_test::DocumentIsSound;
using navigation_test::GoTo;
using navigation_test::Mark;
using navigation_test::NumberedLines;
using undo_test::State;
using undo_test::Undoable;
using Lines = std::vector<std::string>;

// Each test begins with Load, which starts the history afresh, so the step counts below include
// only what the test itself does.
class History : public Undoable {};

// Type brackets each of the eleven characters as a command of its own. They still make one step
// because typing that continues where the last character ended joins the step before it.
TEST_F(History, ATypedRunIsOneStepWithItsCursor) {
    // With Hangul mode off the letters enter the text as themselves instead of being composed into
    // syllables.
    B().hangulMode = 0;
    Load({"abc"}, 0, 1);
    const State before = Now();
    Type("Hello world");
    const State after = Now();
    EXPECT_EQ(window->Line(0), "aHello worldbc");
    EXPECT_EQ(history.UndoableSteps(), 1u);
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(Undo(), 0); // nothing before the load
    ASSERT_EQ(Redo(), 1);
    EXPECT_EQ(Now(), after);
    EXPECT_EQ(Redo(), 0);
    EXPECT_TRUE(DocumentIsSound(B()));
}

TEST_F(History, MovingTheCursorEndsTheRun) {
    B().hangulMode = 0;
    Load({"abc"}, 0, 3);
    Type("xy");
    // Home is bracketed too, but it changes no text and so adds no step; it only separates "xy"
    // from "z". Each undo also puts the cursor back where its run began, column 0 and then column
    // 3.
    Key(VK_HOME);
    Type("z");
    EXPECT_EQ(window->Line(0), "zabcxy");
    EXPECT_EQ(history.UndoableSteps(), 2u);
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(window->Line(0), "abcxy");
    EXPECT_EQ(B().curCol, 0);
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(window->Line(0), "abc");
    EXPECT_EQ(B().curCol, 3);
}

// A click moves the cursor outside any command: the typing after it is a
// run of its own, though it is on the same line.
TEST_F(History, ACursorPutOutsideACommandEndsTheRun) {
    B().hangulMode = 0;
    Load({""});
    Type("ab");
    window->PutCursor(0);
    Type("c");
    EXPECT_EQ(window->Line(0), "cab");
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(window->Line(0), "ab");
    EXPECT_EQ(B().curCol, 0);
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(window->Line(0), "");
}

// The tests' safety net itself: text written past the primitives is found.
TEST_F(History, TheWholeDocumentCheckFindsAnUnreportedChange) {
    // The counter is static so that the handler can reach it without a capture, and it is set to 0
    // again in case the test is repeated in one process.
    static int found = 0;
    found = 0;
    // The handler belongs to the class and is shared by all histories, so the old one is kept here
    // and put back before the test ends.
    const auto report = TUndoHistory::unreportedChange;
    TUndoHistory::unreportedChange = [](const char*) { ++found; };
    Load({"abc", "def"}, 1);
    // Writing through curText goes around the editing primitives, so nothing tells the history.
    // Only the comparison of the whole document can notice it.
    Do(UndoKind::Other, [&] { B().curText[0] = 'x'; });
    TUndoHistory::unreportedChange = report;
    EXPECT_EQ(found, 1);
}

// An editor command that replaces a word (a conversion, say) is one step.
TEST_F(History, AWordReplacedInOneCommandIsOneStep) {
    Load({Bytes(Johab("한자 말")), "x"}, 1);
    const State before = Now();
    {
        // The guard's scope covers both replacements, and the braces end it before the steps are
        // counted.
        TUndoCommand command(history, B(), UndoKind::Other);
        ASSERT_EQ(ReplaceAt(B(), 0, 0, Bytes(Johab("한자")), "KANJI"), 1);
        // The second word stood at column 5, after two syllables of two bytes and a space. KANJI
        // is one byte longer than the word it replaced, so it is now at column 6.
        ASSERT_EQ(ReplaceAt(B(), 0, 6, Bytes(Johab("말")), "W"), 1);
    }
    EXPECT_EQ(window->Line(0), "KANJI W");
    ASSERT_EQ(history.UndoableSteps(), 1u);
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(Now(), before);
    ASSERT_EQ(Redo(), 1);
    EXPECT_EQ(window->Line(0), "KANJI W");
}

// Syllables composed key by key inside a line (the gap they open included)
// undo with their run; a syllable still in composition is finished and
// undone with it.
TEST_F(History, ComposedSyllablesUndoWithTheirRun) {
    Load({"ab"}, 0, 1);
    const State before = Now();
    Type("gksrmf"); // 한글, the last syllable still in composition
    ASSERT_NE(B().imeState, 0);
    // Undo has to finish the open syllable first, so that the step holds it. That is why the redo
    // below brings back both syllables although no key ever completed the second.
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(B().imeState, 0);
    ASSERT_EQ(Redo(), 1);
    EXPECT_EQ(window->Line(0), "a" + Bytes(Johab("한글")) + "b");
    // Column 1 plus two syllables of two bytes each.
    EXPECT_EQ(B().curCol, 5);
    EXPECT_TRUE(DocumentIsSound(B()));
}

// A backspace normally erases text, but here it only takes back part of the open syllable. If it
// counted as a change of its own kind, the run would break into several steps.
TEST_F(History, BackspaceInCompositionStaysInTheRun) {
    Load({""});
    Type("rk"); // 가
    Char(8);    // back to ㄱ
    Type("ks"); // 간 in composition
    Char(' ');
    EXPECT_EQ(window->Line(0), Bytes(Johab("간")) + " ");
    EXPECT_EQ(history.UndoableSteps(), 1u);
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(window->Line(0), "");
}

// One row of the table below. The line, column and caretRow go to Load, a block starting at -1
// means nothing is marked, and change gets the fixture so that it can use its bracketed helpers.
// The change must alter the text, or the test fails before undoing anything.
struct ChangeCase {
    const char* name;
    Lines lines;
    int line, column, caretRow;
    std::function<void(Undoable&)> change;
    int16 hangulMode = 1;
    std::array<int, 2> block{-1, -1}; // marked before the change
};

std::ostream& operator<<(std::ostream& out, const ChangeCase& c) {
    return out << c.name;
}

// This must stay above Changes, which copies it: objects at namespace scope in one file are
// initialized in the order they are defined.
const Lines Ten = NumberedLines(10);

// clang-format off
const std::vector<ChangeCase> Changes = {
    {"backspace", {"abcd"}, 0, 2, 0, [](Undoable& u) { u.Char(8); }},
    {"backspace over a syllable", {"a" + Bytes(Johab("가나"))}, 0, 5, 0,
     [](Undoable& u) { u.Char(8); u.Char(8); }},
    {"delete", {"abcd"}, 0, 1, 0, [](Undoable& u) { u.Key(VK_DELETE); u.Key(VK_DELETE); }},
    {"delete joins the next line", {"ab", "cd", "ef"}, 0, 2, 0,
     [](Undoable& u) { u.Key(VK_DELETE); }},
    {"enter splits", {"  abcd", "x"}, 0, 4, 0, [](Undoable& u) { u.Char(13); }},
    {"enter on the last line", {"ab"}, 0, 1, 0, [](Undoable& u) { u.Char(13); }},
    {"tab", {"abcd"}, 0, 2, 0, [](Undoable& u) { u.Char(9); }},
    {"overwrite", {"abcdef"}, 0, 1, 0,
     [](Undoable& u) { u.B().insertMode = 0; u.Type("XY"); }, 0},
    {"overwrite a syllable with letters", {Bytes(Johab("가나다"))}, 0, 2, 0,
     [](Undoable& u) { u.B().insertMode = 0; u.Type("xyz"); }, 0},
    {"typing past the line's end", {"ab"}, 0, 6, 0, [](Undoable& u) { u.Type("z"); }, 0},
    {"block delete", Ten, 5, 0, 5,
     [](Undoable& u) { u.Command(BlockDelete); }, 1, {2, 4}},
    {"block copy", Ten, 7, 1, 3,
     [](Undoable& u) { u.Command(BlockCopy); }, 1, {1, 3}},
    {"block move down", Ten, 8, 0, 4,
     [](Undoable& u) { u.Command(BlockMove); }, 1, {1, 3}},
    {"block move up", Ten, 1, 0, 1,
     [](Undoable& u) { u.Command(BlockMove); }, 1, {5, 8}},
    {"line delete", Ten, 4, 1, 2,
     [](Undoable& u) {
         // DeleteCurrentLine also takes a line number, so it does not fit Command and is bracketed
         // through Do.
         u.Do(UndoKind::Other, [&] { DeleteCurrentLine(u.B(), u.W(), u.B().curLine); });
     }},
    {"cut", Ten, 6, 0, 6, [](Undoable& u) { u.Command(CutBlock); }, 1, {0, 9}},
    {"copy and paste", Ten, 9, 0, 9,
     [](Undoable& u) {
         // Only the paste is bracketed; the copy just fills the clipboard.
         CopyBlockToClipboard(u.B(), u.W());
         u.Command(PasteFromClipboard);
     }, 1, {0, 2}},
    {"a foreign paste", {"ab"}, 0, 1, 0,
     [](Undoable& u) {
         // Text as another program would leave it: three lines parted by CR LF, a tab inside the
         // second and no line end after the third.
         SetClipboardTextFromDesktop("one\r\ntwo\tx\r\nthree");
         u.Command(PasteFromClipboard);
     }},
};
// clang-format on

class EachChange : public Undoable, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(EachChange, UndoesAndRedoesExactly) {
    const ChangeCase& c = GetParam();
    B().hangulMode = c.hangulMode;
    Load(c.lines, c.line, c.column, c.caretRow);
    // Marking comes after Load, which replaces the document, and before the state is taken, so
    // that undo must restore the block marks as well.
    if (c.block[0] >= 0) {
        Mark(B(), c.block[0], c.block[1]);
    }
    const State before = Now();
    c.change(*this);
    const State after = Now();
    // A case that changes nothing would pass the rest without testing undo at all.
    ASSERT_NE(after.lines, before.lines);
    ASSERT_EQ(B().modified, 1);
    // Looping on CanUndo lets a case take any number of steps, and the document is checked after
    // each one.
    while (history.CanUndo()) {
        ASSERT_EQ(Undo(), 1);
        ASSERT_TRUE(DocumentIsSound(B()));
    }
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(B().modified, 0);
    while (history.CanRedo()) {
        ASSERT_EQ(Redo(), 1);
        ASSERT_TRUE(DocumentIsSound(B()));
    }
    EXPECT_EQ(Now(), after);
    EXPECT_EQ(B().modified, 1);
    // What the window shows is the text: the repaint after undo drew it.
    ASSERT_EQ(Undo(), 1);
    // Only the first 20 bytes of the top line are compared with the screen.
    const std::string top = window->Line(B().topLine).substr(0, 20);
    // A marked line is drawn differently, so the expected picture depends on whether the top line
    // lies in the block. In the cut case all ten lines are marked.
    const bool marked =
        B().blockOn != 0 && B().blockFirst <= B().topLine && B().topLine <= B().blockLast;
    EXPECT_EQ(window->Shown(0, 0, static_cast<int>(top.size())), window->Picture(top, marked));
}

INSTANTIATE_TEST_SUITE_P(Kinds, EachChange, ::testing::ValuesIn(Changes), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        // Test names may hold only letters, digits and underscores, so "block move up" becomes
        // block_move_up. The cast keeps bytes above 127 from reaching isalnum as negative values.
        ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name;
});

TEST_F(History, APasteOf498LinesAndAMoveOf1498) {
    Load(NumberedLines(1200), 1100, 0, 10);
    const Lines pasted = NumberedLines(498, Bytes(Johab("줄")));
    std::string text;
    for (const std::string& line : pasted) {
        // The last line gets a line end too, so the paste adds 498 whole lines: 1200 + 498 = 1698.
        text += line + "\r\n";
    }
    SetClipboardTextFromDesktop(text);
    const State start = Now();
    Command(PasteFromClipboard);
    ASSERT_EQ(B().lineCount, 1698);
    const State pastedState = Now();
    Mark(B(), 0, 1497);
    // The cursor move is bracketed but changes no text, so it adds no step. The second undo below
    // therefore takes back the paste.
    Do(UndoKind::Other, [&] { GoTo(*window, 1650, 0, 5); });
    const State beforeMove = Now();
    Command(BlockMove);
    ASSERT_EQ(window->Line(1650 - 1498), "L0"); // the block now ends before line 1650
    ASSERT_EQ(window->Line(0), pasted[398]);
    const State moved = Now();
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(Now(), beforeMove);
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(Now(), start);
    ASSERT_EQ(Redo(), 1);
    EXPECT_EQ(Now(), pastedState);
    ASSERT_EQ(Redo(), 1);
    EXPECT_EQ(Now(), moved);
    EXPECT_TRUE(DocumentIsSound(B()));
}

TEST_F(History, ANewChangeDropsTheUndoneSteps) {
    B().hangulMode = 0;
    Load({""});
    Type("one");
    Char(13);
    Type("two");
    // There are three steps here: "one", the Enter and "two". Two undos leave "one", and the "!"
    // typed there is a step of its own, not joined to the run before it, so two more undos empty
    // the document.
    ASSERT_EQ(Undo(), 1);
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(window->Lines(), (Lines{"one"}));
    Type("!");
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(Redo(), 0);
    EXPECT_EQ(window->Lines(), (Lines{"one!"}));
    ASSERT_EQ(Undo(), 1);
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(window->Lines(), (Lines{""}));
}

TEST_F(History, ModifiedIsZeroExactlyAtTheSavedState) {
    B().hangulMode = 0;
    Load({"a"}, 0, 1);
    Type("b");
    Char(13);
    Type("c");
    EXPECT_EQ(B().modified, 1);
    // Saved here: the window clears modified, the history notes the state.
    B().modified = 0;
    // Marking the save also ends the typed run. Otherwise the "d" would join the "c", and one undo
    // would jump past the saved state.
    history.MarkSaved(B());
    Type("d");
    EXPECT_EQ(B().modified, 1);
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(B().modified, 0);
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(B().modified, 1);
    // These two undos take back the Enter and the "b". The three redos after them replay "b", the
    // Enter and "c", and only the last arrives at the saved state.
    ASSERT_EQ(Undo(), 1);
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(B().modified, 1); // the loaded state is no longer the saved one
    ASSERT_EQ(Redo(), 1);
    ASSERT_EQ(Redo(), 1);
    EXPECT_EQ(B().modified, 1);
    ASSERT_EQ(Redo(), 1);
    EXPECT_EQ(B().modified, 0);
    // A new change after undo makes the saved state unreachable.
    ASSERT_EQ(Undo(), 1);
    // The saved state lay behind the undone "c", which this change drops. Neither side of the new
    // step may then count as saved.
    Type("x");
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(B().modified, 1);
    ASSERT_EQ(Redo(), 1);
    EXPECT_EQ(B().modified, 1);
}

TEST_F(History, AThousandStepsAndMoreAllComeBack) {
    B().hangulMode = 0;
    Load({""});
    // Each Enter ends the run before it, so no two letters join and 600 rounds give 1200 steps.
    for (int i = 0; i < 600; ++i) {
        Type("x");
        Char(13);
    }
    EXPECT_EQ(history.UndoableSteps(), 1200u);
    for (int i = 0; i < 1200; ++i) {
        ASSERT_EQ(Undo(), 1);
    }
    EXPECT_EQ(window->Lines(), (Lines{""}));
}

TEST_F(History, TheByteLimitDropsTheOldestSteps) {
    B().hangulMode = 0;
    Load({""});
    history.SetByteLimit(4000);
    // The state at index n is the document after n steps, with the loaded one at 0. The loop adds
    // two steps a round, which makes 201 states.
    std::vector<State> states{Now()};
    for (int i = 0; i < 100; ++i) {
        Type("y");
        states.push_back(Now());
        Char(13);
        states.push_back(Now());
    }
    // Of the 200 steps made some must have been dropped to stay within the limit, but the newest
    // have to remain.
    EXPECT_LT(history.StepCount(), 200u);
    EXPECT_GE(history.StepCount(), 2u);
    EXPECT_LE(history.Bytes(), 4000u);
    const std::size_t steps = history.UndoableSteps();
    for (std::size_t i = 0; i < steps; ++i) {
        ASSERT_EQ(Undo(), 1);
    }
    EXPECT_EQ(Undo(), 0);
    // Undoing the steps that are left ends at the oldest state still reachable. With 50 left, for
    // example, that would be index 201 - 1 - 50 = 150.
    EXPECT_EQ(Now(), states[states.size() - 1 - steps]);
    EXPECT_EQ(B().modified, 1); // the saved state was dropped with the oldest steps
}

TEST_F(History, AShortageWhileRecordingKeepsTheChange) {
    B().hangulMode = 0;
    Load({"abc"}, 0, 3);
    Type("d");
    // The next record fails, which costs the whole history, the step for "d" included, but not the
    // typed letter. The user is shown no message for it.
    history.failRecordsForTest = 1;
    Type("e");
    EXPECT_EQ(window->Line(0), "abcde");
    EXPECT_FALSE(history.CanUndo());
    Type("f"); // the history starts again from the document as it is
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(window->Line(0), "abcde");
    EXPECT_EQ(Undo(), 0);
    EXPECT_TRUE(modal.messageBoxes.empty());
}

TEST_F(History, AShortageWhileUndoingLeavesTheDocument) {
    Load(Ten, 5, 0, 5);
    Mark(B(), 2, 6);
    Command(BlockDelete);
    const State deleted = Now();
    // The shortage now strikes during the undo itself. It must return 0, leave the document as it
    // was, show one message and keep the step, so that the same undo works once memory is back.
    FailAllAllocations();
    EXPECT_EQ(Undo(), 0);
    ClearAllocFailures();
    EXPECT_EQ(Now(), deleted);
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_EQ(modal.messageBoxes[0].text, "Out of Memory");
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(window->Lines(), Ten);
    EXPECT_TRUE(DocumentIsSound(B()));
}

TEST_F(History, AChangeOutsideACommandIsAStepOfItsOwn) {
    B().hangulMode = 0;
    Load({"abc"}, 0, 3);
    Type("d");
    // Typing straight into the window skips Begin and Commit. The history must still notice the
    // letter and keep it apart from the "d" before it, so two undos are needed.
    window->Type("e"); // not bracketed
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(window->Line(0), "abcd");
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(window->Line(0), "abc");
}

} // namespace
