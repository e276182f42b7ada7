// The editor window through messages: setup, captions, keys, characters,
// clicks, layout switches and the reports to the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "codedialog/CodeColors.h"
#include "editor/EditorCommands.h"
#include "editor/EditorResources.h"

namespace {

using EditorWindowTest = EditorTest;

TEST_F(EditorWindowTest, NewDocumentSetUp) {
    // These settings go in before Open because the window takes them over as it is made: the read
    // code becomes loadCode and the default layout becomes the buffer's layout2.
    frame.converter.readCode = 3;
    frame.defaultLayout2 = 0;
    THangulEditor* e = frame.Open(nullptr, "#2");
    char cls[32] = {};
    GetClassName(e->HWindow, cls, sizeof cls);
    EXPECT_STREQ(cls, "HangulEditor");
    EXPECT_EQ(GetWindowStyle(e->HWindow) &
                  (WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL),
              WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL);
    EXPECT_EQ(GetClassCursor(e->HWindow), LoadCursor(0, PenCursorResource));
    const CursorResource* pen = GetCursorPicture(GetClassCursor(e->HWindow));
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->width, 32);
    EXPECT_EQ(pen->hotX, 3);
    EXPECT_EQ(pen->hotY, 3);
    EXPECT_EQ(e->fontSet, &frame.fonts);
    // Addresses are compared here and for the fonts, so the editor must use the frame's own
    // objects; equal copies would not pass.
    EXPECT_EQ(&e->codeSource, &frame.converter);
    EXPECT_EQ(e->loadCode, 3);
    EXPECT_EQ(e->saveCode, 1);
    EXPECT_EQ(e->codeChoice, CodeToColor(3)) << "the save-code question starts on loadCode";
    EXPECT_EQ(e->untitled, 1);
    EXPECT_EQ(e->fileName, "");
    EXPECT_EQ(e->buffer->lineCount, 1);
    EXPECT_EQ(e->buffer->layout2, 0) << "from the frame's default";
    EXPECT_EQ(e->buffer->setupDone, 1);
    EXPECT_EQ(e->buffer->modified, 0);
    EXPECT_EQ(LinesOf(*e), std::vector<std::string>{""});
    char caption[64] = {};
    GetWindowText(e->HWindow, caption, sizeof caption);
    EXPECT_STREQ(caption, "#2 - (Untitled)");
    // The background is white.
    EXPECT_EQ(GetWindowSurface(e->HWindow)->At(300, 300), kWhitePixel);
}

TEST_F(EditorWindowTest, CaptionsOfTheCaptionOperation) {
    struct Case {
        const char* title;
        const char* name;
        const char* caption;
        const char* fileName;
    };
    // A title and a name are joined by " - ", and an empty title drops the separator with it. An
    // empty name and a null one both show "(Untitled)" and leave fileName empty.
    const Case cases[] = {
        {"#2", "/home/a/letter.txt", "#2 - /home/a/letter.txt", "/home/a/letter.txt"},
        {"#1", "", "#1 - (Untitled)", ""},
        {"#1", nullptr, "#1 - (Untitled)", ""},
        {"", "/x/y", "/x/y", "/x/y"},
        {"", nullptr, "(Untitled)", ""},
        {"#3", "/home/a/한글 편지.txt", "#3 - /home/a/한글 편지.txt", "/home/a/한글 편지.txt"},
    };
    THangulEditor* e = frame.Open();
    for (const Case& c : cases) {
        e->SetCaption(c.title);
        e->SetFileName(c.name);
        char caption[128] = {};
        GetWindowText(e->HWindow, caption, sizeof caption);
        EXPECT_STREQ(caption, c.caption);
        EXPECT_EQ(e->fileName, c.fileName);
    }
    // The very string it holds is kept as it is.
    e->SetFileName("/a/b");
    // The argument points into fileName's own storage. An assignment that emptied fileName before
    // reading the argument would lose the path.
    e->SetFileName(e->fileName.c_str());
    EXPECT_EQ(e->fileName, "/a/b");
}

