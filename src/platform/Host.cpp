/*
 * Turns user input reported by a host into window messages, and keeps the choice of host. Key
 * input follows one path: the key state is recorded, a target window is picked, dialogs,
 * accelerators and MDI keys get the first chance at a key going down, and what is left is sent to
 * the target. The state must be written before the send, because TranslateAccelerator and
 * GetKeyState read it while the message is handled. Posted work is pumped only after the direct
 * sends are done.
 */
#include "platform/Host.h"

#include "platform/Application.h"
#include "platform/Dialog.h"
#include "platform/Keyboard.h"
#include "platform/MdiFrame.h"
#include "platform/Menu.h"
#include "platform/ScrollBar.h"
#include "platform/detail/PlatformState.h"
#include "platform/detail/WindowRecord.h"

#include <vector>

namespace {

HeadlessHost& Headless() {
    return platform_detail::State().host.headless;
}

// Returns the pointer by reference so that SetHost can assign through it. Null means no host is
// installed, and GetHost then falls back to the headless one.
Host*& Installed() {
    return platform_detail::State().host.installed;
}

// The result can still be 0 when no window has the focus.
HWND Target(HWND hwnd) {
    return hwnd != 0 ? hwnd : GetFocus();
}

// The running modal dialog that holds hwnd, if any.
TDialog* ModalDialogOf(HWND hwnd) {
    // Climbs from the control to its ancestors, so a key aimed at an edit field finds the dialog
    // around it.
    for (TWindow* w = GetObjectPtr(hwnd); w != nullptr; w = w->Parent) {
        // A dialog that reports its modal state as ended is passed over and the climb goes on, so
        // it gets no further Enter or Escape command from here.
        if (auto* d = dynamic_cast<TDialog*>(w);
            d != nullptr && d->IsModal() && !d->IsModalEnded()) {
            return d;
        }
    }
    return nullptr;
}

// A window that carries WB_MDICHILD itself counts as its own document; a control nested inside one
// leads up to it.
TWindow* MdiChildOf(HWND hwnd) {
    for (TWindow* w = GetObjectPtr(hwnd); w != nullptr; w = w->Parent) {
        if (w->IsFlagSet(WB_MDICHILD)) {
            return w;
        }
    }
    return nullptr;
}

// Keys the platform itself handles before the window: dialog Enter and
// Escape, the application's accelerators, and the MDI keys Ctrl+F4 / Ctrl+F6.
bool Translated(HWND target, UINT message, int vk) {
    // A modal dialog ends the search in either case: accelerators and MDI keys are not tried while
    // it holds the target, so a shortcut cannot act on the main window behind it.
    if (TDialog* dialog = ModalDialogOf(target)) {
        if (message == WM_KEYDOWN && (vk == VK_RETURN || vk == VK_ESCAPE)) {
            const int id = vk == VK_RETURN ? IDOK : IDCANCEL;
            // The command looks like a button click when the dialog has that button. Without one
            // it is still sent with lParam 0, so Escape reaches a dialog that has no Cancel
            // button.
            const HWND button = GetDlgItem(dialog->HWindow, id);
            SendMessage(dialog->HWindow, WM_COMMAND, static_cast<WPARAM>(id),
                        button != 0 ? MAKELONG(static_cast<WORD>(button), BN_CLICKED) : 0);
            return true;
        }
        return false;
    }
    TApplication* app = GetApplicationObject();
    if (app != nullptr && app->HAccTable != 0 && app->MainWindow != nullptr &&
        app->MainWindow->HWindow != 0) {
        // Serves only for the table lookup. The command goes to the main window, not to the
        // target.
        const MSG msg{target, message, static_cast<WPARAM>(vk), 0};
        if (TranslateAccelerator(app->MainWindow->HWindow, app->HAccTable, &msg) != 0) {
            return true;
        }
    }
    // The modifiers are compared for equality, so Ctrl+Shift+F6 is left to the window.
    // Accelerators were tried first, so a table entry for Ctrl+F4 wins over this.
    if (message == WM_KEYDOWN && GetModifierState() == KEY_CONTROL &&
        (vk == VK_F4 || vk == VK_F6)) {
        if (TWindow* child = MdiChildOf(target)) {
            if (vk == VK_F4) {
                SendMessage(child->HWindow, WM_CLOSE, 0, 0);
            } else {
                const std::vector<HWND> children = GetMdiChildWindows(GetParent(child->HWindow));
                for (std::size_t i = 0; i < children.size(); ++i) {
                    if (children[i] == child->HWindow) {
                        // Wraps from the last document to the first: with three children and i =
                        // 2, (2 + 1) % 3 gives 0.
                        ActivateMdiChildWindow(children[(i + 1) % children.size()]);
                        break;
                    }
                }
            }
            return true;
        }
    }
    return false;
}

bool KeyDown(HWND hwnd, int vk, int repeat) {
    const HWND target = Target(hwnd);
    // Recorded before Alt is read, so pressing VK_MENU itself already counts as Alt down and goes
    // out as WM_SYSKEYDOWN.
    SetKeyState(vk, true);
    const bool alt = (GetModifierState() & KEY_ALT) != 0;
    const UINT message = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    if (Translated(target, message, vk)) {
        return true;
    }
    SendMessage(target, message, static_cast<WPARAM>(vk), MAKELONG(static_cast<WORD>(repeat), 0));
    return false;
}

void KeyUp(HWND hwnd, int vk) {
    // Recorded before Alt is read, so releasing VK_MENU itself goes out as WM_KEYUP.
    SetKeyState(vk, false);
    const bool alt = (GetModifierState() & KEY_ALT) != 0;
    SendMessage(Target(hwnd), alt ? WM_SYSKEYUP : WM_KEYUP, static_cast<WPARAM>(vk),
                static_cast<LPARAM>(0xC0000001u));
}

void Char(HWND hwnd, int ch, int repeat) {
    const HWND target = Target(hwnd);
    // Table entries without FVIRTKEY match characters, so accelerators get a second chance here. A
    // modal dialog shuts them out, as it does for keys going down.
    if (!ModalDialogOf(target)) {
        TApplication* app = GetApplicationObject();
        if (app != nullptr && app->HAccTable != 0 && app->MainWindow != nullptr &&
            app->MainWindow->HWindow != 0) {
            const MSG msg{target, WM_CHAR, static_cast<WPARAM>(ch), 0};
            if (TranslateAccelerator(app->MainWindow->HWindow, app->HAccTable, &msg) != 0) {
                return;
            }
        }
    }
    SendMessage(target, WM_CHAR, static_cast<WPARAM>(ch), MAKELONG(static_cast<WORD>(repeat), 0));
}

// A window's origin in the coordinates of the top-level window.
POINT Origin(HWND hwnd) {
    // Adds up offsets until the top-level window, whose own position is left out. A control at (5,
    // 7) in a child at (10, 20) of the top-level window gives (15, 27).
    POINT p{0, 0};
    for (platform_detail::WindowRecord* r = platform_detail::FindWindowRecord(hwnd);
         r != nullptr && r->parent != 0; r = platform_detail::FindWindowRecord(r->parent)) {
        p.x += r->x;
        p.y += r->y;
    }
    return p;
}

} // namespace

