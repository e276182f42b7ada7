#pragma once
// Input of one window's surface, turned into the platform's messages.
#include "host/qt/SurfaceInput.h"
#include "platform/Types.h"

namespace qthost {

class QtHost;

// Each call copies what it needs first: a handler may destroy the window.
class WindowInput : public SurfaceInput {
public:
    WindowInput(QtHost& host, HWND hwnd, bool doubleClicks)
        : host_(host), hwnd_(hwnd), doubleClicks_(doubleClicks) {}

    void keyPressed(const QKeyEvent& event) override;
    void keyReleased(const QKeyEvent& event) override;
    void mouse(MouseAction action, Qt::MouseButton button, QPoint point, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers) override;
    void resized(QSize surfaceSize) override;
    void focusChanged(bool focused, Qt::FocusReason reason) override;

private:
    // Keys go to the window with the platform's focus, this one if none has.
    HWND KeyTarget() const;
    // The menu bar's keyboard access: F10, or Alt pressed and released
    // alone, opens the frame's first popup; the arrow keys go on from there.
    bool OpenMenuBar() const;

    QtHost& host_;
    HWND hwnd_;
    bool doubleClicks_;
    bool altAlone_ = false; // Alt is down and no other key came since
};

} // namespace qthost
