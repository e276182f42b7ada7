// The document record: a new document, byte kinds, removing lines, line blocks.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "EngineTestSupport.h"
#include "TestWindow.h"
#include "codes/JohabLiteral.h"
#include "engine/ByteKind.h"
#include "engine/EditBuffer.h"
#include "platform/Memory.h"
#include "platform/ModalService.h"

namespace {

TEST(NewDocument, HoldsOneEmptyLineInInsertAndHangulModeWithoutBlock) {
    for (const int16 layout : {int16{1}, int16{0}}) {
        auto window = TestWindow::Open(640, 400, layout);
        const TEditBuffer& b = window->Buffer();
        EXPECT_EQ(b.lineCount, 1);
        EXPECT_EQ(b.curLen, 0);
        EXPECT_EQ(b.curLine, 0);
        EXPECT_EQ(b.curCol, 0);
        EXPECT_EQ(b.curText, LineText(b, 0));
        EXPECT_EQ(b.curText[0], 0);
        EXPECT_EQ(b.insertMode, 1);
        EXPECT_EQ(b.hangulMode, 1);
        EXPECT_EQ(b.layout2, layout);
        EXPECT_EQ(b.blockFirst, -1);
        EXPECT_EQ(b.blockLast, -1);
        EXPECT_EQ(b.blockOn, 0);
        EXPECT_EQ(b.modified, 0);
        EXPECT_EQ(b.setupDone, 1);
        EXPECT_EQ(b.imeCur, FillSyllable);
        EXPECT_EQ(b.imeDone, FillSyllable);
        EXPECT_NE(b.imeStep, nullptr);
        // A zero handle means a slot without a block, so after setup slot 0 is the one slot in
        // use. ASSERT ends the test at the first wrong slot instead of printing a message for each
        // of the remaining ones.
        for (int n = 1; n < MaxLines; ++n) {
            ASSERT_EQ(b.lines[n], 0u) << n;
        }
    }
}

// The inner braces end the buffer's life before the last count, so the destructor has run by then.
// Slots 0, 7 and MaxLines - 1 leave gaps between them, and lineCount is not set here: freeing has
// to go by the handles themselves and must not stop at the first empty slot.
TEST(NewDocument, ConstructionAllocatesNothingAndDestructionFreesEveryBlock) {
    const std::size_t before = GlobalBlocksInUse();
    TFontSet fonts;
    {
        TEditBuffer buffer(fonts);
        EXPECT_EQ(GlobalBlocksInUse(), before);
        EXPECT_EQ(buffer.modified, 0);
        // A buffer that was merely constructed has 0 here, not the -1 found after setup. Until
        // then blockOn is what tells that no block is marked.
        EXPECT_EQ(buffer.blockFirst, 0);
        EXPECT_EQ(buffer.blockOn, 0);
        buffer.lines[0] = NewLineBlock();
        buffer.lines[7] = NewLineBlock();
        buffer.lines[MaxLines - 1] = NewLineBlock();
        EXPECT_EQ(GlobalBlocksInUse(), before + 3);
    }
    EXPECT_EQ(GlobalBlocksInUse(), before);
}

TEST(NewDocument, SetupRetriesTheFirstBlockOnceThroughMakeLineCurrent) {
    ScriptedModalService modal;
    ScopedModalService scope(modal);
    TFontSet fonts;
    TEditBuffer buffer(fonts);
    // Allocations count from 0, so this fails the very next one. The second attempt succeeds, and
    // setup then returns 1 and shows no message box.
    FailNthAllocation(0);
    EXPECT_EQ(SetupNewDocument(buffer, 0), 1);
    ClearAllocFailures();
    EXPECT_NE(buffer.lines[0], 0u);
    EXPECT_EQ(buffer.curText, LineText(buffer, 0));
    EXPECT_EQ(buffer.lineCount, 1);
    EXPECT_EQ(buffer.layout2, 0);
    EXPECT_TRUE(modal.messageBoxes.empty());
}

// A document whose first block could not be had is reported once and types
// nothing until memory is back; then its line gets the block at the next key.
TEST(NewDocument, SetupWithoutMemoryIsReportedAndTheLineComesWithTheNextKey) {
    ScriptedModalService modal;
    ScopedModalService scope(modal);
    const std::size_t blocks = GlobalBlocksInUse();
    FailAllAllocations();
    auto window = TestWindow::Open();
    TEditBuffer& b = window->Buffer();
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_EQ(modal.messageBoxes[0].text, "Out of Memory");
    EXPECT_EQ(b.curText, nullptr);
    EXPECT_EQ(b.lineCount, 1);
    EXPECT_EQ(b.setupDone, 1);
    // Every kind of key while memory stays short: each is reported, nothing
    // changes and nothing is written anywhere.
    window->Type("dkssud 1");
    // Enter, Backspace, Tab and Escape take paths of their own apart from typed letters, and each
    // has to cope with curText being null.
    for (const int key : {13, 8, 9, 27}) {
        window->Char(key);
    }
    window->Click(0, 0);
    // This leaves the caret in column 3 of a line that has no text yet. Once memory is back, the
    // first character typed has to fill columns 0 to 2 with spaces.
    window->Click(3, 0);
    window->Repaint();
    EXPECT_EQ(b.curText, nullptr);
    EXPECT_EQ(b.curLen, 0);
    EXPECT_EQ(b.lineCount, 1);
    EXPECT_EQ(b.modified, 0);
    EXPECT_EQ(GlobalBlocksInUse(), blocks);
    EXPECT_GT(modal.messageBoxes.size(), 1u);
    ClearAllocFailures();
    window->Type("rk1"); // at the caret the click left in column 3
    EXPECT_EQ(b.curText, LineText(b, 0));
    EXPECT_EQ(window->Line(0), "   " + Bytes(Johab("가")) + "1");
    // Three spaces of padding, two bytes for the syllable and one for the digit: 3 + 2 + 1 = 6.
    EXPECT_EQ(b.curLen, 6);
    EXPECT_EQ(b.modified, 1);
}

// 150 bytes hold at most 149 bytes of text and the terminating zero. Code that lengthens a line
// has to keep to that limit, and a zero in the first byte is what makes a new block an empty line.
TEST(NewDocument, EveryLineBlockIs150BytesHoldingTheEmptyLine) {
    const HGLOBAL block = NewLineBlock();
    ASSERT_NE(block, 0u);
    EXPECT_EQ(GlobalSize(block), 150u);
    EXPECT_EQ(static_cast<BYTE*>(GlobalLock(block))[0], 0);
    GlobalUnlock(block);
    GlobalFree(block);
}

TEST(ByteKindTest, SecondByteBelow0x80StillCountsAsSecond) {
    constexpr auto text = Johab("가a");
    ASSERT_EQ(text.size(), 3u);
    EXPECT_EQ(text[1], 0x61); // the second byte looks like the letter a
    EXPECT_EQ(ByteKind(text.data(), 0), KindFirst);
    EXPECT_EQ(ByteKind(text.data(), 1), KindSecond);
    EXPECT_EQ(ByteKind(text.data(), 2), KindSingle);
    // An index before the text gets the same answer as index 0.
    EXPECT_EQ(ByteKind(text.data(), -3), KindFirst);
}

TEST(ByteKindTest, WalksFromTheStartAcrossRunsOfTwoByteCharacters) {
    // Three syllables whose second bytes are all >= 0x80, then a letter.
    const BYTE text[] = {0x88, 0x81, 0x88, 0x81, 0x88, 0x81, 'x', 0};
    // The numbers stand for KindFirst (1), KindSecond (2) and KindSingle (0). Looking at byte 5
    // and its neighbours alone cannot settle its kind, since the bytes before it are all 0x80 or
    // above; counting pairs from byte 0 does.
    constexpr std::array<int, 7> kinds = {1, 2, 1, 2, 1, 2, 0};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(ByteKind(text, i), kinds[i]) << i;
    }
}