SIZE Host::DefaultClientSize(HWND hwnd) {
    // A document window fills its MDI client; anything else gets a screen-like size.
    const HWND parent = GetParent(hwnd);
    if (TWindow* o = GetObjectPtr(hwnd); o != nullptr && o->IsFlagSet(WB_MDICHILD) && parent != 0) {
        RECT r;
        GetClientRect(parent, &r);
        if (!IsRectEmpty(r)) {
            return SIZE{r.right, r.bottom};
        }
    }
    if (parent != 0) {
        RECT r;
        GetClientRect(parent, &r);
        return SIZE{r.right, r.bottom};
    }
    // Reached only by a window without a parent.
    return SIZE{640, 480};
}

int Host::RunMessageLoop() {
    PumpMessages();
    // Read after pumping, since a handler run by the pump may be what requests the quit.
    return QuitExitCode();
}

Host& GetHost() {
    Host* h = Installed();
    return h != nullptr ? *h : Headless();
}

Host* SetHost(Host* host) {
    // The caller can pass the returned pointer back later to restore the former host; null means
    // the headless one was in use.
    Host* previous = Installed();
    Installed() = host;
    return previous;
}

bool DeliverKeyDown(HWND hwnd, int vk, UINT modifiers, int repeat) {
    // Replaces the whole modifier set: a modifier missing here is released even if an earlier
    // delivery pressed it.
    SetModifierState(modifiers);
    const bool translated = KeyDown(hwnd, vk, repeat);
    PumpMessages();
    return translated;
}

void DeliverKeyUp(HWND hwnd, int vk, UINT modifiers) {
    SetModifierState(modifiers);
    KeyUp(hwnd, vk);
    PumpMessages();
}

void DeliverChar(HWND hwnd, int ch, UINT modifiers, int repeat) {
    SetModifierState(modifiers);
    Char(hwnd, ch, repeat);
    PumpMessages();
}

void DeliverKeyPress(HWND hwnd, int vk, int ch, UINT modifiers, int repeat) {
    SetModifierState(modifiers);
    SetKeyState(vk, true);
    // Used for the key going down only. Char and KeyUp resolve hwnd again, so with hwnd 0 they
    // follow a focus change made by the first handler.
    const HWND target = Target(hwnd);
    const bool alt = (modifiers & KEY_ALT) != 0;
    const UINT message = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    if (!Translated(target, message, vk)) {
        SendMessage(target, message, static_cast<WPARAM>(vk),
                    MAKELONG(static_cast<WORD>(repeat), 0));
        if (ch != 0) {
            Char(hwnd, ch, repeat);
        }
    }
    KeyUp(hwnd, vk);
    // Cleared after the key up, whose handler still sees the modifiers, but before the pump, so
    // posted messages run with none held.
    SetModifierState(0);
    PumpMessages();
}

