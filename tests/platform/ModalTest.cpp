// The scripted modal service, dialogs with transfer buffers, file dialogs.
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A control exchanging a 32-bit value, as a colour selector does.
class ValueControl : public TControl {
public:
    ValueControl(TWindow* parent, int id) : TControl(parent, id) {}
    // Copies in the requested direction and returns the size of 4 bytes either way; another
    // direction copies nothing. memcpy puts no alignment demand on the buffer.
    WORD Transfer(void* buffer, WORD direction) override {
        if (direction == TF_GETDATA) {
            std::memcpy(buffer, &value, 4);
        } else if (direction == TF_SETDATA) {
            std::memcpy(&value, buffer, 4);
        }
        return 4;
    }
    DWORD value = 0;
};

// Binds its single control to a DWORD of the caller. The pointer is kept rather than the value, so
// the variable must outlive every Execute.
class ValueDialog : public TDialog {
public:
    ValueDialog(TWindow* parent, DWORD* value) : TDialog(parent, "ValueDlg") {
        // 104 is also the id in the template, which is how the control gets its place and size.
        control = MakeWindow<ValueControl>(this, 104);
        control->EnableTransfer();
        TransferBuffer = value;
    }
    ValueControl* control;
};

class ModalTest : public ::testing::Test {
protected:
    void SetUp() override {
        DialogTemplate t;
        t.caption = "Values";
        t.style = WS_POPUP | WS_CAPTION;
        t.cx = 100;
        t.cy = 50;
        t.controls = {DialogControl{1, "BUTTON", "OK", 10, 30, 30, 14, 0},
                      DialogControl{2, "BUTTON", "", 0, 0, 0, 0, 0},
                      DialogControl{104, "ValueControl", "", 60, 10, 12, 8, 0}};
        RegisterDialogResource("ValueDlg", t);
        ASSERT_TRUE(owner.Create());
    }
    // Members are built in order and destroyed in reverse: script must exist before installed
    // refers to it, and owner goes first at the end.
    ScriptedModalService script;
    ScopedModalService installed{script};
    TWindow owner{nullptr, "owner"};
};