TEST_F(EditorWindowTest, OpensAFileAndFailsToAnUntitledDocument) {
    const std::string path = folder.Path("two.txt");
    // The CR LF before the end mark closes the second line and opens no third one, and the mark
    // itself is not text, so two lines are expected.
    WriteBytes(path, "AB\r\n" + J("가") + "\r\n\x1A");
    THangulEditor* e = frame.Open(path.c_str(), "#1");
    EXPECT_EQ(LinesOf(*e), (std::vector<std::string>{"AB", J("가")}));
    EXPECT_EQ(e->untitled, 0);
    EXPECT_EQ(e->buffer->curLen, 2);
    char caption[256] = {};
    GetWindowText(e->HWindow, caption, sizeof caption);
    EXPECT_EQ(std::string(caption), "#1 - " + path);
    EXPECT_TRUE(modal.messageBoxes.empty());

    const std::string missing = folder.Path("missing.txt");
    THangulEditor* m = frame.Open(missing.c_str(), "#2");
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_EQ(modal.messageBoxes[0].caption, "Error Open File");
    // The path as described, then why the file could not be opened.
    EXPECT_EQ(modal.messageBoxes[0].text, missing + "\nNo such file or directory");
    GetWindowText(m->HWindow, caption, sizeof caption);
    EXPECT_STREQ(caption, "#2 - (Untitled)");
    EXPECT_EQ(m->untitled, 1);
    EXPECT_EQ(m->fileName, "");
    EXPECT_EQ(LinesOf(*m), std::vector<std::string>{""});
}

TEST_F(EditorWindowTest, ALoadThatRunsOutOfMemoryLeavesAnEmptyLineToTypeIn) {
    const std::string path = folder.Path("three.txt");
    WriteBytes(path, "one\r\ntwo\r\nthree\r\n\x1A");
    // Declared outside the block below so that the pointer outlives the refusal, which ends with
    // that block; the typing at the end can allocate again.
    THangulEditor* e = nullptr;
    {
        // Line blocks: the new document's first, then one per line read;
        // the block of the second line read is refused.
        int lineBlocks = 0;
        // The size is tested first, so the counter moves for line blocks and for no other
        // allocation. With == 3 exactly one block is refused: 1 is the new document's, 2 holds
        // "one", 3 would hold "two".
        ScopedAllocFailure fail(
            [&](DWORD size, int) { return size == LineBlockSize && ++lineBlocks == 3; });
        e = frame.Open(path.c_str(), "#1");
    }
    ASSERT_FALSE(modal.messageBoxes.empty());
    EXPECT_EQ(e->untitled, 1);
    EXPECT_EQ(e->fileName, "");
    EXPECT_EQ(LinesOf(*e), std::vector<std::string>{""});
    EXPECT_EQ(e->buffer->curText, LineText(*e->buffer, 0)) << "the cursor line is line 0's block";
    // Without Korean typing the letter goes straight into the line instead of starting a syllable
    // in composition.
    e->buffer->hangulMode = 0;
    DeliverChar(e->HWindow, 'a', 0, 1);
    EXPECT_EQ(LinesOf(*e), std::vector<std::string>{"a"});
}

TEST_F(EditorWindowTest, LoadWarnsAboutBytesAfterTheEndMark) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* warning; // nullptr: no warning
    };
    // The x after \x1A is no hex digit and so ends the escape; a digit or a letter from a to f
    // would be read as part of the number. In the second case the line feed is the one byte after
    // the mark, which also checks the singular "byte".
    const std::vector<Case> cases = {
        {"three after", "ab\r\n\x1Axyz", "goes on for 3 bytes after its end-of-text mark"},
        {"one after", "ab\x1A\n", "goes on for 1 byte after"},
        {"mark last", "ab\r\n\x1A", nullptr},
        {"no mark", "ab\r\n", nullptr},
        {"only a mark", "\x1A", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        modal.Clear();
        const std::string path = folder.Path("z.txt");
        WriteBytes(path, c.bytes);
        THangulEditor* e = frame.Open(path.c_str());
        EXPECT_EQ(LineOf(*e, 0), c.bytes == "\x1A" ? "" : "ab");
        if (c.warning == nullptr) {
            EXPECT_TRUE(modal.messageBoxes.empty());
        } else {
            ASSERT_EQ(modal.messageBoxes.size(), 1u);
            EXPECT_NE(modal.messageBoxes[0].text.find(path), std::string::npos);
            EXPECT_NE(modal.messageBoxes[0].text.find(c.warning), std::string::npos)
                << modal.messageBoxes[0].text;
        }
        e->CloseWindow();
    }
}

