// The document status box: its template and the eleven lines it draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "editor/EditorCommands.h"
#include "editor/THelpDlg.h"

namespace {

using StatusBoxTest = EditorTest;

// Everything here is copied out while the box is open, so the tests can examine it after the
// dialog has gone.
struct Shown {
    std::vector<std::string> lines;
    std::string caption;
    std::string className;
    RECT ok{};
    bool inkAtFirstLine = false;
    bool inkBelowLastLine = false;
};

// Opens the box with F1's command and reads what it drew.
Shown OpenStatusBox(ScriptedModalService& modal, THangulEditor& e) {
    Shown shown;
    // The action is queued before the command is sent and runs while the box is up. It fills shown
    // by reference, so it has to run before this function returns.
    modal.QueueDialogAction([&](TDialog& d) {
        // The box is painted here and now; otherwise the surface might not hold the text yet when
        // its pixels are read.
        InvalidateRect(d.HWindow, nullptr, TRUE);
        UpdateWindow(d.HWindow);
        // The cast is valid only because CM_STATUSBOX opens a THelpDlg; another dialog must not
        // take this queued action.
        auto& box = static_cast<THelpDlg&>(d);
        for (const auto& line : box.lines) {
            shown.lines.emplace_back(reinterpret_cast<const char*>(line->data()));
        }
        shown.caption = d.Title;
        shown.className = d.GetClassName();
        GetWindowRect(GetDlgItem(d.HWindow, IDOK), &shown.ok);
        const Surface* s = GetWindowSurface(d.HWindow);
        // Text starts at x 20, y 25, with 20 pixels to a line. The eleventh line ends before y
        // 245, so row 247 is scanned across the full width to show that no twelfth line was drawn.
        shown.inkAtFirstLine = s->At(20 + 2, 25 + 2) == kBlackPixel;
        shown.inkBelowLastLine = false;
        for (int x = 0; x < s->Width(); ++x) {
            shown.inkBelowLastLine |= s->At(x, 25 + 20 * 11 + 2) == kBlackPixel;
        }
        // Returning IDOK ends the dialog, so the SendMessage below can return.
        return IDOK;
    });
    SendMessage(e.HWindow, WM_COMMAND, CM_STATUSBOX, 0);
    return shown;
}

// The two code lines must differ: the load code 3 comes from the converter, while the save code
// starts at 1. Lines are shown counted from 1 and columns from 0, so the cursor at 0, 0 reads as 1
// and 0.
TEST_F(StatusBoxTest, NewDocument) {
    frame.converter.readCode = 3;
    THangulEditor* e = frame.Open(nullptr, "#3");
    const Shown s = OpenStatusBox(modal, *e);
    ASSERT_EQ(modal.dialogs.size(), 1u);
    EXPECT_EQ(modal.dialogs[0].resourceName, "HelpBox");
    EXPECT_EQ(modal.dialogs[0].parent, e->HWindow);
    EXPECT_EQ(s.className, "THelpDlg");
    EXPECT_EQ(s.caption, "MDI Hangul Editor");
    EXPECT_EQ(s.ok, (RECT{108, 262, 172, 290}));
    const std::vector<std::string> expected = {
        J("서류 번호        : #3"),
        J("총 줄 수         :    1 Lines"),
        J("현재위치     세로:    1 번째 줄"),
        J("             가로:    0 번째 칸"),
        J("한글 코드"),
        J("     현재의  File: 금성 조합형"),
        J("     저장 할 File: 상용 조합형"),
        J("한:영 모드"),
        J("    (Shift+Space): 한글"),
        J("한글 자판    (F8): 2벌식"),
        J("삽입:수정   (Ins): 삽입"),
    };
    EXPECT_EQ(s.lines, expected);
    EXPECT_TRUE(s.inkAtFirstLine);
    EXPECT_FALSE(s.inkBelowLastLine);
}

// Shift+Space, F8 and Insert each flip one mode away from what a new document shows.
TEST_F(StatusBoxTest, ModesAndPositionFollowTheDocument) {
    THangulEditor* e = frame.Open(nullptr, "#1");
    SetLines(*e, {"1", "2", "3", "4", "line five here"});
    SetFocus(e->HWindow);
    DeliverChar(e->HWindow, ' ', KEY_SHIFT, 1);
    DeliverKeyDown(e->HWindow, VK_F8, 0);
    DeliverKeyDown(e->HWindow, VK_INSERT, 0);
    DeliverMouse(e->HWindow, WM_LBUTTONDOWN, 8 * 12 + 1, 20 * 4 + 1, MK_LBUTTON);
    const Shown s = OpenStatusBox(modal, *e);
    ASSERT_EQ(s.lines.size(), 11u);
    EXPECT_EQ(s.lines[1], J("총 줄 수         :    5 Lines"));
    EXPECT_EQ(s.lines[2], J("현재위치     세로:    5 번째 줄"));
    EXPECT_EQ(s.lines[3], J("             가로:   12 번째 칸"));
    EXPECT_EQ(s.lines[8], J("    (Shift+Space): 영문"));
    EXPECT_EQ(s.lines[9], J("한글 자판    (F8): 3벌식"));
    EXPECT_EQ(s.lines[10], J("삽입:수정   (Ins): 수정"));
}

// Codes 0 and 8 lie outside the seven named ones and show a blank instead of a name. Both fields
// get the same code in each round, and the box is opened anew to pick it up.
TEST_F(StatusBoxTest, CodeNamesOfEveryCode) {
    const char* names[] = {" ",           "상용 조합형",  "삼성 조합형",
                           "금성 조합형", "도깨비 II형",  "KSJ 조합형",
                           "KS 완성형",   "7Bits 완성형", " "};
    THangulEditor* e = frame.Open();
    for (int code = 0; code <= 8; ++code) {
        SCOPED_TRACE(code);
        e->loadCode = static_cast<int16>(code);
        e->saveCode = static_cast<int16>(code);
        const Shown s = OpenStatusBox(modal, *e);
        ASSERT_EQ(s.lines.size(), 11u);
        EXPECT_EQ(s.lines[5], J("     현재의  File: ") + J(names[code]));
        EXPECT_EQ(s.lines[6], J("     저장 할 File: ") + J(names[code]));
    }
}

} // namespace
