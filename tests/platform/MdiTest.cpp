// The MDI frame and client, the application object and accelerators.
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One log shared by the windows and the tests. It lives as long as the program, so each test that
// compares it must clear it first.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Writes its title and an event to the log, so the order of the entries shows which window was
// asked, told or activated, and when.
class Document : public TWindow {
public:
    Document(TWindow* parent, const char* title, bool agrees)
        : TWindow(parent, title), agrees_(agrees) {
        Attr.Style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL;
        Attr.X = CW_USEDEFAULT;
        Attr.W = CW_USEDEFAULT;
        // Frame maps the same command; the log entry tells which of the two received it.
        MapCommand(24333, &Document::Save);
        MapMessage(WM_MDIACTIVATE, &Document::Activate);
    }
    BOOL CanClose() override {
        // Logged before the answer is given, so a refusal leaves a trace as well.
        Log().push_back(Title + "?");
        return agrees_ ? TRUE : FALSE;
    }
    void Save(TMessage&) { Log().push_back(Title + ":save"); }
    void Activate(TMessage& m) { Log().push_back(Title + (m.WParam ? ":on" : ":off")); }
    bool agrees_;
};

class Frame : public TMDIFrame {
public:
    Frame() : TMDIFrame("Frame", "") {
        toolBar = MakeWindow<TWindow>(this, "tools");
        // Without the flag the tool bar is a direct child of the frame rather than of the MDI
        // client, which keeps it out of GetMdiChildren and CloseChildren.
        toolBar->SetFlags(WB_MDICHILD, false);
        MapCommand(24331, &Frame::New);
        MapCommand(24333, &Frame::SaveHere);
    }
    void New(TMessage&) { Log().push_back("frame:new"); }
    void SaveHere(TMessage&) { Log().push_back("frame:save"); }
    Document* Open(const char* title, bool agrees = true) {
        auto* d = MakeWindow<Document>(this, title, agrees);
        // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function
        // returning void.
        EXPECT_TRUE(d->Create());
        return d;
    }
    TWindow* toolBar;
};

struct MdiTest : ::testing::Test {
    void SetUp() override {
        Log().clear();
        ASSERT_TRUE(frame.Create());
    }
    // The focus is shared between tests, so it is given up here, before the frame member is
    // destroyed.
    void TearDown() override { SetFocus(0); }
    Frame frame;
};

TEST_F(MdiTest, DocumentsLiveInTheClientAndTheNewestIsActive) {
    ASSERT_NE(frame.ClientWnd, nullptr);
    EXPECT_TRUE(frame.toolBar->HWindow != 0) << "auto-created with the frame";
    EXPECT_EQ(frame.ChildList.front(), frame.toolBar);
    Document* one = frame.Open("#1");
    Document* two = frame.Open("#2");
    EXPECT_EQ(GetParent(one->HWindow), frame.ClientWnd->HWindow);
    EXPECT_EQ(GetParent(frame.toolBar->HWindow), frame.HWindow);
    EXPECT_EQ(frame.GetMdiChildren(), (std::vector<TWindow*>{one, two}));
    EXPECT_EQ(frame.GetActiveChild(), two);
    EXPECT_EQ(GetFocus(), two->HWindow);
    RECT r;
    // Client rectangles start at (0, 0), so equal rectangles mean equal sizes.
    GetClientRect(one->HWindow, &r);
    RECT c;
    GetClientRect(frame.ClientWnd->HWindow, &c);
    EXPECT_EQ(r, c) << "a default-sized document fills the client";

    ActivateMdiChild(one->HWindow);
    EXPECT_EQ(frame.GetActiveChild(), one);
    // The first entry is from opening #1, the next two from opening #2, the last two from the
    // switch back. The old document is told it is off before the new one is told it is on.
    EXPECT_EQ(Log(), (std::vector<std::string>{"#1:on", "#1:off", "#2:on", "#2:off", "#1:on"}));

    // Closing the active one activates the one active before it.
    one->CloseWindow();
    EXPECT_EQ(frame.GetActiveChild(), two);
    EXPECT_EQ(GetFocus(), two->HWindow);
    // With no document left, the focus falls back to the frame itself.
    two->CloseWindow();
    EXPECT_EQ(frame.GetActiveChild(), nullptr);
    EXPECT_EQ(GetFocus(), frame.HWindow);
}

TEST_F(MdiTest, CommandsReachTheActiveDocumentElseTheFrame) {
    frame.Open("#1");
    // Both windows map 24333 and the active document wins. 24331 is mapped by the frame alone, so
    // it passes the document by.
    DeliverMenuCommand(frame.HWindow, 24333);
    DeliverMenuCommand(frame.HWindow, 24331);
    EXPECT_EQ(Log().back(), "frame:new");
    EXPECT_EQ(Log()[Log().size() - 2], "#1:save");
    frame.CloseChildren();
    DeliverMenuCommand(frame.HWindow, 24333);
    EXPECT_EQ(Log().back(), "frame:save");
}