TEST_F(EditorWindowTest, F8TwiceSwitchesBackAndTellsTheFrame) {
    // Both starting layouts are run, since the order of the reports depends on them: from layout2
    // = 1 the first F8 gives 0 and reports 3, the second gives 1 and reports 2.
    for (const int16 start : {int16{1}, int16{0}}) {
        SCOPED_TRACE(start);
        frame.layoutChanges.clear();
        frame.statusReports.clear();
        frame.defaultLayout2 = start;
        THangulEditor* e = frame.Open();
        DeliverKeyDown(e->HWindow, VK_F8, 0);
        EXPECT_EQ(e->buffer->layout2, 1 - start);
        EXPECT_EQ(frame.defaultLayout2, 1 - start);
        DeliverKeyDown(e->HWindow, VK_F8, 0);
        EXPECT_EQ(e->buffer->layout2, start);
        EXPECT_EQ(frame.defaultLayout2, start);
        const std::vector<std::pair<WPARAM, LPARAM>> expected =
            start == 1 ? std::vector<std::pair<WPARAM, LPARAM>>{{3, 0}, {2, 0}}
                       : std::vector<std::pair<WPARAM, LPARAM>>{{2, 0}, {3, 0}};
        EXPECT_EQ(frame.layoutChanges, expected);
        EXPECT_EQ(frame.Reports(VK_F8), 2);
        e->CloseWindow();
    }
}

TEST_F(EditorWindowTest, LayoutCommandsPassTheirLParam) {
    THangulEditor* e = frame.Open();
    // MAKELONG(0, 1) is 0x00010000, while the layout reports after F8 carry 0, so finding it in
    // layoutChanges shows that the command's own LPARAM was handed on.
    SendMessage(e->HWindow, WM_COMMAND, CM_3BEOLSIK, MAKELONG(0, 1));
    EXPECT_EQ(e->buffer->layout2, 0);
    EXPECT_EQ(frame.defaultLayout2, 0);
    SendMessage(e->HWindow, WM_COMMAND, CM_2BEOLSIK, MAKELONG(0, 1));
    EXPECT_EQ(e->buffer->layout2, 1);
    EXPECT_EQ(frame.defaultLayout2, 1);
    EXPECT_EQ(frame.layoutChanges,
              (std::vector<std::pair<WPARAM, LPARAM>>{{3, MAKELONG(0, 1)}, {2, MAKELONG(0, 1)}}));
    // A later window starts with the layout the commands left.
    SendMessage(e->HWindow, WM_COMMAND, CM_3BEOLSIK, 0);
    EXPECT_EQ(frame.Open(nullptr, "#2")->buffer->layout2, 0);
}

// One row of the character gate test. A repeated key arrives as one message with a count, so beeps
// and reports are counted per message and not per character: five characters of which three are
// refused give one beep and one report.
struct GateCase {
    const char* name;
    std::string line; // the document's only line, cursor at its end
    int ch;
    int repeat;
    std::string after;
    int beeps;
    int reports; // WM_UPDATESTATUS carrying the character
};

