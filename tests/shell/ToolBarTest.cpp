/*
 * Drives a TToolBar with mouse messages and direct calls, then checks which buttons are pressed,
 * what needs repainting and who received each command. One recording window is the bar's parent
 * and another plays the document; FakeFrame tells the bar which document is active. A click can
 * thus end in the parent's command list, in the document's list, or in a direct change to the
 * document's buffer. Tests of repainting first pump messages and validate the button, so only the
 * step under test can make it invalid.
 */
#include "shell/ToolBar.h"

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "platform/Gdi.h"
#include "platform/Host.h"
#include "platform/Resources.h"
#include "shell/ShellCommands.h"

namespace {

// Both fields start out null, which means that no document is open. OpenDocument sets them
// together, after the bar has been created.
class FakeFrame : public ToolBarFrame {
public:
    HWND ActiveDocumentWindow() const override { return document; }
    TEditBuffer* ActiveDocumentBuffer() const override { return buffer; }
    HWND document = 0;
    TEditBuffer* buffer = nullptr;
};

// Only OpenDocument connects the document window and buffer to the frame, so each test chooses
// when the bar begins to see them. TearDown does not delete bar, which is a plain pointer to a
// child of parent.
class ToolBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Pictures of 20 x 20: white for the released, black for the pressed mode button.
        const std::vector<Pixel> white(400, kWhitePixel);
        // The 400 pixels are 20 x 20. With one plain colour per picture, a single pixel tells
        // which of the two was drawn.
        const std::vector<Pixel> black(400, kBlackPixel);
        for (const char* name : {"NEWFILE", "OPENFILE", "FILESAVE", "FILESAVEAS", "SRCCODEBMP",
                                 "DSTCODEBMP", "HAN", "ENG", "HAN3BEOL", "HAN2BEOL", "EYEABOUT"}) {
            RegisterBitmapResource(name, 20, 20, white);
        }
        RegisterBitmapResource("HAN2", 20, 20, black);
        RegisterBitmapResource("ENG2", 20, 20, black);
        parent = std::make_unique<RecordingWindow>(640, 400);
        ASSERT_TRUE(parent->Create());
        bar = MakeWindow<TToolBar>(parent.get(), frame);
        ASSERT_TRUE(bar->Create());
        document = std::make_unique<RecordingWindow>(200, 100);
        ASSERT_TRUE(document->Create());
        buffer = std::make_unique<TEditBuffer>(fonts);
    }
    void TearDown() override {
        buffer.reset();
        document.reset();
        parent.reset();
        ClearResources();
    }
    void OpenDocument() {
        frame.document = document->HWindow;
        frame.buffer = buffer.get();
    }
    // Finds a button by its command number and skips children that are not a TIcon. It returns
    // null for an unknown number, and the tests use the result unchecked, so pass only commands
    // that the bar has.
    TIcon* Button(UINT command) {
        for (TWindow* child : bar->ChildList) {
            if (auto* icon = dynamic_cast<TIcon*>(child); icon && icon->command == command) {
                return icon;
            }
        }
        return nullptr;
    }
    static void Down(TIcon* b, int x = 5, int y = 5) {
        DeliverMouse(b->HWindow, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    }
    static void Up(TIcon* b) { DeliverMouse(b->HWindow, WM_LBUTTONUP, 5, 5, 0); }
    static void Click(TIcon* b) {
        Down(b);
        Up(b);
    }
    // Looks at one point near the corner, which stands for the whole button.
    static bool Invalid(TIcon* b) { return IsPointInUpdateRegion(b->HWindow, 1, 1); }
    static void Validate(TIcon* b) { ValidateRect(b->HWindow, nullptr); }

    TFontSet fonts;
    FakeFrame frame;
    std::unique_ptr<RecordingWindow> parent;
    std::unique_ptr<RecordingWindow> document;
    std::unique_ptr<TEditBuffer> buffer;
    TToolBar* bar = nullptr;
};

