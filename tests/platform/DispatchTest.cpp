// Message maps, synchronous SendMessage and command routing.
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how messages reach window handlers: direct and posted sends, command routing, child
// notifications, accelerators, keys, clicks and focus, and then what creating, moving and
// destroying windows does. LoggingWindow writes to one shared static log, which the DispatchTest
// fixture clears before each test, while the other recording windows fill vectors of their own.
// The tests call Create on a window before they send to its HWindow. Handlers answer through the
// Result field of the message, which SendMessage returns.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

class LoggingWindow : public TWindow {
public:
    LoggingWindow(TWindow* parent, const char* name, std::vector<UINT> commands)
        : TWindow(parent, name), name_(name) {
        for (UINT c : commands) {
            // All numbers share one handler, which tells them apart by msg.WParam, where the
            // command number arrives.
            MapCommand(c, &LoggingWindow::OnCommand);
        }
        MapMessage(WM_USER + 1, &LoggingWindow::OnUser);
    }

    void OnCommand(TMessage& msg) {
        Log().push_back(name_ + ":" + std::to_string(msg.WParam));
        // The fixed 7 lets a test tell a handled command from a dropped one, for which SendMessage
        // returns 0.
        msg.Result = 7;
    }
    void OnUser(TMessage& msg) {
        // The handler runs before SendMessage returns and its Result comes back.
        Log().push_back(name_ + ":user");
        msg.Result = static_cast<LRESULT>(msg.WParam) * 2;
    }
    void DefWndProc(TMessage& msg) override {
        // Only this one message is logged, so other unmapped messages leave no entry that would
        // upset the counts; the base class still gets every message.
        if (msg.Message == WM_USER + 2) {
            Log().push_back(name_ + ":default");
        }
        TWindow::DefWndProc(msg);
    }

private:
    std::string name_;
};

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override { Log().clear(); }
    // The focus is shared between windows and steers commands, so it must not carry over into the
    // next test.
    void TearDown() override { SetFocus(0); }
};

TEST_F(DispatchTest, SendMessageRunsTheMappedResponseBeforeReturning) {
    LoggingWindow w(nullptr, "top", {});
    ASSERT_TRUE(w.Create());
    // The handler doubles WParam, so 21 comes back as 42.
    EXPECT_EQ(SendMessage(w.HWindow, WM_USER + 1, 21, 0), 42);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0], "top:user");
    // Unmapped messages get the default handling.
    SendMessage(w.HWindow, WM_USER + 2, 0, 0);
    EXPECT_EQ(Log().back(), "top:default");
    // No window, no handler, result 0.
    EXPECT_EQ(SendMessage(0, WM_USER + 1, 1, 0), 0);
}

TEST_F(DispatchTest, CommandGoesToTheFocusedWindowThenUpItsParents) {
    LoggingWindow frame(nullptr, "frame", {100, 200, 300});
    ASSERT_TRUE(frame.Create());
    // The parent owns a window built by MakeWindow, so the test keeps a plain pointer and deletes
    // nothing.
    auto* editor = MakeWindow<LoggingWindow>(&frame, "editor", std::vector<UINT>{100});
    auto* inner = MakeWindow<LoggingWindow>(editor, "inner", std::vector<UINT>{});
    ASSERT_TRUE(editor->Create());
    ASSERT_TRUE(inner->Create());
    SetFocus(inner->HWindow);

    struct Case {
        UINT command;
        const char* handledBy;
    };
    // The first map holding the number wins; the frame only gets what the
    // windows below it do not hold.
    constexpr Case cases[] = {{100, "editor:100"}, {200, "frame:200"}, {300, "frame:300"}};
    for (const Case& c : cases) {
        Log().clear();
        // The command is sent to the frame, but the search starts at the focused inner window. For
        // 100, inner has no entry and editor has one, so the frame's own entry for 100 is not
        // reached. For 200, inner and editor both miss and the frame answers.
        EXPECT_EQ(SendMessage(frame.HWindow, WM_COMMAND, static_cast<WPARAM>(c.command), 0), 7);
        ASSERT_EQ(Log().size(), 1u) << c.command;
        EXPECT_EQ(Log()[0], c.handledBy);
    }
    // A number nobody holds is dropped.
    Log().clear();
    EXPECT_EQ(SendMessage(frame.HWindow, WM_COMMAND, 999, 0), 0);
    EXPECT_TRUE(Log().empty());
}

