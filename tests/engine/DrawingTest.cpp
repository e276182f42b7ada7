// What the document looks like on the window's surface, the caret, the view's
// metrics and scrolling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "TestWindow.h"
#include "codes/JohabLiteral.h"
#include "engine/Caret.h"
#include "engine/Drawing.h"
#include "engine/Scroll.h"
#include "platform/Caret.h"
#include "platform/Gdi.h"
#include "platform/Messages.h"
#include "platform/ScrollBar.h"
#include "platform/Window.h"

namespace {

// One syllable is two bytes in Johab, so it takes two text columns and two cells in every count
// below.
const std::string Ga = Bytes(Johab("가"));
constexpr int Width = 640;  // 80 columns
// Rows are 20 pixels apart while a glyph is 16 high, which leaves 4 white pixels under each row:
// 400 / 20 gives 20 rows.
constexpr int Height = 400; // rows 0 to 19

std::vector<std::string> Numbered(int count) {
    std::vector<std::string> lines;
    for (int n = 0; n < count; ++n) {
        lines.push_back("L" + std::to_string(n));
    }
    return lines;
}

class View : public ::testing::Test {
protected:
    void SetUp() override { window = TestWindow::Open(Width, Height); }
    TEditBuffer& B() { return window->Buffer(); }
    HWND W() const { return window->HWindow; }
    // Sends one bare message, so a test can look at the state between a thumb message and the
    // SB_ENDSCROLL that ends the gesture. The position travels in lParam, the code alone in
    // wParam.
    void VScrollMessage(WPARAM code, int position = 0) {
        SendMessage(W(), WM_VSCROLL, code, position);
    }
    std::unique_ptr<TestWindow> window;
};

TEST_F(View, ARowShowsItsTextCellByCell) {
    window->SetLines({"ab" + Ga + "c", "", "xyz"});
    // The last argument counts cells, not characters: "ab", one syllable and "c" make 2 + 2 + 1 =
    // 5.
    EXPECT_EQ(window->Shown(0, 0, 5), window->Picture("ab" + Ga + "c"));
    EXPECT_EQ(window->Shown(0, 2, 3), window->Picture("xyz"));
    // Below the glyphs, right of the text and rows without text stay white.
    EXPECT_TRUE(window->IsWhite(0, 16, Width, 4));
    EXPECT_TRUE(window->IsWhite(5 * 8, 0, Width - 5 * 8, 20));
    EXPECT_TRUE(window->IsWhite(0, 20, Width, 20));
    EXPECT_TRUE(window->IsWhite(0, 60, Width, Height - 60));
}

// With leftCol 1 the view begins at the syllable's second byte. Half a glyph is never shown, so
// cell 0 stays white, and "x" from column 2 lands in cell 1.
TEST_F(View, AHangulCharacterCutByTheLeftEdgeShowsAsOneBlankCell) {
    window->SetLines({Ga + "xyz"});
    window->Scroll(SB_HORZ, SB_THUMBPOSITION, 1);
    ASSERT_EQ(B().leftCol, 1);
    EXPECT_TRUE(window->IsWhite(0, 0, 8, 16));
    EXPECT_EQ(window->Shown(1, 0, 3), window->Picture("xyz"));
    EXPECT_EQ(window->Line(0), Ga + "xyz"); // only the drawing is cut
}

// Columns 0 to 79 are visible. After 79 letters the syllable needs columns 79 and 80 and is left
// out whole; after 78 letters it needs 78 and 79 and just fits.
TEST_F(View, AHangulCharacterCutByTheRightEdgeIsNotDrawn) {
    window->SetLines({std::string(79, 'a') + Ga, std::string(78, 'a') + Ga});
    EXPECT_EQ(window->Shown(78, 0, 1), window->Picture("a"));
    EXPECT_TRUE(window->IsWhite(79 * 8, 0, 8, 16));
    EXPECT_EQ(window->Shown(78, 1, 2), window->Picture(Ga));
}

TEST_F(View, AHighlightedRowIsInverseOnlyUnderItsText) {
    window->SetLines({"abc", "de" + Ga, "fg"});
    // The block fields are set directly, which draws nothing by itself, hence the Repaint before
    // the pixels are read.
    B().blockOn = 1;
    B().blockFirst = 1;
    B().blockLast = 1;
    window->Repaint();
    EXPECT_EQ(window->Shown(0, 0, 3), window->Picture("abc"));
    EXPECT_EQ(window->Shown(0, 1, 4), window->Picture("de" + Ga, true));
    // Row 1 covers y 20 to 35 with its glyphs. The inverse area must end after 4 cells, at x 32,
    // and must not reach the gap that starts at y 36.
    EXPECT_TRUE(window->IsWhite(4 * 8, 20, Width - 4 * 8, 16));
    EXPECT_TRUE(window->IsWhite(0, 36, Width, 4));
    EXPECT_EQ(window->Shown(0, 2, 2), window->Picture("fg"));
    // The inverse flag has to be back at 0 after painting, or whatever is drawn next with this
    // font set would come out inverse too.
    EXPECT_EQ(B().fontSet.inverse, 0);
}

TEST_F(View, UnmarkedBlockRowsAreNotHighlighted) {
    window->SetLines({"abc"});
    B().blockFirst = 0;
    B().blockLast = 0; // the marks stay after unmarking
    B().blockOn = 0;
    window->Repaint();
    EXPECT_EQ(window->Shown(0, 0, 3), window->Picture("abc"));
}

TEST_F(View, HighlightBlockRowsDrawsTheRowsUpToTheGivenLine) {
    window->SetLines({"a", "b", "c", "d"});
    B().blockFirst = 1;
    HighlightBlockRows(B(), W(), 2);
    EXPECT_EQ(window->Shown(0, 0, 1), window->Picture("a"));
    EXPECT_EQ(window->Shown(0, 1, 1), window->Picture("b", true));
    EXPECT_EQ(window->Shown(0, 2, 1), window->Picture("c", true));
    EXPECT_EQ(window->Shown(0, 3, 1), window->Picture("d"));
}

TEST_F(View, TheSyllableInCompositionIsDrawnOverTheCaretCellNotInTheText) {
    window->SetLines({"ab"});
    window->PutCursor(2);
    // The keys r and k compose 가. The cursor is at the line's end, so no gap is opened and the
    // text stays "ab" while the syllable fills cells 2 and 3.
    window->Type("rk");
    EXPECT_EQ(window->Line(0), "ab");
    EXPECT_EQ(window->Shown(0, 0, 2), window->Picture("ab"));
    EXPECT_EQ(window->Shown(2, 0, 2), window->Picture(Ga));
    EXPECT_TRUE(window->IsWhite(4 * 8, 0, 8, 16));
}

// A repaint draws the text, which does not hold the syllable in composition:
// the syllable must still show over the caret cell afterwards.
TEST_F(View, ARepaintKeepsTheSyllableInCompositionOverTheCaretCell) {
    window->SetLines({"ab", "cd"});
    B().blockOn = 1;
    B().blockFirst = B().blockLast = 0;
    window->PutCursor(2);
    window->Type("rk");
    window->Repaint();
    EXPECT_EQ(window->Shown(0, 0, 2), window->Picture("ab", true));
    EXPECT_EQ(window->Shown(2, 0, 2), window->Picture(Ga));
    EXPECT_EQ(window->Line(0), "ab");
}

// The scroll bar moves the view sideways without carrying the caret out: the
// composition goes on, and the whole window is painted anew.
TEST_F(View, ASidewaysScrollKeepsTheSyllableInCompositionInSight) {
    window->SetLines({std::string(60, 'x')});
    window->PutCursor(60);
    window->Type("rk");
    window->Scroll(SB_HORZ, SB_LINERIGHT);
    // One step moves the view by 2 columns, so the caret goes from cell 60 to cell 58 and remains
    // in the window.
    ASSERT_EQ(B().leftCol, 2);
    // The scroll leaves a paint pending; it has to run before the pixels are compared.
    ASSERT_TRUE(UpdateWindow(W()));
    EXPECT_EQ(B().imeState, 2);
    // Cells 56 and 57 show text columns 58 and 59, the last two letters, and the syllable follows
    // in cells 58 and 59.
    EXPECT_EQ(window->Shown(56, 0, 4), window->Picture("xx" + Ga));
    EXPECT_EQ(window->Line(0), std::string(60, 'x'));
}

// Inside a line, unlike at its end, starting a syllable inserts two spaces into the text to keep
// room for it. The drawing covers them, so the spaces are in the line but not on the surface.
TEST_F(View, ASyllableBegunInsideALineIsDrawnOverItsGap) {
    window->SetLines({"abcd"});
    window->PutCursor(1);
    window->Type("r");
    EXPECT_EQ(window->Line(0), "a  bcd");
    // imeCur holds the two-byte code as a number; the text order is high byte first, so it is
    // taken apart that way before it is drawn as a picture.
    const BYTE code[] = {static_cast<BYTE>(B().imeCur >> 8), static_cast<BYTE>(B().imeCur)};
    EXPECT_EQ(window->Shown(1, 0, 2), window->Picture(code));
    EXPECT_EQ(window->Shown(3, 0, 3), window->Picture("bcd"));
}

TEST_F(View, TypedTextIsDrawnAsItIsEntered) {
    B().hangulMode = 0;
    window->Type("hi");
    EXPECT_EQ(window->Shown(0, 0, 2), window->Picture("hi"));
    B().hangulMode = 1;
    // The space ends the composition and is then entered itself, which gives 2 + 2 + 1 = 5 cells.
    window->Type("rk ");
    EXPECT_EQ(window->Shown(0, 0, 5), window->Picture("hi" + Ga + " "));
}

TEST_F(View, NothingIsDrawnAtTheCaretRightOfColumn147) {
    // 1280 pixels are 160 columns, so column 148 lies well inside the window. Its cells stay white
    // because of the column limit, not because of clipping.
    auto wide = TestWindow::Open(1280, 100);
    TEditBuffer& b = wide->Buffer();
    b.caretCol = 148;
    DrawCodeAtCaret(b, wide->HWindow, 'a');
    EXPECT_TRUE(wide->IsWhite(148 * 8, 0, 16, 16));
    b.caretCol = 147;
    DrawCodeAtCaret(b, wide->HWindow, 'a');
    EXPECT_EQ(wide->Shown(147, 0, 1), wide->Picture("a"));
}

TEST_F(View, InvalidateFromRowCoversTheRestOfTheWindow) {
    // Paints what is pending first, so that the update region checked below comes from
    // InvalidateFromRow alone.
    ASSERT_TRUE(UpdateWindow(W()));
    // The third argument is an x in pixels, the fourth a row: row 2 starts at y 40. Point (16, 40)
    // is the first one inside, and x 15 and y 39 are just outside.
    InvalidateFromRow(B(), W(), 16, 2);
    EXPECT_TRUE(IsPointInUpdateRegion(W(), 16, 40));
    EXPECT_TRUE(IsPointInUpdateRegion(W(), Width - 1, Height - 1));
    EXPECT_FALSE(IsPointInUpdateRegion(W(), 15, 40));
    EXPECT_FALSE(IsPointInUpdateRegion(W(), 16, 39));
    EXPECT_TRUE(IsErasePending(W()));
}

// ---- Caret ----

TEST_F(View, TheCaretIsATwoPixelBarOverTheCursorCell) {
    window->SetLines({"abc", "def"});
    // Click takes column, then row: cell (2, 1) puts the caret at x 2 * 8 = 16 and y 1 * 20 = 20.
    window->Click(2, 1);
    const CaretState caret = GetCaretState();
    EXPECT_EQ(caret.owner, W());
    EXPECT_EQ(caret.width, 2);
    EXPECT_EQ(caret.height, 16);
    EXPECT_TRUE(caret.visible);
    EXPECT_EQ(caret.x, 16);
    EXPECT_EQ(caret.y, 20);
    // The shape has one entry per pixel, 2 * 16 = 32, all of them set.
    EXPECT_EQ(caret.shape, std::vector<BYTE>(32, 1));
}

TEST_F(View, TheCaretBitmapIsMadeOnceAndOutlivesTheCaret) {
    const HBITMAP bitmap = B().caretBitmap;
    ASSERT_NE(bitmap, 0u);
    // Losing the focus destroys the caret but must leave the bitmap, since the same handle serves
    // again when the focus returns.
    SetFocus(0);
    EXPECT_EQ(GetCaretState().owner, 0u);
    EXPECT_EQ(B().caretBitmap, bitmap);
    SetFocus(W());
    EXPECT_EQ(B().caretBitmap, bitmap);
    EXPECT_EQ(GetCaretState().owner, W());
    const int objects = LiveGdiObjects();
    // From here on B() and W() must not be used, as both go through the window pointer.
    window.reset(); // WM_DESTROY deletes it
    EXPECT_EQ(LiveGdiObjects(), objects - 1);
}

// ---- Metrics ----

TEST_F(View, MetricsFollowTheClientSize) {
    EXPECT_EQ(B().winRows, 19);
    EXPECT_EQ(B().winCols, 80);
    EXPECT_EQ(B().hScrollMax, 71);
    window->Resize(Width, 419);
    EXPECT_EQ(B().winRows, 20);
    EXPECT_EQ(B().clientHeight, 419);
    window->Resize(151 * 8, 400);
    EXPECT_EQ(B().hScrollMax, 0);
    const ScrollBarState horizontal = GetScrollBarState(W(), SB_HORZ);
    EXPECT_EQ(horizontal.maxPos, 0);
    EXPECT_FALSE(horizontal.shown);
}

// The range stays 0 to 1 even though three lines need no scrolling, because a range of 0 to 0
// hides a scroll bar, as the horizontal one shows in the test above.
TEST_F(View, AShortDocumentKeepsAVerticalBarOfRangeOneAndNeverScrolls) {
    window->SetLines({"a", "b", "c"});
    const ScrollBarState vertical = GetScrollBarState(W(), SB_VERT);
    EXPECT_EQ(vertical.minPos, 0);
    EXPECT_EQ(vertical.maxPos, 1);
    window->Scroll(SB_VERT, SB_LINEDOWN);
    window->Scroll(SB_VERT, SB_PAGEDOWN);
    EXPECT_EQ(B().topLine, 0);
}

// The commit puts the syllable's two bytes into the line, so cursor and caret both move to column
// 2 and imeState falls back to 0.
TEST_F(View, ResizingCommitsTheSyllableInComposition) {
    window->Type("rk");
    window->Resize(320, 200);
    EXPECT_EQ(window->Line(0), Ga);
    EXPECT_EQ(B().curCol, 2);
    EXPECT_EQ(B().caretCol, 2);
    EXPECT_EQ(B().imeState, 0);
}

// ---- Vertical scrolling ----

TEST_F(View, LineDownMovesThePixelsUpAndPaintsTheUncoveredRow) {
    window->SetLines(Numbered(40));
    window->Scroll(SB_VERT, SB_LINEDOWN);
    EXPECT_EQ(B().topLine, 1);
    EXPECT_EQ(GetScrollPos(W(), SB_VERT), 1);
    EXPECT_EQ(window->Shown(0, 0, 2), window->Picture("L1"));
    EXPECT_EQ(window->Shown(0, 19, 3), window->Picture("L20"));
}

// Tracking changes nothing, and even SB_THUMBPOSITION leaves the view alone. SB_ENDSCROLL applies
// the move, so a thumb scroll without it has no effect on topLine.
TEST_F(View, TheThumbMovesTheViewOnlyWhenReleased) {
    window->SetLines(Numbered(60));
    VScrollMessage(SB_THUMBTRACK, 10);
    EXPECT_EQ(B().topLine, 0);
    VScrollMessage(SB_THUMBPOSITION, 10);
    EXPECT_EQ(B().topLine, 0);
    VScrollMessage(SB_ENDSCROLL);
    EXPECT_EQ(B().topLine, 10);
    // This equation ties the cursor to the view and has to hold after every vertical scroll.
    EXPECT_EQ(B().curLine, B().topLine + B().caretRow);
}

// A page is winRows, 19 lines, one fewer than the 20 visible rows, so the line in the bottom row
// becomes the top one. The second page up would go to -19 and is held at 0.
TEST_F(View, PageScrollMovesByTheWindowsRows) {
    window->SetLines(Numbered(60));
    window->Scroll(SB_VERT, SB_PAGEDOWN);
    EXPECT_EQ(B().topLine, 19);
    window->Scroll(SB_VERT, SB_PAGEUP);
    window->Scroll(SB_VERT, SB_PAGEUP);
    EXPECT_EQ(B().topLine, 0);
}

TEST_F(View, LineAndPageDownNeverCarryTheTopLineOffTheDocument) {
    window->SetLines(Numbered(30));
    // More steps than lines, checked after each one: the view may go on until the last line, 29,
    // stands alone at the top, and the cursor must be on an existing line all the way.
    for (int i = 0; i < 40; ++i) {
        window->Scroll(SB_VERT, SB_LINEDOWN);
        ASSERT_LT(B().topLine, B().lineCount);
        ASSERT_EQ(B().curLine, B().topLine + B().caretRow);
        ASSERT_LT(B().curLine, B().lineCount);
    }
    EXPECT_EQ(B().topLine, 29);
    EXPECT_EQ(window->Shown(0, 0, 3), window->Picture("L29"));
    for (int i = 0; i < 5; ++i) {
        window->Scroll(SB_VERT, SB_PAGEDOWN);
    }
    EXPECT_EQ(B().topLine, 29);
    // A thumb position far beyond the document is held at the last line as well.
    VScrollMessage(SB_THUMBPOSITION, 500);
    VScrollMessage(SB_ENDSCROLL);
    EXPECT_EQ(B().topLine, 29);
}

TEST_F(View, ScrollingPastTheMaximumStretchesTheRangeToTheDocument) {
    window->SetLines(Numbered(40));
    B().vScrollMax = 12; // the document grew by 10 lines since the last resize
    VScrollMessage(SB_THUMBPOSITION, 12);
    VScrollMessage(SB_ENDSCROLL);
    ASSERT_EQ(B().topLine, 12);
    window->Scroll(SB_VERT, SB_LINEDOWN);
    EXPECT_EQ(B().topLine, 13);
    // Stepping past the outdated maximum gives the bar the range for 40 lines, 22, while the
    // vScrollMax field keeps its 12.
    EXPECT_EQ(GetScrollBarState(W(), SB_VERT).maxPos, 40 - 19 + 1);
    EXPECT_EQ(B().vScrollMax, 12);
}

TEST_F(View, TheCursorFollowsTheViewToARowThatHoldsALine) {
    window->SetLines(Numbered(25));
    window->Click(1, 10);
    ASSERT_EQ(B().curLine, 10);
    VScrollMessage(SB_THUMBPOSITION, 20);
    VScrollMessage(SB_ENDSCROLL);
    EXPECT_EQ(B().topLine, 20);
    EXPECT_EQ(B().caretRow, 0); // row 10 holds no line now
    EXPECT_EQ(B().curLine, 20);
    EXPECT_EQ(B().curText, LineText(B(), 20));
    EXPECT_EQ(B().curLen, 3);
}

// ---- Horizontal scrolling ----

TEST_F(View, HorizontalStepsAndPagesStayWithinTheRange) {
    window->SetLines({std::string(140, 'x')});
    window->Scroll(SB_HORZ, SB_THUMBPOSITION, 10);
    EXPECT_EQ(B().leftCol, 10);
    SendMessage(W(), WM_HSCROLL, SB_LINELEFT, 0);
    SendMessage(W(), WM_HSCROLL, SB_ENDSCROLL, 0);
    EXPECT_EQ(B().leftCol, 8); // a line step is one Hangul character
    window->Scroll(SB_HORZ, SB_PAGERIGHT);
    // A page is 26 columns here: 8 + 26 = 34. The next one gives 60, and after that the view is
    // held at 71.
    EXPECT_EQ(B().leftCol, 34);
    for (int i = 0; i < 4; ++i) {
        window->Scroll(SB_HORZ, SB_PAGERIGHT);
    }
    EXPECT_EQ(B().leftCol, 71);
    EXPECT_EQ(GetScrollPos(W(), SB_HORZ), 71);
    for (int i = 0; i < 4; ++i) {
        window->Scroll(SB_HORZ, SB_PAGELEFT);
    }
    EXPECT_EQ(B().leftCol, 0);
}

// The cursor keeps its text column while the caret moves with the text: column 30 less leftCol 26
// is cell 4, or x 32.
TEST_F(View, TheCaretFollowsTheTextAcrossAHorizontalScroll) {
    window->SetLines({std::string(140, 'x')});
    window->PutCursor(30);
    window->Scroll(SB_HORZ, SB_PAGERIGHT);
    EXPECT_EQ(B().caretCol, 4);
    EXPECT_EQ(B().curCol, 30);
    EXPECT_EQ(GetCaretState().x, 4 * 8);
    EXPECT_EQ(window->Shown(0, 0, 1), window->Picture("x"));
}

// Typing at column 3 opens a two-column gap. Scrolling by 26 moves that place left of the window,
// where the composition could not be shown, so it is committed first.
TEST_F(View, AHorizontalScrollThatCarriesTheCaretOutCommitsTheSyllable) {
    window->SetLines({std::string(100, 'x')});
    window->PutCursor(3);
    window->Type("rk");
    window->Scroll(SB_HORZ, SB_PAGERIGHT);
    EXPECT_EQ(B().imeState, 0);
    // CommitSyllable writes over the reserved gap.
    EXPECT_EQ(window->Line(0).substr(0, 7), "xxx" + Ga + "xx");
    EXPECT_EQ(B().curCol, 5);
    // Off the view the caret column goes negative, here -21, so that leftCol + caretCol still
    // gives curCol.
    EXPECT_EQ(B().caretCol, 5 - 26);
}

// curCol is a place in the text and caretCol a place in the window, and they may differ. A click
// inside a syllable goes back to its first byte. One to the right of the text puts curCol at the
// end, 1 for "c", but leaves the caret where it was clicked, at 9. One below the last line changes
// neither.
TEST_F(View, ClicksPutTheCursorOnACharacterAndIgnoreEmptyPlaces) {
    window->SetLines({"a" + Ga + "b", "c"});
    window->Click(2, 0); // the second byte of 가
    EXPECT_EQ(B().curCol, 1);
    EXPECT_EQ(B().caretCol, 1);
    window->Click(9, 1); // right of the line's end
    EXPECT_EQ(B().curLine, 1);
    EXPECT_EQ(B().curCol, 1);
    EXPECT_EQ(B().caretCol, 9);
    window->Click(0, 5); // below the last line
    EXPECT_EQ(B().curLine, 1);
    EXPECT_EQ(B().caretCol, 9);
}

} // namespace
