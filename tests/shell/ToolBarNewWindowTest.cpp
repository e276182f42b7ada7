// The tool bar keeps up with the windows that open and close: a new one is
// shown at once, however early the host painted it, and once the last one
// has closed the status panel no longer shows it.
#include "FrameTestSupport.h"
#include "engine/EditBuffer.h"
#include "platform/Gdi.h"
#include "platform/Host.h"
#include "platform/Keyboard.h"
#include "platform/MdiFrame.h"

#include <vector>

namespace {

TEST_F(FrameTest, ANewWindowShowsItsModesAtOnce) {
    Start();
    TEditBuffer& first = *Documents()[0]->buffer;
    first.hangulMode = 0;
    SendMessage(frame->HWindow, WM_UPDATESTATUS, 0, 0);
    ASSERT_EQ(frame->toolBar->englishButton->pressed, 1);
    // No paint follows here: the host may have painted the window before it
    // became the active one.
    SendMessage(frame->HWindow, WM_COMMAND, CM_NEWWINDOW, 0);
    THangulEditor& second = *Documents()[1];
    ASSERT_EQ(frame->ActiveEditor(), &second);
    EXPECT_EQ(frame->toolBar->hangulButton->pressed, 1);
    EXPECT_EQ(frame->toolBar->englishButton->pressed, 0);
    EXPECT_EQ(frame->toolBar->lastHangulMode, 1);
}

TEST_F(FrameTest, TheStatusPanelEmptiesWhenTheLastWindowCloses) {
    Start();
    Command(CM_NEWWINDOW);
    const HWND status = frame->toolBar->statusButton->HWindow;
    ValidateRect(status, nullptr);
    // One window closing leaves another to show.
    Documents()[1]->CloseWindow();
    ASSERT_EQ(Documents().size(), 1u);
    ValidateRect(status, nullptr);
    SendMessage(frame->HWindow, WM_COMMAND, CM_CLOSEALL, 0);
    ASSERT_TRUE(Documents().empty());
    EXPECT_TRUE(IsPointInUpdateRegion(status, 1, 1));
}

// The panel and the mode buttons show the active document after a save, a
// close and an activation, with no key pressed since: the desktop keeps
// every window's picture, so no repaint tells the frame.
TEST_F(FrameTest, TheToolBarFollowsSaveCloseAndActivation) {
    Start();
    const HWND status = frame->toolBar->statusButton->HWindow;
    // What the panel shows now, against what a repaint of it would show.
    const auto panelIsCurrent = [&] {
        PumpMessages();
        const Surface* s = GetWindowSurface(status);
        const std::vector<Pixel> shown(s->Pixels().begin(), s->Pixels().end());
        InvalidateRect(status, nullptr, TRUE);
        UpdateWindow(status);
        return shown == std::vector<Pixel>(s->Pixels().begin(), s->Pixels().end());
    };
    const auto buttonsFollow = [&](const THangulEditor& doc) {
        const bool hangul = doc.buffer->hangulMode != 0;
        return frame->toolBar->hangulButton->pressed == (hangul ? 1 : 0) &&
               frame->toolBar->englishButton->pressed == (hangul ? 0 : 1);
    };
    THangulEditor& first = *Documents()[0];
    Command(CM_NEWWINDOW);
    THangulEditor& second = *Documents()[1];
    DeliverChar(0, '1', 0);
    DeliverKeyPress(0, VK_SPACE, ' ', KEY_SHIFT); // English input
    ASSERT_EQ(second.buffer->hangulMode, 0);
    ASSERT_EQ(second.buffer->modified, 1);
    ASSERT_TRUE(buttonsFollow(second));

    // F4: the unsaved mark goes at once.
    modal.QueueFileDialogAnswer(IDOK, Path("two.txt"));
    DeliverKeyDown(0, VK_F4, 0);
    ASSERT_EQ(second.buffer->modified, 0);
    EXPECT_TRUE(panelIsCurrent()) << "after the save";

    // Activating the first: its modes and position, and it draws itself
    // anew (a font changed meanwhile shows in all of its text).
    ValidateRect(first.HWindow, nullptr);
    ActivateMdiChildWindow(first.HWindow);
    EXPECT_TRUE(IsPointInUpdateRegion(first.HWindow, 1, 1)) << "no repaint on activation";
    EXPECT_TRUE(buttonsFollow(first));
    EXPECT_TRUE(panelIsCurrent()) << "after activation";
    ActivateMdiChildWindow(second.HWindow);
    EXPECT_TRUE(buttonsFollow(second));

    // Closing the second leaves the first, shown as it is.
    second.CloseWindow();
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_TRUE(buttonsFollow(first));
    EXPECT_TRUE(panelIsCurrent()) << "after the close";
}

} // namespace

namespace {

// The frame's title names the active document with its unsaved mark, as
// desktop editors and task bars show it, through typing, saving,
// activation and closing.
TEST_F(FrameTest, TheFrameTitleNamesTheActiveDocument) {
    Write(Path("note.txt"), "note\r\n");
    Start({"note.txt"});
    const auto title = [&] {
        char text[256] = {};
        GetWindowText(frame->HWindow, text, sizeof text);
        return std::string(text);
    };
    EXPECT_EQ(title(), "note.txt \u2014 Dalmoe Editor");
    DeliverChar(0, '1', 0);
    EXPECT_EQ(title(), "*note.txt \u2014 Dalmoe Editor");
    DeliverKeyDown(0, VK_F4, 0);
    EXPECT_EQ(title(), "note.txt \u2014 Dalmoe Editor");
    Command(CM_NEWWINDOW);
    EXPECT_EQ(title(), "#2 \u2014 Dalmoe Editor");
    ActivateMdiChildWindow(Documents()[0]->HWindow);
    EXPECT_EQ(title(), "note.txt \u2014 Dalmoe Editor");
    Command(CM_CLOSEALL);
    EXPECT_EQ(title(), "Dalmoe Editor");
}

} // namespace