TEST(ByteKindTest, A0x80ByteLeadsOrFollowsByItsPlace) {
    // 0x80 is the lowest first byte: as a second byte it is passed over, as
    // the byte after one it begins the next character.
    const BYTE text[] = {0x88, 0x80, 0x80, 0x80, 0x80, 'a', 0};
    constexpr std::array<int, 6> kinds = {1, 2, 1, 2, 1, 2};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ByteKind(text, i), kinds[i]) << i;
    }
}

TEST(ByteKindTest, ReadsNothingPastTheTerminator) {
    // A lone first byte at the end: the terminator is its second byte, and
    // what lies behind the terminator is never looked at.
    std::array<BYTE, 4> text = {'a', 0x88, 0, 0x88};
    EXPECT_EQ(ByteKind(text.data(), 2), KindSecond);
    EXPECT_EQ(ByteKind(text.data(), 3), KindSingle);
    // Index 1000 lies far outside the four-byte array, so an answer is possible only because the
    // walk ends at the zero.
    EXPECT_EQ(ByteKind(text.data(), 1000), KindSingle);
}

class RemoveLineTest : public ::testing::Test {
protected:
    // BlockMarksMoveWithTheirText also calls this by hand to start over. The new window is opened
    // first, and the assignment then destroys the old one. Each line has its own text, so a line
    // that moved can be recognised in its new slot.
    void SetUp() override {
        window = TestWindow::Open();
        window->SetLines({"l0", "l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9"});
    }
    TEditBuffer& B() { return window->Buffer(); }
    std::unique_ptr<TestWindow> window;
};

