// A new document window brings the tool bar to itself at once, however early
// the host painted it.
#include "FrameTestSupport.h"
#include "engine/EditBuffer.h"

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

} // namespace
