#pragma once
// What a surface widget reports back: input in surface pixels, its size and
// its focus. The host turns these into the program's messages.
#include <QKeyEvent>
#include <QPoint>
#include <QSize>

namespace qthost {

enum class MouseAction { Press, Release, DoublePress, Move };

class SurfaceInput {
public:
    virtual ~SurfaceInput() = default;
    virtual void keyPressed(const QKeyEvent& event) = 0;
    virtual void keyReleased(const QKeyEvent& event) = 0;
    // `point` is in surface pixels; `buttons` and `modifiers` as Qt reports them.
    virtual void mouse(MouseAction action, Qt::MouseButton button, QPoint point,
                       Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) = 0;
    // The widget now shows this many surface pixels.
    virtual void resized(QSize surfaceSize) = 0;
    virtual void focusChanged(bool focused, Qt::FocusReason reason) = 0;
};

} // namespace qthost