TEST_F(ToolBarTest, ElevenButtonsInTheirPlaces) {
    EXPECT_STREQ(bar->GetClassName(), "ToolBar");
    EXPECT_FALSE(bar->IsFlagSet(WB_MDICHILD));
    EXPECT_EQ(bar->ClientWidth(), 640);
    EXPECT_EQ(bar->ClientHeight(), 30);
    struct Expected {
        UINT command;
        int x, width;
        ButtonKind kind;
    };
    // The rows must stay in the order of the bar's children, since row i is compared with child i.
    const Expected expected[] = {
        {24331, 10, 25, PushButton},  {24332, 40, 25, PushButton}, {24333, 70, 25, PushButton},
        {24334, 96, 25, PushButton},  {501, 140, 25, PushButton},  {502, 170, 25, PushButton},
        {802, 220, 25, RadioButton},  {803, 250, 25, RadioButton}, {700, 280, 150, PushButton},
        {801, 435, 25, ToggleButton}, {205, 475, 25, PushButton},
    };
    // Must be an ASSERT: the loop below indexes eleven children.
    ASSERT_EQ(bar->ChildList.size(), 11u);
    for (std::size_t i = 0; i < 11; ++i) {
        auto* icon = dynamic_cast<TIcon*>(bar->ChildList[i]);
        ASSERT_NE(icon, nullptr);
        EXPECT_STREQ(icon->GetClassName(), "TIcon");
        EXPECT_EQ(icon->command, expected[i].command);
        EXPECT_EQ(icon->buttonKind, expected[i].kind);
        RECT r;
        GetWindowRect(icon->HWindow, &r);
        EXPECT_EQ(r.left, expected[i].x);
        EXPECT_EQ(r.top, 3);
        EXPECT_EQ(icon->ClientWidth(), expected[i].width);
        EXPECT_EQ(icon->ClientHeight(), 24);
    }
    EXPECT_EQ(bar->hangulButton, Button(802));
    EXPECT_EQ(bar->englishButton, Button(803));
    EXPECT_EQ(bar->statusButton, Button(700));
    EXPECT_EQ(bar->layoutButton, Button(801));
    // A new bar starts in Hangul mode, before any document has been followed.
    EXPECT_EQ(bar->hangulButton->pressed, 1);
    EXPECT_EQ(bar->englishButton->pressed, 0);
    // Pictures: none for the pressed new-file button and the status panel, one for both
    // states where the names are equal.
    EXPECT_EQ(Button(24331)->pressedBitmap, 0u);
    EXPECT_NE(Button(24331)->releasedBitmap, 0u);
    // One handle serves both states here, while the Hangul button below must have two different
    // ones.
    EXPECT_EQ(Button(24332)->pressedBitmap, Button(24332)->releasedBitmap);
    EXPECT_NE(bar->hangulButton->pressedBitmap, bar->hangulButton->releasedBitmap);
    EXPECT_EQ(bar->statusButton->pressedBitmap, 0u);
    EXPECT_EQ(bar->statusButton->releasedBitmap, 0u);
}

