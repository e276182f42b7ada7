// Cut, copy and paste through the platform clipboard: the exact CF_TEXT
// bytes, splitting pasted text into lines, tabs and long lines, the scratch
// space of a long document, an unavailable clipboard and allocation failures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "NavigationTestSupport.h"
#include "TestWindow.h"
#include "codes/JohabLiteral.h"
#include "engine/Block.h"
#include "engine/Clipboard.h"
#include "platform/Clipboard.h"
#include "platform/Memory.h"
#include "platform/ModalService.h"

namespace {

using navigation_test::DocumentIsSound;
using navigation_test::GoTo;
using navigation_test::Mark;
using navigation_test::NumberedLines;
using Lines = std::vector<std::string>;

// The whole CF_TEXT block as it lies on the clipboard.
std::vector<BYTE> ClipboardBlock() {
    std::vector<BYTE> bytes;
    // When the clipboard cannot be opened the result is an empty vector, the same as when it holds
    // no CF_TEXT, so a caller checks the size before it trusts the bytes.
    if (!OpenClipboard(0)) {
        return bytes;
    }
    const HANDLE data = GetClipboardData(CF_TEXT);
    if (data != 0) {
        const BYTE* text = static_cast<const BYTE*>(GlobalLock(data));
        // GlobalSize gives the size of the whole memory block, not the length up to the zero, so
        // the tests can also look at what lies behind the terminator.
        bytes.assign(text, text + GlobalSize(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return bytes;
}

// Each test starts with a fresh window and the word "before" on the clipboard. A test that expects
// the clipboard to stay untouched looks for that word afterwards.
class Clipboard : public testing::Test {
protected:
    void SetUp() override {
        window = TestWindow::Open(640, 400);
        SetClipboardTextFromDesktop("before");
    }

    TEditBuffer& B() { return window->Buffer(); }
    HWND W() const { return window->HWindow; }
    std::string CursorText() const { return window->Line(window->Buffer().curLine); }

    // Pastes text as if another program had put it on the clipboard.
    void PasteForeign(const std::string& text) {
        SetClipboardTextFromDesktop(text);
        PasteFromClipboard(B(), W());
        // A failing ASSERT in a helper returns from the helper alone; the calling test goes on
        // with its own checks.
        ASSERT_TRUE(DocumentIsSound(B()));
    }

    // The lines a paste inserted before the cursor line.
    Lines Pasted() const {
        // Paste leaves the inserted lines marked as the block, and this reads them back through
        // blockFirst and blockLast. It therefore has to run before anything else moves or clears
        // the block.
        const TEditBuffer& b = window->Buffer();
        Lines lines;
        for (int n = b.blockFirst; n <= b.blockLast; ++n) {
            lines.push_back(window->Line(n));
        }
        return lines;
    }

    std::unique_ptr<TestWindow> window;
};

TEST_F(Clipboard, CopyPutsEachLineWithCrLfThenZeroAndCtrlZ) {
    const std::string ga = Bytes(Johab("가"));
    window->SetLines({"ab", ga, "not copied"});
    Mark(B(), 0, 1);
    // The result counts text and line ends but not the closing zero and 0x1A: "ab" with CR LF
    // makes 4 bytes, the two-byte syllable with CR LF another 4.
    EXPECT_EQ(CopyBlockToClipboard(B(), W()), 8);
    const std::vector<BYTE> block = ClipboardBlock();
    // The memory block has a fixed size whatever the length of the text, so the end of the text is
    // found by its zero and not by the size.
    ASSERT_EQ(block.size(), static_cast<std::size_t>(ClipboardBlockSize));
    const std::vector<BYTE> expected{0x61, 0x62, 0x0D, 0x0A, 0x88, 0x61, 0x0D, 0x0A, 0x00, 0x1A};
    EXPECT_EQ(std::vector<BYTE>(block.begin(), block.begin() + 10), expected);
    // Windows gives ownership to the window that had the clipboard open when it was emptied, so
    // the copy has to open it with the editor's window and not with 0.
    EXPECT_EQ(GetClipboardOwner(), W());
    // Copying changes neither the document nor the block.
    EXPECT_EQ(window->Lines(), (Lines{"ab", ga, "not copied"}));
    EXPECT_EQ(B().blockOn, 1);
    EXPECT_EQ(B().modified, 0);
}

TEST_F(Clipboard, PastingTheCopiedLinesInsertsThemMarkedBeforeTheCursorLine) {
    const std::string ga = Bytes(Johab("가"));
    window->SetLines({"ab", ga});
    Mark(B(), 0, 1);
    ASSERT_EQ(CopyBlockToClipboard(B(), W()), 8);
    // The document is replaced after the copy, so the pasted lines can come from nowhere but the
    // clipboard.
    window->SetLines(NumberedLines(10));
    GoTo(*window, 4, 0, 4);
    PasteFromClipboard(B(), W());
    Lines expected = NumberedLines(10);
    expected.insert(expected.begin() + 4, {"ab", ga});
    EXPECT_EQ(window->Lines(), expected);
    EXPECT_EQ(B().blockOn, 1);
    EXPECT_EQ(B().blockFirst, 4);
    EXPECT_EQ(B().blockLast, 5);
    // The two new lines take indices 4 and 5 and push the cursor's line from 4 to 6. The cursor
    // stays with its text, "L4", instead of keeping its number.
    EXPECT_EQ(B().curLine, 6);
    EXPECT_EQ(CursorText(), "L4");
    EXPECT_EQ(B().modified, 1);
    EXPECT_TRUE(DocumentIsSound(B()));
}

TEST_F(Clipboard, CopyStopsAt31990TextBytesAndStillEndsTheLine) {
    window->SetLines(Lines(300, std::string(140, 'x')));
    Mark(B(), 0, 299);
    // 225 whole lines of 142 bytes make 31950; the next stops after 40 bytes.
    EXPECT_EQ(CopyBlockToClipboard(B(), W()), 31992);
    const std::vector<BYTE> block = ClipboardBlock();
    // Offset 31989 holds the last of the 31990 text bytes. The CR LF and the two closing bytes
    // come on top of the limit, so the memory block needs room for at least 31994 bytes.
    EXPECT_EQ(block[31989], 'x');
    EXPECT_EQ(block[31990], 0x0D);
    EXPECT_EQ(block[31991], 0x0A);
    EXPECT_EQ(block[31992], 0x00);
    EXPECT_EQ(block[31993], 0x1A);
}

// A two-byte character across the limit stays out whole: half of it would
// paste as a line ending in a lone first byte.
TEST_F(Clipboard, CopyNeverCutsATwoByteCharacterAtTheLimit) {
    Lines lines(226, std::string(140, 'x'));
    // The 225 full lines make 31950 bytes and the 39 'y' bring that to 31989. One byte is left
    // below the limit, too little for the pair 0x88 0x61, so the line ends there: 31989 plus CR LF
    // gives 31991.
    lines.back() = std::string(39, 'y') + "\x88\x61" + std::string(20, 'z');
    window->SetLines(lines);
    Mark(B(), 0, 225);
    EXPECT_EQ(CopyBlockToClipboard(B(), W()), 31991);
    const std::vector<BYTE> block = ClipboardBlock();
    EXPECT_EQ(block[31988], 'y');
    EXPECT_EQ(block[31989], 0x0D);
    EXPECT_EQ(block[31990], 0x0A);
    EXPECT_EQ(block[31991], 0x00);
}

// A line block full to its last byte has no zero: the copy takes its 150
// bytes and reads nothing past the block (the sanitizer build sees a read).
TEST_F(Clipboard, ALineBlockWithoutZeroIsCopiedToItsEndAndNoFurther) {
    window->SetLines({"ab", "cd"});
    // This overwrites the line's terminator as well, so the only thing that can stop the copy is
    // the block's size.
    std::memset(LineText(B(), 0), 'y', LineBlockSize);
    Mark(B(), 0, 1);
    // The full block gives 150 bytes and its CR LF 2, then "cd" with its line end 4. The zero and
    // 0x1A bring what is checked below to LineBlockSize + 8.
    EXPECT_EQ(CopyBlockToClipboard(B(), W()), LineBlockSize + 2 + 4);
    const std::vector<BYTE> block = ClipboardBlock();
    ASSERT_GE(block.size(), static_cast<std::size_t>(LineBlockSize + 8));
    EXPECT_EQ(std::string(block.begin(), block.begin() + LineBlockSize),
              std::string(LineBlockSize, 'y'));
    const std::vector<BYTE> rest(block.begin() + LineBlockSize, block.begin() + LineBlockSize + 8);
    EXPECT_EQ(rest, (std::vector<BYTE>{0x0D, 0x0A, 'c', 'd', 0x0D, 0x0A, 0x00, 0x1A}));
}

TEST_F(Clipboard, CopyWithoutBlockOrWithoutMemoryLeavesTheClipboardAlone) {
    window->SetLines({"ab", "cd"});
    EXPECT_EQ(CopyBlockToClipboard(B(), W()), 0);
    EXPECT_EQ(GetClipboardText(), "before");
    Mark(B(), 0, 1);
    ScriptedModalService modal;
    ScopedModalService scope(modal);
    const std::size_t blocks = GlobalBlocksInUse();
    {
        // The predicate refuses every allocation, but only inside these braces. The checks behind
        // them run with memory available again.
        ScopedAllocFailure noMemory([](DWORD, int) { return true; });
        EXPECT_EQ(CopyBlockToClipboard(B(), W()), 0);
        // Cut deletes only what reached the clipboard: here nothing.
        CutBlock(B(), W());
    }
    EXPECT_EQ(GetClipboardText(), "before");
    // One message comes from the direct copy and one from the copy inside CutBlock. The copy
    // without a block ran before the modal service was installed and is not counted here.
    ASSERT_EQ(modal.messageBoxes.size(), 2u);
    EXPECT_EQ(modal.messageBoxes[0].text, "Out of Memory");
    EXPECT_EQ(modal.messageBoxes[1].text, "Out of Memory");
    EXPECT_EQ(window->Lines(), (Lines{"ab", "cd"}));
    EXPECT_EQ(B().blockOn, 1);
    EXPECT_EQ(B().modified, 0);
    // The count taken before the failures must be reached again, so a refused copy leaves no
    // global block behind.
    EXPECT_EQ(GlobalBlocksInUse(), blocks);
}

TEST_F(Clipboard, CutCopiesThenDeletesAndDoesNothingWithoutABlock) {
    window->SetLines(NumberedLines(6));
    // Without a block Cut must not fall back to the cursor's line: neither the document nor the
    // clipboard changes.
    CutBlock(B(), W());
    EXPECT_EQ(window->Lines(), NumberedLines(6));
    EXPECT_EQ(GetClipboardText(), "before");
    Mark(B(), 1, 2);
    CutBlock(B(), W());
    EXPECT_EQ(window->Lines(), (Lines{"L0", "L3", "L4", "L5"}));
    EXPECT_EQ(GetClipboardText(), "L1\r\nL2\r\n");
    EXPECT_EQ(B().blockOn, 0);
    EXPECT_TRUE(DocumentIsSound(B()));
}

TEST_F(Clipboard, AClipboardInUseElsewhereIsNeitherReadNorWrittenAndCutDeletesNothing) {
    window->SetLines(NumberedLines(6));
    Mark(B(), 1, 2);
    const std::size_t blocks = GlobalBlocksInUse();
    // The test itself holds the clipboard open, which makes the engine's own attempts to open it
    // fail. Cut then has copied nothing and must keep the marked lines, or their text would be
    // lost.
    ASSERT_TRUE(OpenClipboard(0));
    CutBlock(B(), W());
    EXPECT_EQ(window->Lines(), NumberedLines(6));
    PasteFromClipboard(B(), W());
    EXPECT_EQ(window->Lines(), NumberedLines(6));
    CloseClipboard();
    EXPECT_EQ(GetClipboardText(), "before");
    EXPECT_EQ(GlobalBlocksInUse(), blocks);
}

TEST_F(Clipboard, PastingAnEmptyClipboardChangesNothing) {
    window->SetLines(NumberedLines(3));
    // SetUp left "before" on the clipboard, so it has to be emptied first; otherwise the paste
    // would find text to insert.
    ASSERT_TRUE(OpenClipboard(W()));
    EmptyClipboard();
    CloseClipboard();
    PasteFromClipboard(B(), W());
    EXPECT_EQ(window->Lines(), NumberedLines(3));
    EXPECT_EQ(B().modified, 0);
}

TEST_F(Clipboard, TextHoldingNoLineChangesNothing) {
    window->SetLines(NumberedLines(3));
    // The zero comes first, so the text is empty and the 'x' behind it must not be read.
    const BYTE nothing[] = {0, 'x'};
    // The result 1 means success and is no line count: it is 1 here with nothing inserted, and
    // also 1 further down where two lines go in.
    ASSERT_EQ(InsertClipboardText(B(), W(), nothing, sizeof nothing), 1);
    EXPECT_EQ(window->Lines(), NumberedLines(3));
    EXPECT_EQ(B().modified, 0);
    EXPECT_EQ(B().blockOn, 0);
    EXPECT_TRUE(DocumentIsSound(B()));
}

// The name becomes part of the test's name, where googletest accepts only letters, digits and
// underscores. It must also be unique in the table.
struct SplitCase {
    const char* name;
    std::string text;
    Lines lines;
};

// Tabs fill up to the next multiple of 8: "abc" and a tab give 5 spaces, so 'd' stands at column
// 8. An unbroken line is split after 148 bytes and its piece keeps the first 140; the other 8 are
// dropped, and byte 149 starts the next line. A break right behind byte 148 ends that same line
// and adds no empty one. The literals with \x1A are cut in two because a hex escape would swallow
// a following 'b' or 'c' as another digit.
const SplitCase SplitCases[] = {
    {"CrLf", "one\r\ntwo\r\n", {"one", "two"}},
    {"NoFinalBreak", "one\r\ntwo", {"one", "two"}},
    {"LoneCrAndLoneLf", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
    {"EmptyLines", "a\r\n\r\n\nb\r\n", {"a", "", "", "b"}},
    {"TabToTheNextStop", "abc\td", {"abc     d"}},
    {"TabsCount8Columns", "\tx\ty", {"        x       y"}},
    {"LongLineKeeps140AndContinues",
     std::string(148, 'a') + std::string(52, 'b'),
     {std::string(140, 'a'), std::string(52, 'b')}},
    {"LineOfExactly148", std::string(148, 'a') + "\r\nb", {std::string(140, 'a'), "b"}},
    // A text file read back would end at the mark: it never enters a line.
    {"EndOfTextMarksLeftOut",
     "a\x1A"
     "b\r\n\x1A\r\n\x1A\x1A"
     "c",
     {"ab", "", "c"}},
};

class PasteSplit : public Clipboard, public testing::WithParamInterface<SplitCase> {};

TEST_P(PasteSplit, TextFromAnotherProgramBecomesTheseLines) {
    window->SetLines({"last"});
    PasteForeign(GetParam().text);
    EXPECT_EQ(Pasted(), GetParam().lines);
    EXPECT_EQ(CursorText(), "last");
    // The one line more is "last", which the paste has to keep behind the inserted lines.
    EXPECT_EQ(B().lineCount, static_cast<int>(GetParam().lines.size()) + 1);
}

INSTANTIATE_TEST_SUITE_P(Text, PasteSplit, testing::ValuesIn(SplitCases),
                         [](const testing::TestParamInfo<SplitCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Clipboard, TextIsReadOnlyUpToItsSizeOrAZeroByte) {
    window->SetLines({"last"});
    // Reading stops at the zero at index 6, well before the given size of 9. "cd" has no line end
    // and still becomes a line.
    const BYTE text[] = {'a', 'b', '\r', '\n', 'c', 'd', 0, 'e', 'f'};
    ASSERT_EQ(InsertClipboardText(B(), W(), text, sizeof text), 1);
    EXPECT_EQ(Pasted(), (Lines{"ab", "cd"}));
    const BYTE unterminated[] = {'x', 'y', 'z', 'w'};
    GoTo(*window, B().lineCount - 1, 0, 0);
    // The size passed is 3 although the array holds 4 bytes: 'w' stands for memory behind the text
    // and must not show up in the line.
    ASSERT_EQ(InsertClipboardText(B(), W(), unterminated, 3), 1);
    EXPECT_EQ(Pasted(), (Lines{"xyz"}));
    EXPECT_TRUE(DocumentIsSound(B()));
}

TEST_F(Clipboard, RawTextKeepsEveryByteOfALongLineAndKeepsHangulWhole) {
    window->SetLines({"last"});
    const std::string ga = Bytes(Johab("가"));
    // With the last argument true the tab stays a tab, and the first line keeps all 147 bytes
    // where the ordinary split would keep 140. The syllable takes bytes 148 and 149, one too many
    // for the limit of 148.
    std::string text = std::string(147, 'a') + ga + std::string(10, 'b') + "\tc";
    ASSERT_EQ(InsertClipboardText(B(), W(), reinterpret_cast<const BYTE*>(text.data()),
                                  static_cast<DWORD>(text.size()), true),
              1);
    // The syllable would straddle byte 148: it starts the next line.
    EXPECT_EQ(Pasted(), (Lines{std::string(147, 'a'), ga + std::string(10, 'b') + "\tc"}));
    EXPECT_TRUE(DocumentIsSound(B()));
}

TEST_F(Clipboard, TextCopiedHereIsPastedBackWithItsBytes) {
    const std::string line = Bytes(Johab("한글 입력기")) + " abc " + "\xD4\xA1";
    window->SetLines({line, "", "z"});
    Mark(B(), 0, 2);
    ASSERT_GT(CopyBlockToClipboard(B(), W()), 0);
    GoTo(*window, 2, 0, 2);
    PasteFromClipboard(B(), W());
    // The three copied lines go in before the old "z", which is why "z" appears twice at the end.
    // The empty line survives because the copy writes a CR LF for it too.
    EXPECT_EQ(window->Lines(), (Lines{line, "", line, "", "z", "z"}));
}

TEST_F(Clipboard, PasteIntoA4000LineDocumentTakesAtMost498Lines) {
    window->SetLines(NumberedLines(4000));
    GoTo(*window, 100, 0, 5);
    std::string text;
    for (int n = 0; n < 600; ++n) {
        text += "P" + std::to_string(n) + "\r\n";
    }
    // The expected numbers rest on this value: 4000 lines and 498 pasted ones make 4498, which
    // stays below the scratch space starting at 4501. If ScratchStart changes, the test stops
    // here.
    ASSERT_EQ(ScratchStart(4000), 4501);
    PasteForeign(text);
    EXPECT_EQ(B().lineCount, 4498);
    EXPECT_EQ(B().blockFirst, 100);
    EXPECT_EQ(B().blockLast, 597);
    EXPECT_EQ(window->Line(597), "P497");
    EXPECT_EQ(window->Line(598), "L100");
    EXPECT_EQ(CursorText(), "L100");
}

// The parameter is the index of the one allocation that fails, counted from 0 within the paste.
class PasteOutOfMemory : public Clipboard, public testing::WithParamInterface<int> {};

TEST_P(PasteOutOfMemory, LeavesTheDocumentAndTheClipboardUnchanged) {
    window->SetLines(NumberedLines(8));
    GoTo(*window, 3, 1, 3);
    SetClipboardTextFromDesktop("x\r\ny\r\nz\r\n");
    const std::size_t blocks = GlobalBlocksInUse();
    ScriptedModalService modal;
    ScopedModalService scope(modal);
    {
        // Only call n is refused and later ones would succeed. With n at 1 or 2 something has
        // already been allocated, so the paste has to give it back; the comparison of
        // GlobalBlocksInUse shows whether it did.
        ScopedAllocFailure failure([n = GetParam()](DWORD, int call) { return call == n; });
        PasteFromClipboard(B(), W());
    }
    EXPECT_EQ(window->Lines(), NumberedLines(8));
    EXPECT_EQ(B().curLine, 3);
    EXPECT_EQ(B().curCol, 1);
    EXPECT_EQ(B().modified, 0);
    EXPECT_EQ(GlobalBlocksInUse(), blocks);
    EXPECT_EQ(GetClipboardText(), "x\r\ny\r\nz\r\n");
    // Exactly one message: the paste gives up at the first refusal instead of reporting line after
    // line.
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_EQ(modal.messageBoxes[0].text, "Out of Memory");
    EXPECT_EQ(modal.messageBoxes[0].style, MB_SYSTEMMODAL | MB_ICONHAND);
    EXPECT_TRUE(DocumentIsSound(B()));
}

INSTANTIATE_TEST_SUITE_P(FailingLine, PasteOutOfMemory, testing::Values(0, 1, 2));

} // namespace
