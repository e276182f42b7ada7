#pragma once
// The host: what presents platform windows on a screen and feeds user input
// back. The platform tells the host about windows through the Host
// interface; the host tells the platform about input, sizes, focus and
// activation through the Deliver... calls below. A HeadlessHost, installed
// when no other is, does nothing but keep sizes, so everything above the
// platform runs without a display.
#include "platform/Types.h"

#include <optional>
#include <string>

class Host {
public:
    virtual ~Host() = default;

    // Windows.
    virtual void WindowCreated(HWND hwnd) { (void)hwnd; }
    virtual void WindowDestroyed(HWND hwnd) { (void)hwnd; }
    // Position or client size changed by the program (MoveWindow, layout).
    virtual void WindowMoved(HWND hwnd) { (void)hwnd; }
    virtual void WindowShown(HWND hwnd, bool visible) { (void)hwnd, (void)visible; }
    virtual void CaptionChanged(HWND hwnd) { (void)hwnd; }
    // The window's menu bar was set, or any menu changed (items, checks, greys).
    virtual void MenuChanged(HWND hwnd) { (void)hwnd; }
    virtual void ScrollBarChanged(HWND hwnd, int bar) { (void)hwnd, (void)bar; }
    // Caret made, moved, shown, hidden or destroyed (GetCaretState).
    virtual void CaretChanged() {}
    // Pixels of the window's surface changed within rect: present them.
    virtual void SurfaceDirty(HWND hwnd, const RECT& rect) { (void)hwnd, (void)rect; }
    virtual void FocusChanged(HWND hwnd) { (void)hwnd; }
    virtual void CursorChanged(HCURSOR cursor) { (void)cursor; }
    virtual void EnabledChanged(HWND hwnd, bool enabled) { (void)hwnd, (void)enabled; }

    // MDI requests for a client window: the host arranges the document
    // windows and reports their places back with PlaceWindow.
    virtual void MdiTile(HWND client) { (void)client; }
    virtual void MdiCascade(HWND client) { (void)client; }
    virtual void MdiArrangeIcons(HWND client) { (void)client; }
    // A document window became the active one (0: none).
    virtual void MdiActivated(HWND client, HWND child) { (void)client, (void)child; }

    // Default client size for a window created with CW_USEDEFAULT.
    virtual SIZE DefaultClientSize(HWND hwnd);

    // Clipboard: the program's clipboard content changed (GetClipboardText).
    virtual void ClipboardChanged() {}
    // Asked when the program reads the clipboard: text from the desktop, as
    // Johab bytes, when the desktop clipboard is newer than the program's.
    virtual std::optional<std::string> FetchDesktopClipboardText() { return std::nullopt; }
    // The desktop's selection that a middle click pastes (X's PRIMARY): the
    // program's marked text, as Johab bytes; what another program selected.
    virtual void PrimarySelectionChanged(const std::string& johab) { (void)johab; }
    virtual std::optional<std::string> FetchPrimarySelection() { return std::nullopt; }

    // Work for PumpMessages came up: a message was posted, or a window's
    // update region stopped being empty. A host with an event loop runs
    // PumpMessages once its current event is done, so it never needs to look
    // for work on a timer (the headless host pumps after each delivery).
    virtual void MessagePosted() {}

    // The message loop: returns the exit code once a quit was requested.
    // The headless loop pumps posted messages and returns when none are left.
    virtual int RunMessageLoop();
    // A quit was requested (PostQuitMessage) while the loop runs.
    virtual void QuitRequested(int exitCode) { (void)exitCode; }
};

class HeadlessHost : public Host {};

Host& GetHost();
// Installs host (not owned; nullptr restores the headless one); returns the previous one.
Host* SetHost(Host* host);

// Input from the host. hwnd 0 means the window with the focus. Each call
// sets the key state first (GetKeyState reports it to the handlers), then
// dispatches, then pumps posted messages and pending paints.

// A key going down: accelerators of the running application are translated
// first (the command goes through the routing), else WM_KEYDOWN with the
// virtual key and the repeat count in the low word of lParam. Returns true
// when an accelerator took the key: the host then delivers no character
// for it, as a message loop translates only keys no accelerator took.
bool DeliverKeyDown(HWND hwnd, int vk, UINT modifiers, int repeat = 1);
void DeliverKeyUp(HWND hwnd, int vk, UINT modifiers);
// WM_CHAR with the character and the repeat count in the low word of lParam.
void DeliverChar(HWND hwnd, int ch, UINT modifiers, int repeat = 1);
// A whole key press: WM_KEYDOWN (unless an accelerator took it), then
// WM_CHAR when ch is not 0, then WM_KEYUP; modifiers hold for all three and
// are released afterwards.
void DeliverKeyPress(HWND hwnd, int vk, int ch, UINT modifiers, int repeat = 1);
// WM_LBUTTONDOWN, WM_MOUSEMOVE, ... at client coordinates; keyFlags MK_*.
// A window under capture (SetCapture) receives mouse messages instead.
void DeliverMouse(HWND hwnd, UINT message, int x, int y, WPARAM keyFlags);
// A scroll bar action: WM_HSCROLL / WM_VSCROLL with code (and pos in the low
// word of lParam), then the same with SB_ENDSCROLL.
void DeliverScroll(HWND hwnd, int bar, WPARAM code, int pos);
// A menu item was chosen on the window's menu bar: WM_COMMAND through the routing.
void DeliverMenuCommand(HWND hwnd, UINT command);
// A menu is about to open: WM_INITMENU with the menu bar handle.
void DeliverInitMenu(HWND hwnd, HMENU menu);
// The user asked to close the window (WM_CLOSE).
void DeliverClose(HWND hwnd);
// The user resized the window: the new client size; sends WM_SIZE.
void ResizeClient(HWND hwnd, int width, int height);
// The host placed a window (e.g. tiling): position in the parent and client size.
void PlaceWindow(HWND hwnd, int x, int y, int width, int height);
// The user activated a document window of an MDI client.
void ActivateMdiChild(HWND child);
