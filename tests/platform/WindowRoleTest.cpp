// The role each window is given when it is made, and the handle queries the
// host asks instead of looking at the objects.
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A frame with a tool bar and a button inside it, which gives the tests one window for each level
// below the frame.
class Frame : public TMDIFrame {
public:
    Frame() : TMDIFrame("Frame", "") {
        toolBar = MakeWindow<TWindow>(this, "tools");
        // Clearing this flag keeps the tool bar from being taken for a document. The windows made
        // by Open have the same parent but keep the flag, and they become MDI children.
        toolBar->SetFlags(WB_MDICHILD, false);
        button = MakeWindow<TWindow>(toolBar, "button");
    }
    // The frame must exist already, because the document is created at once and callers use its
    // handle.
    TWindow* Open(const char* title) {
        auto* d = MakeWindow<TWindow>(this, title);
        EXPECT_TRUE(d->Create());
        return d;
    }
    TWindow* toolBar;
    TWindow* button;
};

struct WindowRoleTest : ::testing::Test {
    // Creating the frame also creates its client, the tool bar and the button, so the tests can
    // use their handles straight away.
    void SetUp() override { ASSERT_TRUE(frame.Create()); }
    // Gives up the focus while the frame still exists, since the fixture's members are destroyed
    // only after TearDown.
    void TearDown() override { SetFocus(0); }
    Frame frame;
};

} // namespace

TEST_F(WindowRoleTest, EachKindOfWindowHasItsRole) {
    TWindow* doc = frame.Open("doc");
    TWindow plain(nullptr, "plain");
    ASSERT_TRUE(plain.Create());
    TWindow* inside = MakeWindow<TWindow>(&plain, "inside");
    ASSERT_TRUE(inside->Create());
    TWindow* inDoc = MakeWindow<TWindow>(doc, "in the document");
    ASSERT_TRUE(inDoc->Create());
    struct Case {
        HWND hwnd;
        WindowRole role;
    };
    // The role depends on the place in the tree: a window directly inside a top-level window is a
    // tool window, and one inside a tool window or a document is a control.
    const Case cases[] = {
        {frame.HWindow, WindowRole::Frame},
        {frame.ClientWnd->HWindow, WindowRole::MdiClient},
        {doc->HWindow, WindowRole::MdiChild},
        {frame.toolBar->HWindow, WindowRole::ToolWindow},
        {frame.button->HWindow, WindowRole::Control},
        {plain.HWindow, WindowRole::Frame},
        {inside->HWindow, WindowRole::ToolWindow},
        {inDoc->HWindow, WindowRole::Control},
        {0, WindowRole::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetWindowRole(c.hwnd), c.role) << c.hwnd;
    }
    // The handle is copied first because doc is not to be used after the shutdown.
    const HWND gone = doc->HWindow;
    doc->ShutDownWindow();
    EXPECT_EQ(GetWindowRole(gone), WindowRole::None);
}

TEST_F(WindowRoleTest, TheFrameNamesItsClientUntilTheClientGoes) {
    EXPECT_EQ(GetMdiClient(frame.HWindow), frame.ClientWnd->HWindow);
    EXPECT_EQ(GetMdiClient(frame.ClientWnd->HWindow), HWND{0});
    EXPECT_EQ(GetMdiClient(frame.toolBar->HWindow), HWND{0});
    EXPECT_EQ(GetMdiClient(0), HWND{0});
    frame.ClientWnd->Destroy();
    EXPECT_EQ(GetMdiClient(frame.HWindow), HWND{0});
}

TEST_F(WindowRoleTest, DocumentWindowsAndTheWindowMenuByHandle) {
    EXPECT_TRUE(GetMdiChildWindows(frame.HWindow).empty());
    TWindow* one = frame.Open("one");
    TWindow* two = frame.Open("two");
    // The order matters in the comparison: the documents are listed in the order they were opened,
    // whether the frame or its client is asked.
    const std::vector<HWND> both{one->HWindow, two->HWindow};
    EXPECT_EQ(GetMdiChildWindows(frame.HWindow), both);
    EXPECT_EQ(GetMdiChildWindows(frame.ClientWnd->HWindow), both);
    EXPECT_TRUE(GetMdiChildWindows(frame.toolBar->HWindow).empty());
    one->ShutDownWindow();
    EXPECT_EQ(GetMdiChildWindows(frame.HWindow), std::vector<HWND>{two->HWindow});

    EXPECT_EQ(GetMdiWindowMenu(frame.HWindow), HMENU{0});
    const HMENU bar = CreateMenu();
    const HMENU windows = CreatePopupMenu();
    AppendMenu(bar, MF_POPUP, static_cast<UINT>(windows), "Window");
    // The bar travels in the low word and the Window popup in the high word. The popup is the one
    // that the query returns.
    SendMessage(frame.ClientWnd->HWindow, WM_MDISETMENU, 0,
                MAKELONG(static_cast<WORD>(bar), static_cast<WORD>(windows)));
    EXPECT_EQ(GetMdiWindowMenu(frame.HWindow), windows);
    EXPECT_EQ(GetMdiWindowMenu(frame.ClientWnd->HWindow), windows);
    EXPECT_EQ(GetMdiWindowMenu(two->HWindow), HMENU{0});
    // The menu is taken off the frame before it is destroyed, so the frame is not left with a dead
    // handle.
    SetMenu(frame.HWindow, 0);
    DestroyMenu(bar);
}

TEST_F(WindowRoleTest, ADialogIsModalWhileItRuns) {
    DialogTemplate t;
    t.caption = "Question";
    t.style = WS_POPUP | WS_CAPTION;
    t.cx = 80;
    t.cy = 40;
    // The button has id 1, the value of IDOK, which is how GetDlgItem finds it below.
    t.controls = {DialogControl{1, "BUTTON", "OK", 10, 20, 30, 14, 0}};
    RegisterDialogResource("RoleDlg", t);
    ScriptedModalService script;
    ScopedModalService installed{script};
    TDialog dialog(&frame, "RoleDlg");
    bool modal = false;
    WindowRole role = WindowRole::None;
    WindowRole buttonRole = WindowRole::None;
    // Queued before Execute, which does not return until the dialog ends. The answers are stored
    // in outer variables because the dialog's window exists only while the action runs, and the
    // returned IDOK becomes the result of Execute.
    script.QueueDialogAction([&](TDialog& d) {
        modal = IsModalDialog(d.HWindow) != FALSE;
        role = GetWindowRole(d.HWindow);
        buttonRole = GetWindowRole(GetDlgItem(d.HWindow, IDOK));
        return IDOK;
    });
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_TRUE(modal);
    EXPECT_EQ(role, WindowRole::Dialog);
    EXPECT_EQ(buttonRole, WindowRole::Control);
    EXPECT_FALSE(IsModalDialog(frame.HWindow));

    // Made with Create instead of Execute, the same template gives the same role, but the dialog
    // is not modal.
    TDialog modeless(&frame, "RoleDlg");
    ASSERT_TRUE(modeless.Create());
    EXPECT_EQ(GetWindowRole(modeless.HWindow), WindowRole::Dialog);
    EXPECT_FALSE(IsModalDialog(modeless.HWindow));
}