TEST_F(DispatchTest, CommandWithoutFocusInsideStartsAtTheReceiver) {
    LoggingWindow frame(nullptr, "frame", {100});
    LoggingWindow other(nullptr, "other", {100});
    ASSERT_TRUE(frame.Create());
    ASSERT_TRUE(other.Create());
    auto* child = MakeWindow<LoggingWindow>(&frame, "child", std::vector<UINT>{100});
    ASSERT_TRUE(child->Create());
    SetFocus(other.HWindow); // focus outside the frame's family
    // Three windows map 100. The focused one is not below frame, so the search starts at frame
    // itself, and since it only climbs towards parents, child is not asked.
    SendMessage(frame.HWindow, WM_COMMAND, 100, 0);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0], "frame:100");
}

TEST_F(DispatchTest, AcceleratorCommandsCarryOneInTheHighWord) {
    class Recorder : public TWindow {
    public:
        Recorder() : TWindow(nullptr, "r") { MapCommand(5, &Recorder::On); }
        void On(TMessage& m) { lparams.push_back(m.LParam); }
        std::vector<LPARAM> lparams;
    } w;
    ASSERT_TRUE(w.Create());
    // Both rows name VK_F5 and differ in their flags. Shift alone matches the first row and sends
    // command 5; Shift with Control matches neither row, as the second asks for no modifier at
    // all.
    constexpr ACCEL table[] = {{FVIRTKEY | FSHIFT, VK_F5, 5}, {FVIRTKEY, VK_F5, 6}};
    const HACCEL acc = CreateAcceleratorTable(table);
    SetModifierState(KEY_SHIFT);
    const MSG shifted{w.HWindow, WM_KEYDOWN, VK_F5, 0};
    EXPECT_EQ(TranslateAccelerator(w.HWindow, acc, &shifted), 1);
    SetModifierState(KEY_SHIFT | KEY_CONTROL);
    EXPECT_EQ(TranslateAccelerator(w.HWindow, acc, &shifted), 0); // modifiers must match exactly
    // The modifier state is not tied to a window, so it is put back for the tests that follow.
    SetModifierState(0);
    // A single entry shows that the unmatched second call sent no command.
    ASSERT_EQ(w.lparams.size(), 1u);
    EXPECT_EQ(HIWORD(w.lparams[0]), 1);
    DestroyAcceleratorTable(acc);
}

class Notified : public TWindow {
public:
    Notified() : TWindow(nullptr, "parent") {
        MapChild(10, &Notified::OnTen);
        MapCommand(11, &Notified::OnElevenCommand);
    }
    // LPHi reads the high word of LParam, which holds the notification code; the low word holds
    // the child's handle, as the MAKELONG calls in the next test build it.
    void OnTen(TMessage& m) { seen.push_back("child10:" + std::to_string(m.LPHi())); }
    void OnElevenCommand(TMessage&) { seen.push_back("command11"); }
    void DefChildProc(TMessage& m) override {
        seen.push_back("defchild:" + std::to_string(m.WParam));
        // The base call must stay: it passes a notification without a child entry on to the
        // command map. For 11 that gives defchild:11 first and command11 after it.
        TWindow::DefChildProc(m);
    }
    std::vector<std::string> seen;
};

