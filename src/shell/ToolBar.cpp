/*
 * Builds a row of picture buttons from a fixed table, routes their commands and keeps the
 * indicators in step with the active document. A command ends in one of three places: the active
 * document's window, its buffer, or the parent window. The constructor keeps pointers to the two
 * mode buttons, the status panel and the layout button; later methods use them without a null
 * test, so the table must keep an entry for each. The document is asked from the frame on each
 * call and not stored, while lastHangulMode remembers the mode last shown.
 */
#include "shell/ToolBar.h"

#include "engine/EditBuffer.h"
#include "engine/Layout.h"
#include "platform/Gdi.h"
#include "shell/Panels.h"
#include "shell/ShellCommands.h"

namespace {

// The status panel is 150 pixels wide, not 125, and the two buttons after it
// sit 25 pixels further right: its 17 characters of 8 pixels from x = 10
// would otherwise lose the unsaved-changes flag at their end.
struct ButtonEntry {
    UINT command;
    int x;
    int width;
    const char* pressedName;
    const char* releasedName;
    ButtonKind kind;
};

// clang-format off
constexpr ButtonEntry Buttons[] = {
    {CM_NEWWINDOW,    10,  25, "",           "NEWFILE",    PushButton},
    {CM_OPENFILE,     40,  25, "OPENFILE",   "OPENFILE",   PushButton},
    {CM_SAVEFILE,     70,  25, "FILESAVE",   "FILESAVE",   PushButton},
    {CM_SAVEFILEAS,   96,  25, "FILESAVEAS", "FILESAVEAS", PushButton},
    {CM_SRCCODE,      140, 25, "SRCCODEBMP", "SRCCODEBMP", PushButton},
    {CM_DESTCODE,     170, 25, "DSTCODEBMP", "DSTCODEBMP", PushButton},
    {CM_HANGULMODE,   220, 25, "HAN2",       "HAN",        RadioButton},
    {CM_ENGLISHMODE,  250, 25, "ENG2",       "ENG",        RadioButton},
    {CM_STATUSBOX,    280, 150, "",          "",           PushButton},
    {CM_LAYOUTBUTTON, 435, 25, "HAN3BEOL",   "HAN2BEOL",   ToggleButton},
    {CM_ABOUT,        475, 25, "EYEABOUT",   "EYEABOUT",   PushButton},
};
// clang-format on

} // namespace

TToolBar::TToolBar(TWindow* parent, ToolBarFrame& owner) : TWindow(parent, nullptr), frame(owner) {
    SetFlags(WB_MDICHILD, false);
    Attr.Style = WS_CHILD | WS_VISIBLE;
    Attr.X = 0;
    Attr.Y = 0;
    // This is a starting width; WMSize later stretches the bar to the parent's client area.
    Attr.W = parent != nullptr ? parent->ClientWidth() : 0;
    Attr.H = ToolBarHeight;
    for (const ButtonEntry& b : Buttons) {
        TIcon* icon =
            MakeWindow<TIcon>(this, b.command, b.x, b.width, b.pressedName, b.releasedName, b.kind);
        switch (b.command) {
        case CM_HANGULMODE:
            hangulButton = icon;
            break;
        case CM_ENGLISHMODE:
            englishButton = icon;
            break;
        case CM_STATUSBOX:
            statusButton = icon;
            break;
        case CM_LAYOUTBUTTON:
            layoutButton = icon;
            break;
        default:
            break;
        }
    }
    // Matches the starting lastHangulMode of 1. FollowActiveDocument acts on the mode buttons only
    // when the mode differs from that field, so a first document in Hangul mode leaves this button
    // as set here.
    hangulButton->pressed = 1;
    MapMessage(WM_RESETMODEBUTTONS, &TToolBar::WMResetModeButtons);
    MapMessage(WM_SIZE, &TToolBar::WMSize);
}

const char* TToolBar::GetClassName() {
    return "ToolBar";
}

void TToolBar::GetWindowClass(WNDCLASS& wc) {
    TWindow::GetWindowClass(wc);
    // A system colour brush belongs to the system, so nothing here has to delete it.
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
}

void TToolBar::SetupWindow() {
    TWindow::SetupWindow();
}

void TToolBar::Paint(HDC dc, PAINTSTRUCT& ps) {
    (void)ps;
    RECT r;
    GetClientRect(HWindow, &r);
    DrawRaisedPanel(dc, r.left, r.top, r.right, r.bottom);
}

void TToolBar::DefChildProc(TMessage& msg) {
    const UINT command = msg.WParam;
    const HWND document = frame.ActiveDocumentWindow();
    TEditBuffer* buffer = frame.ActiveDocumentBuffer();
    const HWND owner = Parent != nullptr ? Parent->HWindow : 0;
    switch (command) {
    case CM_DESTCODE:
    case CM_STATUSBOX:
    case CM_SAVEFILE:
    case CM_SAVEFILEAS:
        // With no document open these commands are dropped and do not go to the frame.
        if (document != 0) {
            SendMessage(document, WM_COMMAND, static_cast<WPARAM>(command), 0);
        }
        break;
    case CM_LAYOUTBUTTON:
        if (buffer != nullptr) {
            ToggleLayout(*buffer);
        }
        break;
    case CM_HANGULMODE:
    case CM_ENGLISHMODE:
        if (buffer != nullptr) {
            // lastHangulMode is left alone here, so the next FollowActiveDocument still sees the
            // change and updates the mode buttons.
            buffer->hangulMode = command == CM_HANGULMODE ? 1 : 0;
        }
        break;
    default:
        // New, open, source code and about reach this case, which is why they work with no
        // document open.
        SendMessage(owner, WM_COMMAND, static_cast<WPARAM>(command), 0);
        break;
    }
}

void TToolBar::WMResetModeButtons(TMessage& msg) {
    (void)msg;
    hangulButton->SetPressed(false);
    englishButton->SetPressed(false);
}

void TToolBar::WMSize(TMessage& msg) {
    (void)msg;
    if (Parent == nullptr || HWindow == 0) {
        return;
    }
    RECT r;
    GetClientRect(Parent->HWindow, &r);
    // A client rectangle starts at 0, 0, so r.right is the width itself: a parent 640 pixels wide
    // gives a bar of 640 by 30.
    MoveWindow(HWindow, r.left, r.top, r.right, ToolBarHeight, TRUE);
}

void TToolBar::FollowActiveDocument() {
    const TEditBuffer* buffer = frame.ActiveDocumentBuffer();
    if (buffer == nullptr) {
        return;
    }
    const int16 m = buffer->hangulMode;
    if (m != lastHangulMode) {
        lastHangulMode = m;
        TIcon* b = m != 0 ? hangulButton : englishButton;
        b->SetPressed(false);
        b->Actuate();
    }
    // The button's pressed value is expected to be the opposite of layout2. Equal values, such as
    // 1 and 1, mean the two are out of step; 0 and 1 leave the button alone.
    if (buffer->layout2 == layoutButton->pressed) {
        layoutButton->Actuate();
    }
    // Repainted even when neither the mode nor the layout button changed, as the panel shows other
    // state of the document too.
    InvalidateRect(statusButton->HWindow, nullptr, TRUE);
}

void TToolBar::FollowLayoutChange(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(lParam) == 1 || HIWORD(lParam) == 1) {
        return;
    }
    if (wParam == 2) {
        layoutButton->SetPressed(true);
    } else if (wParam == 3) {
        layoutButton->SetPressed(false);
    }
    // For 2 and 3 the pressed state was just set, so Actuate starts from a known value; with
    // another wParam it starts from whatever the button showed.
    layoutButton->Actuate();
}
