// The menu model: items, popups, bitmaps, check and grey state.
#include "platform/Platform.h"

#include <gtest/gtest.h>

namespace {

// The popup hangs under the bar at position 0 and holds a bitmap item, a separator and a text
// item, in that order. The one label bitmap serves three items across both menus.
struct MenuTest : ::testing::Test {
    void SetUp() override {
        bar = CreateMenu();
        popup = CreatePopupMenu();
        label = CreateBitmap(104, 16, 1, 1, nullptr);
        ASSERT_TRUE(AppendMenu(popup, MF_BITMAP, 601, label));
        ASSERT_TRUE(AppendMenu(popup, MF_SEPARATOR, 0));
        ASSERT_TRUE(AppendMenu(popup, MF_STRING, 602, "3 beolsik"));
        // With MF_POPUP the id argument carries the handle of the popup instead of a command.
        ASSERT_TRUE(ChangeMenu(bar, 0, label, static_cast<UINT>(popup), MF_APPEND | MF_POPUP));
        ASSERT_TRUE(AppendMenu(bar, MF_BITMAP, 700, label));
    }
    void TearDown() override {
        // Destroying the bar takes the attached popup with it. The bitmap is not owned by the
        // menus and is deleted separately, after them.
        DestroyMenu(bar);
        DeleteObject(label);
    }
    HMENU bar = 0;
    HMENU popup = 0;
    HBITMAP label = 0;
};

TEST_F(MenuTest, TheModelHoldsWhatWasAppended) {
    const MenuInfo top = GetMenuInfo(bar);
    ASSERT_EQ(top.items.size(), 2u);
    EXPECT_EQ(top.items[0].flags & (MF_POPUP | MF_BITMAP), MF_POPUP | MF_BITMAP);
    EXPECT_EQ(top.items[0].popup, popup);
    EXPECT_EQ(top.items[0].bitmap, label);
    EXPECT_EQ(top.items[1].id, 700u);
    EXPECT_EQ(GetSubMenu(bar, 0), popup);
    EXPECT_EQ(GetMenuItemCount(popup), 3);
    EXPECT_EQ(GetMenuItemID(popup, 1), 0u);
    // An item that opens a popup has no command id and gives -1, whereas the separator above gives
    // 0.
    EXPECT_EQ(GetMenuItemID(bar, 0), static_cast<UINT>(-1));
    char text[16];
    // Item 602 is in the popup but is found through the bar. The 9 counts the characters without
    // the terminating null.
    EXPECT_EQ(GetMenuString(bar, 602, text, sizeof text, MF_BYCOMMAND), 9);
    EXPECT_STREQ(text, "3 beolsik");
}

TEST_F(MenuTest, CheckAndGreyByCommandReachIntoPopups) {
    // The return value is the state before the call, so the same call gives unchecked first and
    // checked the second time.
    EXPECT_EQ(CheckMenuItem(bar, 601, MF_CHECKED), static_cast<int>(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(bar, 601, MF_CHECKED), static_cast<int>(MF_CHECKED));
    EXPECT_EQ(EnableMenuItem(bar, 602, MF_GRAYED), static_cast<int>(MF_ENABLED));
    EXPECT_EQ(GetMenuState(popup, 601, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(GetMenuState(popup, 602, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(CheckMenuItem(bar, 601, MF_UNCHECKED), static_cast<int>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(popup, 601, MF_BYCOMMAND) & MF_CHECKED, 0u);
    // The bar has positions 0 and 1 only, so 2 is out of range. An unknown command id gives -1 as
    // well.
    EXPECT_EQ(CheckMenuItem(bar, 2, MF_BYPOSITION | MF_CHECKED), -1);
    EXPECT_EQ(CheckMenuItem(bar, 4242, MF_CHECKED), -1);
    EXPECT_EQ(GetMenuState(bar, 4242, MF_BYCOMMAND), static_cast<UINT>(-1));
}

TEST_F(MenuTest, GreyedItemsChooseNothing) {
    class Frame : public TWindow {
    public:
        Frame() : TWindow(nullptr, "f") { MapCommand(602, &Frame::On); }
        void On(TMessage&) { ++chosen; }
        int chosen = 0;
    } frame;
    ASSERT_TRUE(frame.Create());
    SetMenu(frame.HWindow, bar);
    DeliverMenuCommand(frame.HWindow, 602);
    EnableMenuItem(bar, 602, MF_GRAYED);
    DeliverMenuCommand(frame.HWindow, 602);
    // The first delivery counts; the second, after greying, never reaches On.
    EXPECT_EQ(frame.chosen, 1);
    // The bar belongs to the fixture, so the frame gives it up before TearDown destroys it.
    SetMenu(frame.HWindow, 0);
}

TEST(MenuResourceTest, LoadMenuBuildsFromTheTemplate) {
    RegisterMenuResource(
        "HanMenu",
        {MenuTemplateItem{MF_POPUP, 0, "&File", {MenuTemplateItem{0, 24331, "&New", {}}}}});
    // The name is found although its case differs from the registered one.
    const HMENU m = LoadMenu(0, "hanmenu");
    ASSERT_NE(m, 0u);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(m, 0), 0), 24331u);
    DestroyMenu(m);
    EXPECT_FALSE(IsMenu(m));
    EXPECT_EQ(LoadMenu(0, "Nothing"), 0u);
}

} // namespace