TEST_F(MdiTest, CloseChildrenOnlyWhenEveryDocumentAgrees) {
    frame.Open("#1");
    frame.Open("#2", false);
    frame.Open("#3");
    // Drops the activation entries, leaving just the questions to compare.
    Log().clear();
    EXPECT_FALSE(frame.CloseChildren());
    EXPECT_EQ(frame.GetMdiChildren().size(), 3u);
    // The documents are asked in opening order up to the first refusal: #3 is not asked, and #1
    // stays open although it agreed.
    EXPECT_EQ(Log(), (std::vector<std::string>{"#1?", "#2?"}));
    // Index 1 is #2, the one that refused. The cast holds because Open creates nothing but
    // Documents.
    static_cast<Document*>(frame.GetMdiChildren()[1])->agrees_ = true;
    SendMessage(frame.HWindow, WM_COMMAND, CM_CLOSECHILDREN, 0);
    EXPECT_TRUE(frame.GetMdiChildren().empty());
    ASSERT_EQ(frame.ChildList.size(), 1u) << "the tool bar is no document";
    EXPECT_EQ(frame.ChildList[0], frame.toolBar);
}

TEST_F(MdiTest, SetMenuThroughTheClient) {
    const HMENU bar = CreateMenu();
    const HMENU windows = CreatePopupMenu();
    AppendMenu(bar, MF_POPUP, static_cast<UINT>(windows), "Window");
    // The low word carries the frame's menu and the high word the Window popup, so both handles
    // must fit in 16 bits.
    SendMessage(frame.ClientWnd->HWindow, WM_MDISETMENU, 0,
                MAKELONG(static_cast<WORD>(bar), static_cast<WORD>(windows)));
    EXPECT_EQ(GetMenu(frame.HWindow), bar);
    EXPECT_EQ(frame.ClientWnd->WindowMenu, windows);
    // The frame lets go of the bar before it is destroyed; the popup goes with the bar.
    SetMenu(frame.HWindow, 0);
    DestroyMenu(bar);
}

class App : public TApplication {
public:
    App() : TApplication("App", 0, 0, "", SW_SHOWNORMAL) {}
    void InitMainWindow() override { SetMainWindow(std::make_unique<Frame>()); }
    // The base runs first and its Status is checked, so an earlier failure is not overwritten by
    // the accelerator lookup.
    void InitInstance() override {
        TApplication::InitInstance();
        if (Status == 0) {
            HAccTable = LoadAccelerators(hInstance, "TestAcc");
            if (HAccTable == 0) {
                Status = EM_INVALIDWINDOW;
            }
        }
    }
};

TEST(ApplicationTest, AcceleratorsBecomeCommandsThroughTheRouting) {
    Log().clear();
    // F2 is bound to 24331, and Insert to 24333 only together with Shift.
    constexpr ACCEL keys[] = {{FVIRTKEY, VK_F2, 24331}, {FVIRTKEY | FSHIFT, VK_INSERT, 24333}};
    RegisterAcceleratorResource("TestAcc", keys);
    App app;
    app.Run();
    ASSERT_EQ(app.Status, 0);
    auto* frame = static_cast<Frame*>(app.MainWindow);
    EXPECT_TRUE(IsWindowVisible(frame->HWindow));
    frame->Open("#1");
    DeliverKeyPress(0, VK_F2, 0, 0);
    DeliverKeyPress(0, VK_INSERT, 0, KEY_SHIFT);
    // Shift+Insert ended up at the document and F2 at the frame, the same routing as for menu
    // commands.
    EXPECT_EQ(Log().back(), "#1:save");
    EXPECT_EQ(Log()[Log().size() - 2], "frame:new");
    // Closing the main window ends the loop.
    ClearQuitRequest();
    // The quit request was cleared just before, so the one seen next comes from this command.
    SendMessage(frame->HWindow, WM_COMMAND, CM_EXIT, 0);
    EXPECT_TRUE(QuitRequested());
    ClearQuitRequest();
}

TEST(ApplicationTest, AMissingAcceleratorTableIsReported) {
    ScriptedModalService script;
    // Takes the message box that reports the failure, so its text can be read below.
    ScopedModalService installed(script);
    class NoAcc : public App {
    public:
        void InitInstance() override {
            // Calls TApplication directly and skips App's own lookup of TestAcc, so the only table
            // asked for is the missing one.
            TApplication::InitInstance();
            HAccTable = LoadAccelerators(hInstance, "NoSuchTable");
            if (HAccTable == 0) {
                Status = EM_INVALIDWINDOW;
            }
        }
    } app;
    app.Run();
    EXPECT_EQ(app.Status, EM_INVALIDWINDOW);
    ASSERT_EQ(script.messageBoxes.size(), 1u);
    EXPECT_NE(script.messageBoxes[0].text.find("-5"), std::string::npos);
}

} // namespace

TEST_F(MdiTest, ControlF6GoesToTheNextDocumentControlF4ClosesIt) {
    Document* one = frame.Open("one");
    Document* two = frame.Open("two");
    Document* three = frame.Open("three");
    ASSERT_EQ(GetActiveMdiChild(frame.HWindow), three->HWindow);
    // The next in the order they were opened, round to the first.
    DeliverKeyDown(three->HWindow, VK_F6, KEY_CONTROL);
    EXPECT_EQ(GetActiveMdiChild(frame.HWindow), one->HWindow);
    DeliverKeyDown(one->HWindow, VK_F6, KEY_CONTROL);
    EXPECT_EQ(GetActiveMdiChild(frame.HWindow), two->HWindow);
    // The handle is kept because closing destroys the window, and two must not be used afterwards.
    const HWND closing = two->HWindow;
    DeliverKeyDown(closing, VK_F4, KEY_CONTROL);
    EXPECT_FALSE(IsWindow(closing));
    EXPECT_EQ(frame.GetMdiChildren(), (std::vector<TWindow*>{one, three}));
    // The keys were delivered with Control held; clearing the modifiers keeps that from reaching
    // later tests.
    SetModifierState(0);
}