TEST_F(ModalTest, MessageBoxesAndBeepsAreRecordedAndAnsweredInTurn) {
    // One answer for three boxes: the first box uses it up, and the others fall back to their
    // first button.
    script.QueueMessageBoxAnswer(IDNO);
    EXPECT_EQ(MessageBox(owner.HWindow, "File changed", "Save?", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(MessageBox(owner.HWindow, "Again", "Save?", MB_YESNO | MB_ICONQUESTION), IDYES)
        << "without an answer the first button is chosen";
    EXPECT_EQ(MessageBox(0, "Out of Memory", nullptr, MB_SYSTEMMODAL | MB_ICONHAND), IDOK);
    MessageBeep(0);
    ASSERT_EQ(script.messageBoxes.size(), 3u);
    EXPECT_EQ(script.messageBoxes[0].owner, owner.HWindow);
    EXPECT_EQ(script.messageBoxes[0].text, "File changed");
    EXPECT_EQ(script.messageBoxes[1].style, MB_YESNO | MB_ICONQUESTION);
    // A null caption is recorded under the default title, and captionGiven tells it apart from a
    // caption passed as "Error".
    EXPECT_EQ(script.messageBoxes[2].caption, "Error");
    EXPECT_FALSE(script.messageBoxes[2].captionGiven);
    EXPECT_EQ(script.beeps, (std::vector<UINT>{0}));
}

TEST_F(ModalTest, OkReadsTheControlsBackCancelDoesNot) {
    DWORD value = 0x00FF00;
    {
        ValueDialog dlg(&owner, &value);
        // The action runs inside Execute, in place of the user, and the id it returns ends the
        // dialog.
        script.QueueDialogAction([](TDialog& d) {
            auto& self = static_cast<ValueDialog&>(d);
            EXPECT_EQ(self.control->value, 0x00FF00u) << "copied in at setup";
            self.control->value = 0xFF00FF;
            return IDCANCEL;
        });
        EXPECT_EQ(dlg.Execute(), IDCANCEL);
    }
    // The control was changed but the dialog was cancelled, so nothing was copied back.
    EXPECT_EQ(value, 0x00FF00u);
    {
        ValueDialog dlg(&owner, &value);
        script.QueueDialogAction([](TDialog& d) {
            static_cast<ValueDialog&>(d).control->value = 0xFF00FF;
            return IDOK; // press OK
        });
        EXPECT_EQ(dlg.Execute(), IDOK);
        EXPECT_FALSE(IsWindow(dlg.HWindow));
    }
    EXPECT_EQ(value, 0xFF00FFu);
    ASSERT_EQ(script.dialogs.size(), 2u);
    EXPECT_EQ(script.dialogs[1].resourceName, "ValueDlg");
    EXPECT_EQ(script.dialogs[1].parent, owner.HWindow);
    EXPECT_EQ(script.dialogs[1].result, IDOK);
}

TEST_F(ModalTest, EnterAndEscapeInADialogAreItsButtons) {
    DWORD value = 1;
    TWindow other(nullptr, "other");
    ASSERT_TRUE(other.Create());
    // Puts the focus on a window unrelated to the dialog, so the final check can tell that it was
    // restored.
    SetFocus(other.HWindow);
    ValueDialog dlg(&owner, &value);
    script.QueueDialogAction([](TDialog& d) {
        static_cast<ValueDialog&>(d).control->value = 5;
        // Escape ends the dialog as Cancel during the action, so the 5 just set does not reach
        // value.
        DeliverKeyPress(0, VK_ESCAPE, 0, 0);
        return IDOK; // not used: Escape already ended it
    });
    EXPECT_EQ(dlg.Execute(), IDCANCEL);
    EXPECT_EQ(value, 1u);
    // The same dialog object is run a second time. Return now presses OK, and the 6 is copied back
    // although the action returns IDCANCEL.
    script.QueueDialogAction([](TDialog& d) {
        static_cast<ValueDialog&>(d).control->value = 6;
        DeliverKeyPress(0, VK_RETURN, '\r', 0);
        return IDCANCEL;
    });
    EXPECT_EQ(dlg.Execute(), IDOK);
    EXPECT_EQ(value, 6u);
    EXPECT_EQ(GetFocus(), other.HWindow) << "the focus returns to where it was";
}

TEST_F(ModalTest, DialogControlsTakeTheirTemplatePlaces) {
    DWORD value = 0;
    ValueDialog dlg(&owner, &value);
    script.QueueDialogAction([](TDialog& d) {
        RECT r;
        GetWindowRect(GetDlgItem(d.HWindow, 104), &r);
        // The template's 60, 10, 12, 8 doubles to place (120, 20) and size 24 x 16, so the right
        // and bottom edges are 144 and 36.
        EXPECT_EQ(r, (RECT{120, 20, 144, 36})) << "dialog units are 2 pixels";
        EXPECT_NE(GetDlgItem(d.HWindow, 1), 0u);
        GetClientRect(d.HWindow, &r);
        EXPECT_EQ(r, (RECT{0, 0, 200, 100}));
        char title[16];
        GetWindowText(d.HWindow, title, sizeof title);
        EXPECT_STREQ(title, "Values");
        // A click on the template's OK button ends the run.
        const HWND ok = GetDlgItem(d.HWindow, IDOK);
        // A click takes both press and release on the button.
        DeliverMouse(ok, WM_LBUTTONDOWN, 1, 1, MK_LBUTTON);
        DeliverMouse(ok, WM_LBUTTONUP, 1, 1, 0);
        EXPECT_TRUE(d.IsModalEnded());
        return IDCANCEL;
    });
    EXPECT_EQ(dlg.Execute(), IDOK);
}

TEST_F(ModalTest, MissingTemplateFails) {
    TDialog dlg(&owner, "NoSuchDialog");
    // The run fails before the service is asked, so no dialog is recorded.
    EXPECT_EQ(dlg.Execute(), -1);
    EXPECT_TRUE(script.dialogs.empty());
}

TEST_F(ModalTest, FileDialogsFillABoundedBuffer) {
    char buffer[16] = "*.TXT";
    script.QueueFileDialogAnswer(IDOK, "/tmp/a.txt");
    // The buffer serves both ways: it holds the proposed pattern on entry and the chosen path
    // after OK.
    EXPECT_EQ(RunFileDialog(owner.HWindow, SD_FILEOPEN, buffer, sizeof buffer), IDOK);
    EXPECT_STREQ(buffer, "/tmp/a.txt");
    script.QueueFileDialogAnswer(IDCANCEL);
    EXPECT_EQ(RunFileDialog(owner.HWindow, SD_FILESAVE, buffer, sizeof buffer), IDCANCEL);
    EXPECT_STREQ(buffer, "/tmp/a.txt");
    // A path that does not fit is refused rather than cut.
    script.QueueFileDialogAnswer(IDOK, "/a/path/much/too/long/for/it.txt");
    // The 32 characters do not fit in 16 bytes, so the call reports IDCANCEL despite the queued
    // IDOK and leaves the earlier path in place.
    EXPECT_EQ(RunFileDialog(owner.HWindow, SD_FILESAVE, buffer, sizeof buffer), IDCANCEL);
    EXPECT_STREQ(buffer, "/tmp/a.txt");
    ASSERT_EQ(script.fileDialogs.size(), 3u);
    EXPECT_EQ(script.fileDialogs[0].proposed, "*.TXT");
    EXPECT_EQ(script.fileDialogs[1].mode, SD_FILESAVE);
}

} // namespace
