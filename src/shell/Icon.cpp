/*
 * Draws a tool bar button and turns mouse clicks into commands. The handlers change only the
 * pressed state and invalidate the window; Paint then picks panel, picture and offset from that
 * state. Releasing the mouse sends the command to the parent window, whereas Actuate goes through
 * the same state changes without sending one.
 */
#include "shell/Icon.h"

#include <cstring>
#include <string>

#include "engine/EditBuffer.h"
#include "platform/Gdi.h"
#include "platform/Resources.h"
#include "shell/Panels.h"
#include "shell/ShellCommands.h"
#include "shell/StatusText.h"
#include "shell/ToolBar.h"

TIcon::TIcon(TWindow* toolBar, UINT cmd, int left, int w, const char* pressedName,
             const char* releasedName, ButtonKind kind)
    : TWindow(toolBar, nullptr), x(static_cast<int16>(left)), width(static_cast<int16>(w)),
      command(static_cast<WORD>(cmd)), buttonKind(kind) {
    Attr.Style = WS_CHILD | WS_VISIBLE;
    Attr.X = x;
    Attr.Y = y;
    Attr.W = width;
    Attr.H = height;
    Attr.Id = static_cast<int>(cmd);
    const std::string first = pressedName != nullptr ? pressedName : "";
    const std::string second = releasedName != nullptr ? releasedName : "";
    if (!first.empty()) {
        pressedBitmap = LoadBitmap(0, first.c_str());
    }
    // Equal names share one handle, and two empty names leave both at 0. The destructor compares
    // the handles so that a shared bitmap is deleted once.
    if (second == first) {
        releasedBitmap = pressedBitmap;
    } else if (!second.empty()) {
        releasedBitmap = LoadBitmap(0, second.c_str());
    }
    MapMessage(WM_LBUTTONDOWN, &TIcon::WMLButtonDown);
    MapMessage(WM_LBUTTONUP, &TIcon::WMLButtonUp);
}

TIcon::~TIcon() {
    if (releasedBitmap != 0 && releasedBitmap != pressedBitmap) {
        DeleteObject(releasedBitmap);
    }
    if (pressedBitmap != 0) {
        DeleteObject(pressedBitmap);
    }
}

const char* TIcon::GetClassName() {
    return "TIcon";
}

void TIcon::GetWindowClass(WNDCLASS& wc) {
    TWindow::GetWindowClass(wc);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
}

void TIcon::Paint(HDC dc, PAINTSTRUCT& ps) {
    (void)ps;
    RECT r;
    GetClientRect(HWindow, &r);
    // The offset moves the picture two pixels right and down while pressed. The far margin stays
    // 2: of 24 rows, 20 show when released and 18 when pressed.
    int d = 2;
    if (pressed != 0) {
        DrawSunkenPanel(dc, r.left, r.top, r.right, r.bottom);
        d = 4;
    } else {
        DrawRaisedPanel(dc, r.left, r.top, r.right, r.bottom);
    }
    if (const HBITMAP picture = pressed != 0 ? pressedBitmap : releasedBitmap; picture != 0) {
        const HDC memory = CreateCompatibleDC(dc);
        const HGDIOBJ previous = SelectObject(memory, picture);
        BitBlt(dc, d, d, r.right - d - 2, r.bottom - d - 2, memory, 0, 0, SRCCOPY);
        // The bitmap has to leave the memory DC before it can be deleted later, and the DC should
        // go with its own object back in place.
        SelectObject(memory, previous);
        DeleteDC(memory);
    }
    if (command == CM_STATUSBOX) {
        auto* bar = dynamic_cast<TToolBar*>(Parent);
        const TEditBuffer* buffer = bar != nullptr ? bar->frame.ActiveDocumentBuffer() : nullptr;
        if (buffer != nullptr) {
            const std::string text = FormatStatusText(*buffer);
            const int previousMode = SetBkMode(dc, TRANSPARENT);
            TextOut(dc, 10, 4, text.c_str(), static_cast<int>(text.size()));
            SetBkMode(dc, previousMode);
        }
    }
}

bool TIcon::Press() {
    switch (buttonKind) {
    case ToggleButton:
        // Relies on pressed being 0 or 1, which SetPressed keeps to.
        pressed = static_cast<int16>(1 - pressed);
        break;
    case RadioButton:
        if (pressed != 0) {
            return false;
        }
        if (Parent != nullptr) {
            // SendMessage returns only after the tool bar has released the mode buttons. Setting
            // pressed before it would let that release undo this press.
            SendMessage(Parent->HWindow, WM_RESETMODEBUTTONS, 0, 0);
        }
        pressed = 1;
        break;
    default:
        pressed = 1;
        break;
    }
    InvalidateRect(HWindow, nullptr, TRUE);
    return true;
}

void TIcon::Actuate() {
    Press();
    if (buttonKind == PushButton) {
        SetPressed(false);
    }
}

void TIcon::SetPressed(bool on) {
    pressed = on ? 1 : 0;
    InvalidateRect(HWindow, nullptr, TRUE);
}

void TIcon::WMLButtonDown(TMessage& msg) {
    (void)msg;
    Press();
}

void TIcon::WMLButtonUp(TMessage& msg) {
    (void)msg;
    if (buttonKind == PushButton) {
        // The button is let go before the command is sent, since SendMessage waits until the
        // command has been handled, which may include a whole dialog.
        SetPressed(false);
    }
    if (Parent != nullptr) {
        SendMessage(Parent->HWindow, WM_COMMAND, command, MAKELONG(static_cast<WORD>(HWindow), 0));
    }
}