TEST_F(EditorWindowTest, CharacterGateWithRepeatCounts) {
    const std::string l142(142, 'x');
    const std::string l144(144, 'x');
    // The room check stops at 144 bytes. From 142 bytes two of the five characters fit, the next
    // is refused with a beep, and the message is still reported. A line already at 144 bytes turns
    // the message away with a beep and no report. The refused control characters beep too, but are
    // reported.
    const std::vector<GateCase> cases = {
        {"letter three times", "", '1', 3, "111", 0, 1},
        {"142-byte line takes two of five", l142, '1', 5, l142 + "11", 1, 1},
        {"full line refuses at once", l144, '1', 1, l144, 1, 0},
        {"Backspace skips the room check", l144, 8, 1, std::string(143, 'x'), 0, 1},
        {"Tab skips the room check", l144, 9, 1, l144, 0, 1},
        {"Ctrl+Z refused", "ab", 0x1A, 1, "ab", 1, 1},
        {"Ctrl+J refused", "ab", 0x0A, 3, "ab", 1, 1},
        {"zero refused", "ab", 0x00, 1, "ab", 1, 1},
        {"other controls type their symbol", "ab", 0x01, 2, "ab\x01\x01", 0, 1},
        {"escape symbol", "", 0x1B, 1, "", 0, 1},
    };
    THangulEditor* e = frame.Open();
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetLines(*e, {c.line});
        e->buffer->hangulMode = 0;
        // Both columns are set because they can differ: curCol is the place in the text, while
        // caretCol may lie right of the line's end. leftCol goes back to 0 since a long line in an
        // earlier case can have scrolled the view.
        e->buffer->curCol = e->buffer->caretCol = static_cast<int16>(c.line.size());
        e->buffer->leftCol = 0;
        modal.Clear();
        frame.statusReports.clear();
        DeliverChar(e->HWindow, c.ch, 0, c.repeat);
        EXPECT_EQ(LineOf(*e, 0), c.after);
        EXPECT_EQ(static_cast<int>(modal.beeps.size()), c.beeps);
        EXPECT_EQ(frame.Reports(static_cast<WPARAM>(c.ch)), c.reports);
    }
}

TEST_F(EditorWindowTest, EnterNeverMeetsTheRoomCheck) {
    THangulEditor* e = frame.Open();
    SetLines(*e, {std::string(144, 'x')});
    e->buffer->curCol = e->buffer->caretCol = 144;
    // Enter adds no byte to the full line but splits it at the cursor. At byte 144 the whole text
    // stays above and the new line is empty.
    DeliverChar(e->HWindow, 13, 0, 1);
    EXPECT_EQ(e->buffer->lineCount, 2);
    EXPECT_EQ(LineOf(*e, 1), "");
    EXPECT_TRUE(modal.beeps.empty());
}

TEST_F(EditorWindowTest, ShiftSpaceGoesThroughTheGate) {
    THangulEditor* e = frame.Open();
    // With the cursor right of the line's end the gap fills first.
    SetLines(*e, {"ab"});
    // The line has 2 bytes and the caret stands at column 5, so 5 - 2 = 3 spaces are filled in.
    // Shift+Space switches the typing mode and adds no space of its own.
    e->buffer->curCol = 2;
    e->buffer->caretCol = 5;
    DeliverChar(e->HWindow, ' ', KEY_SHIFT, 1);
    EXPECT_EQ(e->buffer->hangulMode, 0);
    EXPECT_EQ(LineOf(*e, 0), "ab   ");
    // On a line the room check refuses, the mode stays.
    SetLines(*e, {std::string(144, 'x')});
    e->buffer->curCol = e->buffer->caretCol = 144;
    modal.Clear();
    DeliverChar(e->HWindow, ' ', KEY_SHIFT, 1);
    // The first half left the mode at 0, so a switch made in spite of the refusal would show as 1.
    EXPECT_EQ(e->buffer->hangulMode, 0);
    EXPECT_EQ(modal.beeps.size(), 1u);
}

TEST_F(EditorWindowTest, ClickPositioning) {
    struct Case {
        const char* name;
        int x;
        int y;
        int16 line; // afterwards
        int16 col;
    };
    const std::string han = J("가나");
    const Case cases[] = {
        {"on a character", 8 * 2 + 3, 20 + 5, 1, 2},
        {"right of the line's end", 8 * 30, 5, 0, 3},
        {"second byte of a two-byte character", 8 * 1 + 1, 40 + 2, 2, 0},
        {"below the last line", 8 * 1, 60 + 1, 0, 0},
        {"far below", 8 * 1, 400, 0, 0},
        {"right of column 140", 8 * 141, 20, 0, 0},
        {"column 140 itself", 8 * 140, 20, 1, 5},
    };
    THangulEditor* e = frame.Open();
    ResizeClient(e->HWindow, 8 * 150, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLines(*e, {"abc", "hello", han});
        frame.statusReports.clear();
        DeliverMouse(e->HWindow, WM_LBUTTONDOWN, c.x, c.y, MK_LBUTTON);
        EXPECT_EQ(e->buffer->curLine, c.line);
        EXPECT_EQ(e->buffer->curCol, c.col);
        EXPECT_EQ(frame.Reports(MK_LBUTTON), 1) << "reported also when ignored";
    }
}