TEST_F(DispatchTest, ChildNotificationsUseTheChildMapThenDefChildProc) {
    Notified w;
    ASSERT_TRUE(w.Create());
    auto* button = MakeWindow<TControl>(&w, 10, "BUTTON", "OK", 0, 0, 20, 10);
    ASSERT_TRUE(button->Create());
    // The handle shares LParam with the notification code, so it has to travel in 16 bits.
    const WORD hb = static_cast<WORD>(button->HWindow);
    // 10 has a child entry, so DefChildProc is not called for it, and the code BN_DOUBLECLICKED
    // shows up as the 5 in child10:5.
    SendMessage(w.HWindow, WM_COMMAND, 10, MAKELONG(hb, BN_DOUBLECLICKED));
    SendMessage(w.HWindow, WM_COMMAND, 11, MAKELONG(hb, 0));
    // 12 is in neither map, so its trace ends with DefChildProc.
    SendMessage(w.HWindow, WM_COMMAND, 12, MAKELONG(hb, 0));
    const std::vector<std::string> expected = {"child10:5", "defchild:11", "command11",
                                               "defchild:12"};
    EXPECT_EQ(w.seen, expected);
}

TEST_F(DispatchTest, ClickOnAGenericButtonNotifiesItsParent) {
    Notified w;
    ASSERT_TRUE(w.Create());
    auto* button = MakeWindow<TControl>(&w, 10, "BUTTON", "OK", 0, 0, 20, 10);
    ASSERT_TRUE(button->Create());
    // The button is 20 wide and 10 high, so a point at x 30 lies outside it and 3, 3 lies inside.
    // The single notification carries code 0, BN_CLICKED.
    DeliverMouse(button->HWindow, WM_LBUTTONDOWN, 3, 3, MK_LBUTTON);
    DeliverMouse(button->HWindow, WM_LBUTTONUP, 30, 3, 0); // released outside: nothing
    DeliverMouse(button->HWindow, WM_LBUTTONUP, 3, 3, 0);
    ASSERT_EQ(w.seen.size(), 1u);
    EXPECT_EQ(w.seen[0], "child10:0");
}

TEST_F(DispatchTest, DerivedEntriesReplaceBaseEntriesAndTablesMap) {
    class Base : public TWindow {
    public:
        Base() : TWindow(nullptr, "b") { MapCommand(1, &Base::One); }
        void One(TMessage& m) { m.Result = 1; }
    };
    class Derived : public Base {
    public:
        Derived() {
            static constexpr Response<Derived> kTable[] = {
                CommandResponse(1, &Derived::Replaced),
                MessageResponse(WM_USER, &Derived::User),
            };
            // The Base constructor has already run and mapped command 1, so this table meets an
            // existing entry. The later mapping wins, which is why command 1 gives 2 and not 1.
            MapResponses(kTable);
        }
        void Replaced(TMessage& m) { m.Result = 2; }
        void User(TMessage& m) { m.Result = 3; }
    } w;
    ASSERT_TRUE(w.Create());
    EXPECT_EQ(SendMessage(w.HWindow, WM_COMMAND, 1, 0), 2);
    EXPECT_EQ(SendMessage(w.HWindow, WM_USER, 0, 0), 3);
}