TEST_F(ToolBarTest, RadioButtons) {
    // Pending paints are delivered first and the rest is validated, so that invalid areas from the
    // bar's creation are not taken for an effect of the clicks.
    PumpMessages();
    Validate(bar->englishButton);
    Validate(bar->hangulButton);
    Down(bar->englishButton);
    // A radio button acts on the press: the pair has already changed over before the mouse button
    // is let go.
    EXPECT_EQ(bar->englishButton->pressed, 1);
    EXPECT_EQ(bar->hangulButton->pressed, 0);
    Up(bar->englishButton);
    EXPECT_EQ(bar->englishButton->pressed, 1); // a radio button stays down
    PumpMessages();
    Validate(bar->englishButton);
    Validate(bar->hangulButton);
    // Pressing it again changes nothing and repaints nothing.
    SendMessage(bar->englishButton->HWindow, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(bar->englishButton->pressed, 1);
    EXPECT_EQ(bar->hangulButton->pressed, 0);
    EXPECT_FALSE(Invalid(bar->englishButton));
    EXPECT_FALSE(Invalid(bar->hangulButton));
    // The Hangul button while released presses it and releases the English one.
    SendMessage(bar->hangulButton->HWindow, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(bar->hangulButton->pressed, 1);
    EXPECT_EQ(bar->englishButton->pressed, 0);
    EXPECT_TRUE(Invalid(bar->englishButton));
    EXPECT_TRUE(Invalid(bar->hangulButton));
}

TEST_F(ToolBarTest, PushButtonSendsItsCommandOnReleaseOverIt) {
    TIcon* open = Button(CM_OPENFILE);
    Down(open);
    EXPECT_EQ(open->pressed, 1);
    EXPECT_TRUE(parent->commands.empty());
    // Released outside: nothing is sent and it stays drawn pressed.
    DeliverMouse(parent->HWindow, WM_LBUTTONUP, 600, 300, 0);
    EXPECT_EQ(open->pressed, 1);
    EXPECT_TRUE(parent->commands.empty());
    // No second press is needed. The button is still pressed from the first Down, so a release
    // over it now sends the command, once.
    Up(open);
    EXPECT_EQ(open->pressed, 0);
    EXPECT_EQ(parent->commands, std::vector<UINT>{CM_OPENFILE});
    // Frame commands go to the frame with or without a document.
    OpenDocument();
    Click(Button(CM_NEWWINDOW));
    Click(Button(CM_SRCCODE));
    Click(Button(CM_ABOUT));
    // The list is never cleared, so the CM_OPENFILE from the first half comes first.
    EXPECT_EQ(parent->commands,
              (std::vector<UINT>{CM_OPENFILE, CM_NEWWINDOW, CM_SRCCODE, CM_ABOUT}));
}

TEST_F(ToolBarTest, DocumentCommandsNeedADocument) {
    // With no document these four commands are dropped; they do not fall back to the parent
    // window.
    for (const UINT c : {CM_DESTCODE, CM_STATUSBOX, CM_SAVEFILE, CM_SAVEFILEAS}) {
        Click(Button(c));
    }
    EXPECT_TRUE(parent->commands.empty());
    EXPECT_TRUE(document->commands.empty());
    OpenDocument();
    for (const UINT c : {CM_DESTCODE, CM_STATUSBOX, CM_SAVEFILE, CM_SAVEFILEAS}) {
        Click(Button(c));
    }
    EXPECT_TRUE(parent->commands.empty());
    // The same four clicks now arrive at the document window, in click order, and still not at the
    // parent.
    EXPECT_EQ(document->commands,
              (std::vector<UINT>{CM_DESTCODE, CM_STATUSBOX, CM_SAVEFILE, CM_SAVEFILEAS}));
}

TEST_F(ToolBarTest, ModeAndLayoutButtonsChangeTheDocumentDirectly) {
    // Without a document the layout button still flips its picture.
    Click(bar->layoutButton);
    EXPECT_EQ(bar->layoutButton->pressed, 1);
    Click(bar->layoutButton);
    EXPECT_EQ(bar->layoutButton->pressed, 0);
    OpenDocument();
    // layout2 is 1 for 2-beolsik, shown by a released button. The click therefore moves the two in
    // opposite directions: layout2 to 0, pressed to 1.
    buffer->layout2 = 1;
    Click(bar->layoutButton);
    EXPECT_EQ(buffer->layout2, 0);
    EXPECT_EQ(bar->layoutButton->pressed, 1);
    Click(bar->englishButton);
    EXPECT_EQ(buffer->hangulMode, 0);
    Click(bar->hangulButton);
    EXPECT_EQ(buffer->hangulMode, 1);
    // These three buttons write to the buffer themselves, so no command reaches the parent.
    EXPECT_TRUE(parent->commands.empty());
}

TEST_F(ToolBarTest, ResetAndActuate) {
    // The message releases both mode buttons, whereas a click on either leaves one of the pair
    // down.
    SendMessage(bar->HWindow, WM_RESETMODEBUTTONS, 0, 0);
    EXPECT_EQ(bar->hangulButton->pressed, 0);
    EXPECT_EQ(bar->englishButton->pressed, 0);
    // Actuate: the press rule, a push button released again, no command.
    bar->englishButton->Actuate();
    EXPECT_EQ(bar->englishButton->pressed, 1);
    TIcon* save = Button(CM_SAVEFILE);
    save->Actuate();
    // Actuate runs the press rule, but a push button does not stay down after it as the radio and
    // layout buttons do.
    EXPECT_EQ(save->pressed, 0);
    bar->layoutButton->Actuate();
    EXPECT_EQ(bar->layoutButton->pressed, 1);
    EXPECT_TRUE(parent->commands.empty());
}

TEST_F(ToolBarTest, IndicatorsFollowTheActiveDocument) {
    bar->FollowActiveDocument(); // no document: nothing
    EXPECT_EQ(bar->hangulButton->pressed, 1);
    OpenDocument();
    buffer->hangulMode = 0;
    buffer->layout2 = 0;
    bar->FollowActiveDocument();
    EXPECT_EQ(bar->lastHangulMode, 0);
    EXPECT_EQ(bar->englishButton->pressed, 1);
    EXPECT_EQ(bar->hangulButton->pressed, 0);
    EXPECT_EQ(bar->layoutButton->pressed, 1); // 3-beolsik
    buffer->layout2 = 1;
    bar->FollowActiveDocument();
    EXPECT_EQ(bar->layoutButton->pressed, 0);
    // A repeated call with an unchanged buffer must leave the button alone: it is set from
    // layout2, not flipped.
    bar->FollowActiveDocument();
    EXPECT_EQ(bar->layoutButton->pressed, 0);
    buffer->hangulMode = 1;
    bar->FollowActiveDocument();
    EXPECT_EQ(bar->hangulButton->pressed, 1);
    EXPECT_EQ(bar->englishButton->pressed, 0);
    PumpMessages();
    Validate(bar->statusButton);
    // Neither the mode nor the layout has changed since the last call, yet the status panel must
    // be repainted, as its text also shows the line, the column and the flags.
    bar->FollowActiveDocument();
    EXPECT_TRUE(Invalid(bar->statusButton));
}

TEST_F(ToolBarTest, LayoutChangeMessage) {
    // The first argument is the layout, 3 for pressed and 2 for released; the second is the
    // message's lParam.
    bar->FollowLayoutChange(3, 0);
    EXPECT_EQ(bar->layoutButton->pressed, 1);
    bar->FollowLayoutChange(2, 0);
    EXPECT_EQ(bar->layoutButton->pressed, 0);
    // An lParam half of 1 is ignored.
    bar->FollowLayoutChange(3, MAKELONG(1, 0));
    bar->FollowLayoutChange(3, MAKELONG(0, 1));
    // The button was released before both calls, so either one taking effect would have left it
    // pressed.
    EXPECT_EQ(bar->layoutButton->pressed, 0);
    // Any other value flips it.
    bar->FollowLayoutChange(7, 0);
    EXPECT_EQ(bar->layoutButton->pressed, 1);
}

TEST_F(ToolBarTest, StatusPanelShowsTheDocumentsText) {
    // Forces a full repaint and counts the black pixels where the text goes: 17 characters of 8
    // pixels give x from 10 to 145, and y runs from 4 to 19. That lies within the 150 x 24 panel,
    // away from its edges.
    const auto inked = [&] {
        PumpMessages();
        InvalidateRect(bar->statusButton->HWindow, nullptr, TRUE);
        UpdateWindow(bar->statusButton->HWindow);
        const Surface* s = GetWindowSurface(bar->statusButton->HWindow);
        int black = 0;
        for (int y = 4; y < 20; ++y) {
            for (int x = 10; x < 10 + 17 * 8; ++x) {
                black += s->At(x, y) == kBlackPixel ? 1 : 0;
            }
        }
        return black;
    };
    EXPECT_EQ(inked(), 0);
    OpenDocument();
    // A loose lower bound: it shows that text was drawn without depending on the exact glyph
    // shapes.
    EXPECT_GT(inked(), 20);
}

TEST_F(ToolBarTest, PressedPanelAndPicture) {
    TIcon* hangul = bar->hangulButton;
    PumpMessages();
    UpdateWindow(hangul->HWindow);
    const Surface* s = GetWindowSurface(hangul->HWindow);
    // Pressed: the black "HAN2" picture from (4, 4), 19 x 16 pixels.
    EXPECT_EQ(s->At(4, 4), kBlackPixel);
    // The last pixel of the picture: 4 + 19 - 1 = 22 across and 4 + 16 - 1 = 19 down. Column 23 is
    // the first one outside it.
    EXPECT_EQ(s->At(22, 19), kBlackPixel);
    EXPECT_NE(s->At(23, 12), kBlackPixel);
    // After the reset the repaint goes to the surface already held in s, so the checks below read
    // the new picture through the same pointer.
    SendMessage(bar->HWindow, WM_RESETMODEBUTTONS, 0, 0);
    UpdateWindow(hangul->HWindow);
    // Released: the white "HAN" picture from (2, 2).
    EXPECT_EQ(s->At(2, 2), kWhitePixel);
    EXPECT_EQ(s->At(10, 10), kWhitePixel);
}

TEST_F(ToolBarTest, SizeFollowsTheParent) {
    MoveWindow(parent->HWindow, 0, 0, 800, 500, TRUE);
    // Both parameters are zero, so the new width of 800 can only come from the parent window, not
    // from the message.
    SendMessage(bar->HWindow, WM_SIZE, 0, 0);
    EXPECT_EQ(bar->ClientWidth(), 800);
    EXPECT_EQ(bar->ClientHeight(), 30);
}

} // namespace
