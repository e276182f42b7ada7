// The host hears when work for PumpMessages comes up, so an event loop can
// sleep until then instead of looking for posted messages on a timer.
#include "platform/Platform.h"

#include <gtest/gtest.h>

namespace {

class CountingHost : public HeadlessHost {
public:
    void MessagePosted() override { ++told; }
    int told = 0;
};

struct PumpNotificationTest : ::testing::Test {
    void SetUp() override {
        previous = SetHost(&host);
        window.Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        window.Attr.W = 40;
        window.Attr.H = 30;
        ASSERT_TRUE(window.Create());
        PumpMessages(); // the first paint
        host.told = 0;
    }
    void TearDown() override {
        window.Destroy();
        PumpMessages();
        SetHost(previous);
    }
    CountingHost host;
    Host* previous = nullptr;
    TWindow window{nullptr, "window"};
};

} // namespace

TEST_F(PumpNotificationTest, EveryPostedMessageIsTold) {
    PostMessage(window.HWindow, WM_USER, 0, 0);
    PostMessage(0, WM_USER, 0, 0);
    EXPECT_EQ(host.told, 2);
    // A message for no window is refused and nothing is told.
    PostMessage(0x7FFF, WM_USER, 0, 0);
    EXPECT_EQ(host.told, 2);
    PumpMessages();
}

TEST_F(PumpNotificationTest, APaintBecomingDueIsToldOnce) {
    const RECT part{0, 0, 5, 5};
    InvalidateRect(window.HWindow, &part, TRUE);
    EXPECT_EQ(host.told, 1);
    // Already due: adding to the region tells nothing new.
    InvalidateRect(window.HWindow, nullptr, FALSE);
    EXPECT_EQ(host.told, 1);
    UpdateWindow(window.HWindow);
    EXPECT_FALSE(IsPointInUpdateRegion(window.HWindow, 1, 1));
    InvalidateRect(window.HWindow, &part, FALSE);
    EXPECT_EQ(host.told, 2);
    PumpMessages();
}

TEST_F(PumpNotificationTest, ScrollingAndGrowingUncoverWhatMustBePainted) {
    ScrollWindow(window.HWindow, 0, 4, nullptr, nullptr);
    EXPECT_EQ(host.told, 1);
    PumpMessages();
    host.told = 0;
    MoveWindow(window.HWindow, 0, 0, 60, 40, FALSE);
    EXPECT_EQ(host.told, 1);
    PumpMessages();
    host.told = 0;
    // Shrinking uncovers nothing.
    MoveWindow(window.HWindow, 0, 0, 20, 20, FALSE);
    EXPECT_EQ(host.told, 0);
}