void DeliverMouse(HWND hwnd, UINT message, int x, int y, WPARAM keyFlags) {
    HWND target = hwnd;
    const HWND capture = GetCapture();
    if (capture != 0 && capture != hwnd) {
        const POINT from = Origin(hwnd);
        const POINT to = Origin(capture);
        // Converts through top-level coordinates: x = 3 in a window at 50 becomes 3 + 50 - 20 = 33
        // for a capture window at 20.
        x += from.x - to.x;
        y += from.y - to.y;
        target = capture;
    }
    platform_detail::WindowRecord* r = platform_detail::FindWindowRecord(target);
    if (r == nullptr) {
        return;
    }
    SetKeyState(VK_SHIFT, (keyFlags & MK_SHIFT) != 0);
    SetKeyState(VK_CONTROL, (keyFlags & MK_CONTROL) != 0);
    // The press itself counts as button down even if the host left MK_LBUTTON out of the flags.
    SetKeyState(VK_LBUTTON, (keyFlags & MK_LBUTTON) != 0 || message == WM_LBUTTONDOWN);
    // Without CS_DBLCLKS a double click is a second press.
    if ((r->cls.style & CS_DBLCLKS) == 0) {
        if (message == WM_LBUTTONDBLCLK) {
            message = WM_LBUTTONDOWN;
        } else if (message == WM_RBUTTONDBLCLK) {
            message = WM_RBUTTONDOWN;
        }
    }
    // Tested after the key state is updated, so the state stays current even when a disabled
    // window gets no message.
    if (!r->enabled) {
        return;
    }
    // Keeps the low 16 bits of each coordinate: x = -5, left of a capturing window, is packed as
    // 0xFFFB and reads back as -5 when taken as a signed word.
    SendMessage(target, message, keyFlags,
                MAKELONG(static_cast<WORD>(static_cast<std::int16_t>(x)),
                         static_cast<WORD>(static_cast<std::int16_t>(y))));
    // Marks the button up once the handler has run, even if keyFlags still contained MK_LBUTTON.
    if (message == WM_LBUTTONUP) {
        SetKeyState(VK_LBUTTON, false);
    }
    PumpMessages();
}

void DeliverScroll(HWND hwnd, int bar, WPARAM code, int pos) {
    const UINT message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    // Only thumb actions carry a position; line and page steps give 0.
    const LPARAM lp =
        code == SB_THUMBPOSITION || code == SB_THUMBTRACK ? MAKELONG(static_cast<WORD>(pos), 0) : 0;
    SendMessage(hwnd, message, code, lp);
    // The first message may have destroyed the window.
    if (IsWindow(hwnd)) {
        SendMessage(hwnd, message, SB_ENDSCROLL, 0);
    }
    PumpMessages();
}

void DeliverMenuCommand(HWND hwnd, UINT command) {
    const HMENU menu = GetMenu(hwnd);
    if (menu != 0) {
        const UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
        // -1 means the menu does not hold the command. It has all bits set and would pass for
        // greyed, so it is ruled out first and the command is still sent.
        if (state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) != 0) {
            return; // a greyed item chooses nothing
        }
    }
    SendMessage(hwnd, WM_COMMAND, static_cast<WPARAM>(command), 0);
    PumpMessages();
}

void DeliverInitMenu(HWND hwnd, HMENU menu) {
    SendMessage(hwnd, WM_INITMENU, static_cast<WPARAM>(menu), 0);
    PumpMessages();
}

void DeliverClose(HWND hwnd) {
    SendMessage(hwnd, WM_CLOSE, 0, 0);
    PumpMessages();
}

void ResizeClient(HWND hwnd, int width, int height) {
    platform_detail::WindowRecord* r = platform_detail::FindWindowRecord(hwnd);
    if (r == nullptr) {
        return;
    }
    PlaceWindow(hwnd, r->x, r->y, width, height);
}

void PlaceWindow(HWND hwnd, int x, int y, int width, int height) {
    platform_detail::WindowRecord* r = platform_detail::FindWindowRecord(hwnd);
    if (r == nullptr) {
        return;
    }
    // Must be worked out before ResizeClientArea changes the surface; afterwards the old size is
    // gone. A pure move sends no WM_SIZE.
    const bool sized = r->surface.Width() != width || r->surface.Height() != height;
    r->x = x;
    r->y = y;
    platform_detail::ResizeClientArea(*r, width, height);
    if (TWindow* o = r->object) {
        o->Attr.X = x;
        o->Attr.Y = y;
        // Read back from the surface rather than from the arguments, so Attr and WM_SIZE report
        // the size the surface really has.
        o->Attr.W = r->surface.Width();
        o->Attr.H = r->surface.Height();
    }
    if (sized) {
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
                    MAKELONG(static_cast<WORD>(r->surface.Width()),
                             static_cast<WORD>(r->surface.Height())));
    }
    PumpMessages();
}

void ActivateMdiChild(HWND child) {
    ActivateMdiChildWindow(child);
    PumpMessages();
}