TEST_F(DispatchTest, FocusChangeSendsKillThenSetAndGetKeyStateSeesTheEvent) {
    class KeyWindow : public TWindow {
    public:
        KeyWindow(const char* n) : TWindow(nullptr, n) {
            MapMessage(WM_SETFOCUS, &KeyWindow::Set);
            MapMessage(WM_KILLFOCUS, &KeyWindow::Kill);
            MapMessage(WM_KEYDOWN, &KeyWindow::Key);
            MapMessage(WM_CHAR, &KeyWindow::Char);
            MapMessage(WM_KEYUP, &KeyWindow::Up);
        }
        void Set(TMessage&) { seen.push_back("set"); }
        void Kill(TMessage&) { seen.push_back("kill"); }
        void Key(TMessage& m) {
            // GetKeyState is negative while a key is down, so the middle number is 1 with Shift
            // held and 0 without. The last number is the repeat count from the low word of LParam.
            seen.push_back("down:" + std::to_string(m.WParam) + ":" +
                           std::to_string(GetKeyState(VK_SHIFT) < 0) + ":" +
                           std::to_string(m.LPLo()));
        }
        void Char(TMessage& m) {
            seen.push_back("char:" + std::to_string(m.WParam) + ":" + std::to_string(m.LPLo()));
        }
        void Up(TMessage& m) { seen.push_back("up:" + std::to_string(m.WParam)); }
        std::vector<std::string> seen;
    };
    KeyWindow a("a"), b("b");
    ASSERT_TRUE(a.Create());
    ASSERT_TRUE(b.Create());
    SetFocus(a.HWindow);
    EXPECT_EQ(SetFocus(b.HWindow), a.HWindow);
    EXPECT_EQ(a.seen, (std::vector<std::string>{"set", "kill"}));
    // SetFocus has already given b a "set" entry; dropping it leaves just the key messages to
    // compare.
    b.seen.clear();
    // With handle 0 the press goes to the window that has the focus, here b. One call makes three
    // messages: down for key 65 with Shift seen as held and repeat count 3, the character with the
    // same count, then up.
    DeliverKeyPress(0, 'A', 'A', KEY_SHIFT, 3);
    EXPECT_EQ(b.seen, (std::vector<std::string>{"down:65:1:3", "char:65:3", "up:65"}));
    EXPECT_GE(GetKeyState(VK_SHIFT), 0); // released after the press
    EXPECT_GE(GetKeyState('A'), 0);
}

TEST_F(DispatchTest, WindowShutDownInsideItsOwnResponseIsDeletedAfterwards) {
    class SelfClosing : public TWindow {
    public:
        SelfClosing(TWindow* p, int* deleted) : TWindow(p, "c"), deleted_(deleted) {
            MapCommand(1, &SelfClosing::Close);
        }
        ~SelfClosing() override { ++*deleted_; }
        void Close(TMessage& m) {
            // The handler runs as a member of the object being closed, so deleting it at once
            // would destroy it under its own running code. The deletion waits until the response
            // has returned.
            ShutDownWindow();
            m.Result = 9; // the object is still alive here
        }
        int* deleted_;
    };
    // The counter lives in the test because the object that raises it is gone when it is read.
    int deleted = 0;
    TWindow parent(nullptr, "p");
    ASSERT_TRUE(parent.Create());
    auto* c = MakeWindow<SelfClosing>(&parent, &deleted);
    ASSERT_TRUE(c->Create());
    const HWND h = c->HWindow;
    SetFocus(h);
    // When SendMessage returns, the result has been carried back and the deferred deletion is
    // done, so c must not be used from here on; the saved h stands in for its handle.
    EXPECT_EQ(SendMessage(h, WM_COMMAND, 1, 0), 9);
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_TRUE(parent.ChildList.empty());
    EXPECT_EQ(GetFocus(), parent.HWindow); // the focus went to the parent
}

TEST_F(DispatchTest, PostedMessagesWaitForThePump) {
    LoggingWindow w(nullptr, "w", {});
    ASSERT_TRUE(w.Create());
    PostMessage(w.HWindow, WM_USER + 1, 1, 0);
    // Posting only queues the message, so the handler has not run yet.
    EXPECT_TRUE(Log().empty());
    PumpMessages();
    EXPECT_EQ(Log(), (std::vector<std::string>{"w:user"}));
}

} // namespace

