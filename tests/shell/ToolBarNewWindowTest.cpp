// The tool bar keeps up with the windows that open and close: a new one is
// shown at once, however early the host painted it, and once the last one
// has closed the status panel no longer shows it.
#include "FrameTestSupport.h"
#include "engine/EditBuffer.h"
#include "platform/Gdi.h"
#include "platform/Host.h"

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

} // namespace