TEST_F(RemoveLineTest, LastLineIsNeverRemoved) {
    window->SetLines({"a", "b", "c"});
    // With three lines, index 2 is the last line and index 3 is behind the end. Both calls return
    // 0 and must not set modified.
    EXPECT_EQ(RemoveLine(B(), 2), 0);
    EXPECT_EQ(RemoveLine(B(), 3), 0);
    EXPECT_EQ(B().lineCount, 3);
    EXPECT_EQ(window->Line(2), "c");
    EXPECT_EQ(B().modified, 0);
}

TEST_F(RemoveLineTest, MovesHandlesUpAndEmptiesTheLastSlot) {
    const HGLOBAL third = B().lines[3];
    const std::size_t blocks = GlobalBlocksInUse();
    ASSERT_EQ(RemoveLine(B(), 2), 1);
    EXPECT_EQ(B().lineCount, 9);
    EXPECT_EQ(B().lines[2], third); // moved, not copied
    // The slot left over at the end has to be zeroed. Otherwise slots 8 and 9 would hold the same
    // handle, and the destructor, which frees the block of each used slot, would free it twice.
    EXPECT_EQ(B().lines[9], 0u);
    EXPECT_EQ(GlobalBlocksInUse(), blocks - 1);
    EXPECT_EQ(window->Lines(),
              (std::vector<std::string>{"l0", "l1", "l3", "l4", "l5", "l6", "l7", "l8", "l9"}));
    EXPECT_EQ(B().modified, 1);
}

struct MarkCase {
    int removed;
    int16 first, last; // before
    int16 firstAfter, lastAfter;
};

TEST_F(RemoveLineTest, BlockMarksMoveWithTheirText) {
    constexpr std::array<MarkCase, 6> cases = {{
        {2, 5, 9, 4, 8},     // before the block
        {5, 5, 9, 5, 8},     // its first line
        {7, 5, 9, 5, 8},     // inside
        {8, 5, 8, 5, 7},     // its last line
        {8, 2, 4, 2, 4},     // after the block
        {3, -1, -1, -1, -1}, // never marked
    }};
    for (const MarkCase& c : cases) {
        // Each case needs ten lines again, because the removal before it shortened the document
        // and may have moved the marks.
        SetUp();
        B().blockFirst = c.first;
        B().blockLast = c.last;
        ASSERT_EQ(RemoveLine(B(), c.removed), 1);
        EXPECT_EQ(B().blockFirst, c.firstAfter) << "removing " << c.removed;
        EXPECT_EQ(B().blockLast, c.lastAfter) << "removing " << c.removed;
    }
}

TEST(MakeLineCurrentTest, GivesAnEmptySlotAnEmptyLine) {
    auto window = TestWindow::Open();
    TEditBuffer& b = window->Buffer();
    ASSERT_EQ(b.lines[1], 0u);
    MakeLineCurrent(b, 1);
    ASSERT_NE(b.lines[1], 0u);
    EXPECT_EQ(b.curText, LineText(b, 1));
    EXPECT_EQ(b.curText[0], 0);
    EXPECT_EQ(b.curLine, 0); // the caller sets the cursor line
}