namespace {

TEST(WindowLifeTest, DestroyTellsTheParentBeforeItsChildren) {
    // A local class cannot use automatic variables of the function around it, so the list is
    // static, and it is cleared because a repeated run in the same process would find the old
    // entries.
    static std::vector<std::string> order;
    order.clear();
    class Tracked : public TWindow {
    public:
        Tracked(TWindow* p, const char* n) : TWindow(p, n) {
            MapMessage(WM_DESTROY, &Tracked::OnDestroy);
        }
        void OnDestroy(TMessage&) { order.push_back(Title); }
    };
    Tracked top(nullptr, "top");
    auto* a = MakeWindow<Tracked>(&top, "a");
    MakeWindow<Tracked>(a, "a1");
    MakeWindow<Tracked>(&top, "b");
    ASSERT_TRUE(top.Create()); // children are created with it
    // top, a, a1 and b make four; the check leaves room for other windows.
    EXPECT_GE(AllWindows().size(), 4u);
    top.Destroy();
    // The order is depth first: a parent comes before its children, and the whole branch of a
    // comes before its sibling b.
    EXPECT_EQ(order, (std::vector<std::string>{"top", "a", "a1", "b"}));
    // Destroy resets the handle but keeps the object, so a can still be read.
    EXPECT_EQ(a->HWindow, 0u);
    EXPECT_EQ(top.ChildList.size(), 2u) << "the objects stay until their owner goes";
}

TEST(WindowLifeTest, DoubleClicksNeedTheClassStyle) {
    class Clicks : public TWindow {
    public:
        explicit Clicks(UINT cs) : TWindow(nullptr, "c"), cs_(cs) {
            MapMessage(WM_LBUTTONDOWN, &Clicks::Down);
            MapMessage(WM_LBUTTONDBLCLK, &Clicks::Double);
        }
        void GetWindowClass(WNDCLASS& wc) override {
            TWindow::GetWindowClass(wc);
            // The base fills in the class first; the OR then adds the style without dropping what
            // the base set.
            wc.style |= cs_;
        }
        void Down(TMessage& m) { seen.push_back("down" + std::to_string(m.LPLo())); }
        void Double(TMessage&) { seen.push_back("double"); }
        UINT cs_;
        std::vector<std::string> seen;
    };
    Clicks plain(0);
    Clicks dbl(CS_DBLCLKS);
    ASSERT_TRUE(plain.Create());
    ASSERT_TRUE(dbl.Create());
    // A window without CS_DBLCLKS gets the second click as an ordinary button press at the same
    // point, so down7 shows x 7 from the low word. The window with the style gets the double click
    // itself.
    DeliverMouse(plain.HWindow, WM_LBUTTONDBLCLK, 7, 2, MK_LBUTTON);
    DeliverMouse(dbl.HWindow, WM_LBUTTONDBLCLK, 7, 2, MK_LBUTTON);
    EXPECT_EQ(plain.seen, (std::vector<std::string>{"down7"}));
    EXPECT_EQ(dbl.seen, (std::vector<std::string>{"double"}));
}

TEST(WindowLifeTest, CaptionsAndPlacement) {
    TWindow w(nullptr, "#1");
    ASSERT_TRUE(w.Create());
    char text[8];
    EXPECT_EQ(GetWindowText(w.HWindow, text, sizeof text), 2);
    EXPECT_STREQ(text, "#1");
    SetWindowText(w.HWindow, "#1 - (Untitled)");
    // The 8 bytes hold seven characters and the terminating zero, and the return value leaves the
    // zero out.
    EXPECT_EQ(GetWindowText(w.HWindow, text, sizeof text), 7) << "cut to the buffer";
    EXPECT_STREQ(text, "#1 - (U");
    MoveWindow(w.HWindow, 0, 30, 300, 200, TRUE);
    RECT r;
    GetWindowRect(w.HWindow, &r);
    // A RECT holds edges, not sizes: right is 0 + 300 and bottom is 30 + 200.
    EXPECT_EQ(r, (RECT{0, 30, 300, 230}));
    GetClientRect(w.HWindow, &r);
    // The client area starts at 0, 0 and has the full window size, so no frame is taken off.
    EXPECT_EQ(r, (RECT{0, 0, 300, 200}));
    // Sizes are clamped at both ends: the width 1 << 30 is cut to kMaxClientSize and the height -5
    // is raised to 0.
    MoveWindow(w.HWindow, 0, 0, 1 << 30, -5, FALSE);
    GetClientRect(w.HWindow, &r);
    EXPECT_EQ(r, (RECT{0, 0, kMaxClientSize, 0}));
}

} // namespace
