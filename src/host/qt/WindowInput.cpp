/*
 * Turns one surface's Qt key, mouse, size and focus events into platform messages and calls. A key
 * press passes through stages, from the Hangul key, F10 and the zoom keys to the key-down and then
 * its characters, and the first stage that takes it ends the press. Mouse and size events go to
 * this object's own window, while keys follow the platform's focus.
 */
#include "host/qt/WindowInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <algorithm>
#include <vector>

#include "host/qt/HostedWindow.h"
#include "host/qt/KeyTranslation.h"
#include "host/qt/QtHost.h"
#include "host/qt/SurfaceView.h"
#include "platform/Host.h"
#include "platform/Keyboard.h"
#include "platform/Window.h"

namespace qthost {
namespace {

UINT ModifiersOf(Qt::KeyboardModifiers m) {
    UINT out = 0;
    if (m.testFlag(Qt::ShiftModifier)) {
        out |= KEY_SHIFT;
    }
    if (m.testFlag(Qt::ControlModifier)) {
        out |= KEY_CONTROL;
    }
    if (m.testFlag(Qt::AltModifier)) {
        out |= KEY_ALT;
    }
    return out;
}

WPARAM MouseFlagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers m) {
    WPARAM flags = 0;
    if (buttons.testFlag(Qt::LeftButton)) {
        flags |= MK_LBUTTON;
    }
    if (buttons.testFlag(Qt::RightButton)) {
        flags |= MK_RBUTTON;
    }
    if (buttons.testFlag(Qt::MiddleButton)) {
        flags |= MK_MBUTTON;
    }
    if (m.testFlag(Qt::ShiftModifier)) {
        flags |= MK_SHIFT;
    }
    if (m.testFlag(Qt::ControlModifier)) {
        flags |= MK_CONTROL;
    }
    return flags;
}

} // namespace

// Climbs to the topmost parent, since the bar is looked up by frame. False when there is no bar or
// it is empty, which lets F10 go on as an ordinary key.
bool WindowInput::OpenMenuBar() const {
    HWND top = hwnd_;
    while (GetParent(top) != 0) {
        top = GetParent(top);
    }
    QMenuBar* bar = host_.menuBarOf(top);
    if (bar == nullptr || bar->actions().isEmpty()) {
        return false;
    }
    bar->setActiveAction(bar->actions().first());
    return true;
}

void WindowInput::keyPressed(const QKeyEvent& event) {
    // Read before anything is delivered, so the key-down and its characters are sent with the same
    // target value even when a handler moves the focus.
    const HWND target = KeyTarget();
    altAlone_ = event.key() == Qt::Key_Alt;
    if (event.key() == Qt::Key_Hangul) {
        // The Korean keyboard's Hangul key toggles the input: a whole
        // Shift+Space press, Shift released again afterwards.
        DeliverKeyPress(target, VK_SPACE, ' ', KEY_SHIFT);
        return;
    }
    // The keypad flag aside, any modifier makes F10 an ordinary key: Shift+F10 goes on to the
    // stages below.
    if (event.key() == Qt::Key_F10 && (event.modifiers() & ~Qt::KeypadModifier) == 0 &&
        OpenMenuBar()) {
        return;
    }
    if (host_.zoomKey(event.key(), event.modifiers())) {
        return;
    }
    const UINT modifiers = ModifiersOf(event.modifiers());
    const int repeat = std::max(1, event.count());
    const WORD vk = VirtualKeyOf(event.key(), event.modifiers());
    const std::vector<CharMessage> chars =
        CharMessagesOf(event.key(), event.modifiers(), event.text(), event.count());
    // A key an accelerator took types nothing: Ctrl+S saves and puts no
    // control byte into the text.
    if (vk != 0 && DeliverKeyDown(target, vk, modifiers, repeat)) {
        return;
    }
    for (const CharMessage& c : chars) {
        DeliverChar(target, c.character, modifiers, c.repeat);
    }
}

void WindowInput::keyReleased(const QKeyEvent& event) {
    if (event.isAutoRepeat()) {
        return; // held keys repeat as key-downs only
    }
    // Alt, F, then releasing Alt opens nothing, because the F press cleared the flag. Opening the
    // menu does not hold back the key-up below.
    if (event.key() == Qt::Key_Alt && altAlone_) {
        altAlone_ = false;
        OpenMenuBar();
    }
    const WORD vk = VirtualKeyOf(event.key(), event.modifiers());
    if (vk != 0) {
        DeliverKeyUp(KeyTarget(), vk, ModifiersOf(event.modifiers()));
    }
}

void WindowInput::mouse(MouseAction action, Qt::MouseButton button, QPoint point,
                        Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    altAlone_ = false;
    UINT message = 0;
    const bool left = button == Qt::LeftButton;
    const bool right = button == Qt::RightButton;
    const bool middle = button == Qt::MiddleButton;
    switch (action) {
    case MouseAction::Press:
        message = left ? WM_LBUTTONDOWN : right ? WM_RBUTTONDOWN : middle ? WM_MBUTTONDOWN : 0;
        break;
    case MouseAction::DoublePress:
        // A window without double clicks gets a second button-down instead, so two quick left
        // clicks both arrive as WM_LBUTTONDOWN.
        if (doubleClicks_) {
            message = left ? WM_LBUTTONDBLCLK : right ? WM_RBUTTONDBLCLK : 0;
        } else {
            message = left ? WM_LBUTTONDOWN : right ? WM_RBUTTONDOWN : 0;
        }
        break;
    case MouseAction::Release:
        message = left ? WM_LBUTTONUP : right ? WM_RBUTTONUP : middle ? WM_MBUTTONUP : 0;
        break;
    case MouseAction::Move:
        message = WM_MOUSEMOVE;
        break;
    }
    if (message != 0) {
        DeliverMouse(hwnd_, message, point.x(), point.y(), MouseFlagsOf(buttons, modifiers));
    }
}

void WindowInput::resized(QSize surfaceSize) {
    const HWND hwnd = hwnd_;
    if (!IsWindow(hwnd) || surfaceSize.isEmpty()) {
        return;
    }
    const RECT r = ClientRectOf(hwnd);
    // A report of the size the client already has ends here, so it causes no further resize.
    if (r.right - r.left != surfaceSize.width() || r.bottom - r.top != surfaceSize.height()) {
        ResizeClient(hwnd, surfaceSize.width(), surfaceSize.height());
    }
}

void WindowInput::focusChanged(bool focused, Qt::FocusReason reason) {
    const HWND hwnd = hwnd_;
    // While the host itself moves the focus, Qt's reports of it are ignored and cannot set it
    // again.
    if (host_.movingFocus() || !IsWindow(hwnd)) {
        return;
    }
    if (focused) {
        if (GetFocus() != hwnd) {
            SetFocus(hwnd);
        }
        return;
    }
    // A menu opening keeps the focus where it is; focus moving to another
    // of the program's windows is that window's to report.
    auto* next = qobject_cast<SurfaceView*>(QApplication::focusWidget());
    if (next != nullptr || reason == Qt::PopupFocusReason) {
        return;
    }
    // Cleared only if this window still holds it; a focus already moved elsewhere stays.
    if (GetFocus() == hwnd) {
        SetFocus(0);
    }
}

// 0 stands for whichever window has the platform's focus; this window is named only when none has
// it.
HWND WindowInput::KeyTarget() const {
    return GetFocus() != 0 ? HWND{0} : hwnd_;
}

} // namespace qthost