TEST(MakeLineCurrentTest, OutOfMemoryIsReportedAndLeavesTheCursorTextAlone) {
    auto window = TestWindow::Open();
    TEditBuffer& b = window->Buffer();
    ScriptedModalService modal;
    ScopedModalService scope(modal);
    BYTE* before = b.curText;
    FailAllAllocations();
    MakeLineCurrent(b, 1);
    ClearAllocFailures();
    EXPECT_EQ(b.curText, before);
    // The slot stays zero after the failure, so a later call finds it empty and can ask for a
    // block again.
    EXPECT_EQ(b.lines[1], 0u);
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_EQ(modal.messageBoxes[0].text, "Out of Memory");
    EXPECT_FALSE(modal.messageBoxes[0].captionGiven);
    EXPECT_EQ(modal.messageBoxes[0].style, MB_SYSTEMMODAL | MB_ICONHAND);
    EXPECT_EQ(modal.messageBoxes[0].owner, window->HWindow); // the focused window
}

TEST(MakeCursorLineTest, SetsTheLineItsTextAndLengthAndStaysInsideTheDocument) {
    auto window = TestWindow::Open();
    window->SetLines({"a", "bcd", "ef"});
    TEditBuffer& b = window->Buffer();
    b.curCol = 1;
    MakeCursorLine(b, 1);
    EXPECT_EQ(b.curLine, 1);
    EXPECT_EQ(b.curText, LineText(b, 1));
    EXPECT_EQ(b.curLen, 3);
    EXPECT_EQ(b.curCol, 1); // the column is the caller's
    // A line behind the document or before it is never made current.
    MakeCursorLine(b, 3);
    // Index 3 is one past the last line, so it is pulled back to 2, whose text "ef" has length 2.
    // Slot 3 staying empty shows that the index is limited before a block could be made for it.
    EXPECT_EQ(b.curLine, 2);
    EXPECT_EQ(b.curLen, 2);
    EXPECT_EQ(b.lines[3], 0u);
    MakeCursorLine(b, -1);
    EXPECT_EQ(b.curLine, 0);
    EXPECT_EQ(b.curText, LineText(b, 0));
}

TEST(ResetTest, SetsStartValuesAndKeepsTheDocument) {
    auto window = TestWindow::Open();
    window->SetLines({"one", "two"});
    TEditBuffer& b = window->Buffer();
    // The fields below get values that differ from their start values, so that a field Reset
    // forgets shows up. 0x8861 in imeCur is a syllable still in composition.
    b.curLine = b.caretRow = 1;
    b.curCol = b.caretCol = 2;
    b.curLen = 3;
    b.modified = 1;
    b.insertMode = b.hangulMode = b.layout2 = 0;
    b.specialMode = b.blockOn = 1;
    b.imeState = 2;
    b.imeCount = 3;
    b.imeCur = 0x8861;
    const HBITMAP caret = b.caretBitmap;
    Reset(b);
    EXPECT_EQ(b.caretBitmap, 0u);
    b.caretBitmap = caret; // the window still deletes it
    EXPECT_EQ(b.curLine, 0);
    EXPECT_EQ(b.curCol, 0);
    EXPECT_EQ(b.caretRow, 0);
    EXPECT_EQ(b.caretCol, 0);
    EXPECT_EQ(b.insertMode, 1);
    EXPECT_EQ(b.hangulMode, 1);
    EXPECT_EQ(b.layout2, 1);
    EXPECT_EQ(b.specialMode, 0);
    EXPECT_EQ(b.blockOn, 0);
    EXPECT_EQ(b.blockFirst, -1);
    EXPECT_EQ(b.imeState, 0);
    EXPECT_EQ(b.imeCount, 0);
    EXPECT_EQ(b.imeCur, FillSyllable);
    // Reset takes the buffer back to the state before setup, so the flag that a new window's
    // buffer carries is cleared again.
    EXPECT_EQ(b.setupDone, 0);
    // Left alone: the document and whether it changed.
    EXPECT_EQ(b.lineCount, 2);
    EXPECT_EQ(b.curLen, 3);
    EXPECT_EQ(b.modified, 1);
    EXPECT_EQ(window->Line(1), "two");
}

} // namespace