TEST_F(EditorWindowTest, ReportsAfterEveryListedEvent) {
    THangulEditor* e = frame.Open();
    frame.statusReports.clear();
    DeliverKeyDown(e->HWindow, VK_HOME, 0);
    EXPECT_EQ(frame.Reports(VK_HOME), 1);
    DeliverChar(e->HWindow, 'k', 0, 1);
    EXPECT_EQ(frame.Reports('k'), 1);
    DeliverMouse(e->HWindow, WM_LBUTTONDOWN, 1, 1, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(frame.Reports(MK_LBUTTON | MK_SHIFT), 1);
    frame.statusReports.clear();
    InvalidateRect(e->HWindow, nullptr, TRUE);
    // UpdateWindow paints at once instead of waiting for the message loop, so the report is there
    // when the next line looks.
    UpdateWindow(e->HWindow);
    EXPECT_EQ(frame.statusReports, std::vector<WPARAM>{0}) << "after painting";
    frame.statusReports.clear();
    modal.Clear();
    SendMessage(e->HWindow, WM_COMMAND, CM_SPECIALCHARS, 0);
    EXPECT_EQ(frame.statusReports, std::vector<WPARAM>{CM_SPECIALCHARS});
    EXPECT_EQ(e->buffer->specialMode, 1);
    EXPECT_EQ(modal.beeps.size(), 1u);
    SendMessage(e->HWindow, WM_COMMAND, CM_SPECIALCHARS, 0);
    EXPECT_EQ(e->buffer->specialMode, 0);
}

TEST_F(EditorWindowTest, TypesKoreanAndShowsIt) {
    THangulEditor* e = frame.Open();
    SetFocus(e->HWindow);
    // Here r is ㄱ, k ㅏ, s ㄴ and e ㄷ. After "rks" the syllable is 간; the next k takes the ㄴ away to
    // begin 나. The same happens with ㄷ, and the space below commits 다.
    for (const char c : std::string("rkskek")) { // 가나다 on 2-beolsik
        DeliverChar(e->HWindow, c, 0, 1);
    }
    DeliverChar(e->HWindow, ' ', 0, 1);
    EXPECT_EQ(LineOf(*e, 0), J("가나다 "));
    EXPECT_EQ(e->buffer->modified, 1);
    // Ink where the syllables stand, none right of them.
    const Surface* s = GetWindowSurface(e->HWindow);
    EXPECT_EQ(s->At(4, 4), kBlackPixel);
    // Three syllables of two cells and one space fill cells 0 to 6. x = 60 lies in cell 7, the
    // first with nothing typed in it.
    EXPECT_EQ(s->At(8 * 7 + 4, 4), kWhitePixel);
}

TEST_F(EditorWindowTest, BlockCommandsAndCutWithoutABlock) {
    THangulEditor* e = frame.Open();
    SetLines(*e, {"one", "two", "three"});
    // With no block marked, both commands must do nothing; they may not fall back on the cursor's
    // line as CM_LINEDELETE does.
    SendMessage(e->HWindow, WM_COMMAND, CM_CUT, 0);
    SendMessage(e->HWindow, WM_COMMAND, CM_BLOCKDELETE, 0);
    EXPECT_EQ(LinesOf(*e), (std::vector<std::string>{"one", "two", "three"}));
    SendMessage(e->HWindow, WM_COMMAND, CM_LINEDELETE, 0);
    EXPECT_EQ(LinesOf(*e), (std::vector<std::string>{"two", "three"}));
    // Shift+Down marks the line, Shift+F5 deletes it.
    DeliverKeyDown(e->HWindow, VK_DOWN, KEY_SHIFT);
    ASSERT_EQ(e->buffer->blockOn, 1);
    SendMessage(e->HWindow, WM_COMMAND, CM_BLOCKDELETE, 0);
    EXPECT_EQ(e->buffer->lineCount, 1);
}

TEST_F(EditorWindowTest, FocusMakesAndDestroysTheCaret) {
    THangulEditor* e = frame.Open();
    SetFocus(e->HWindow);
    EXPECT_NE(e->buffer->caretBitmap, 0u);
    SetFocus(frame.HWindow);
    EXPECT_NE(e->buffer->caretBitmap, 0u) << "the bitmap stays for the next focus";
    // The count is taken while the window still holds its bitmap. It is compared with less-than,
    // since closing may free other objects besides.
    const int before = LiveGdiObjects();
    e->CloseWindow();
    EXPECT_LT(LiveGdiObjects(), before) << "the caret bitmap goes with the window";
}

TEST_F(EditorWindowTest, ResizeCommitsTheSyllableInComposition) {
    THangulEditor* e = frame.Open();
    SetFocus(e->HWindow);
    DeliverChar(e->HWindow, 'r', 0, 1);
    DeliverChar(e->HWindow, 'k', 0, 1); // 가 in composition
    EXPECT_EQ(LineOf(*e, 0), "") << "not in the line yet";
    // The new width is 400 / 8 = 50 columns. The resize must also put the syllable into the line,
    // which moves the cursor from 0 to 2 by its two bytes.
    ResizeClient(e->HWindow, 400, 200);
    EXPECT_EQ(LineOf(*e, 0), J("가"));
    EXPECT_EQ(e->buffer->curCol, 2);
    EXPECT_EQ(e->buffer->caretCol, 2);
    EXPECT_EQ(e->buffer->winCols, 50);
}

TEST_F(EditorWindowTest, ScrollBarsMoveTheViewAndTheCursorFollows) {
    THangulEditor* e = frame.Open();
    ResizeClient(e->HWindow, 400, 200); // 10 rows
    std::vector<std::string> lines;
    for (int n = 0; n < 50; ++n) {
        lines.push_back("line " + std::to_string(n));
    }
    SetLines(*e, lines);
    DeliverChar(e->HWindow, 'r', 0, 1); // a syllable in composition is committed first
    DeliverScroll(e->HWindow, SB_VERT, SB_PAGEDOWN, 0);
    EXPECT_GT(e->buffer->topLine, 0);
    // The cursor's line is the first line shown plus the caret's row. Scrolling has to move
    // curLine along with topLine, or typing would go to a line other than the one the caret stands
    // on.
    EXPECT_EQ(e->buffer->curLine, e->buffer->topLine + e->buffer->caretRow);
    EXPECT_EQ(LineOf(*e, 0).substr(0, 2), J("ㄱ")) << "committed before the scroll";
    const int16 top = e->buffer->topLine;
    // SB_LINEDOWN has the same value as SB_LINERIGHT, so on the horizontal bar it scrolls to the
    // right and must leave topLine alone.
    DeliverScroll(e->HWindow, SB_HORZ, SB_LINEDOWN, 0);
    EXPECT_EQ(e->buffer->topLine, top);
    EXPECT_GT(e->buffer->leftCol, 0);
}

TEST_F(EditorWindowTest, CopyAndPasteThroughTheClipboard) {
    THangulEditor* e = frame.Open();
    SetLines(*e, {"first", J("둘째"), "third"});
    SetFocus(e->HWindow);
    DeliverKeyDown(e->HWindow, VK_DOWN, KEY_SHIFT);
    DeliverKeyDown(e->HWindow, VK_DOWN, KEY_SHIFT);
    ASSERT_EQ(e->buffer->blockOn, 1);
    SendMessage(e->HWindow, WM_COMMAND, CM_COPY, 0);
    DeliverKeyDown(e->HWindow, VK_END, KEY_CONTROL);
    // The block holds whole lines, so the paste sets them in above "third" and does not split it.
    SendMessage(e->HWindow, WM_COMMAND, CM_PASTE, 0);
    EXPECT_EQ(LinesOf(*e),
              (std::vector<std::string>{"first", J("둘째"), "first", J("둘째"), "third"}));
    // Cut of the pasted block (marked after the paste) removes it again.
    SendMessage(e->HWindow, WM_COMMAND, CM_CUT, 0);
    EXPECT_EQ(LinesOf(*e), (std::vector<std::string>{"first", J("둘째"), "third"}));
}

} // namespace
