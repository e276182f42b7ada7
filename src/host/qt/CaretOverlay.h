#pragma once
// The caret of a surface: a picture XORed over the presented pixels, so it
// shows inverted on any background, blinking at the desktop's flash rate.
#include <QImage>
#include <QObject>
#include <QRect>
#include <QTimer>

class QPainter;

namespace qthost {

class CaretOverlay : public QObject {
    Q_OBJECT
public:
    explicit CaretOverlay(QObject* parent = nullptr);

    // The caret's rectangle in surface pixels and, optionally, its picture:
    // a monochrome image of the same size whose set bits are inverted. An
    // empty picture inverts the whole rectangle.
    void setShape(QRect rect, const QImage& picture = {});
    void setPosition(QPoint topLeft);
    // Shown when the program shows it (hide count back to zero).
    void setVisible(bool visible);
    // Blinking stops and the caret stays lit when the interval is 0.
    void setBlinkInterval(int milliseconds);

    bool visible() const { return visible_; }
    // Whether the caret is on screen right now (visible and in its lit phase).
    bool lit() const { return visible_ && phaseOn_; }
    QRect rect() const { return rect_; }

    // Draws the caret in surface pixels scaled by `scale` logical units.
    void paint(QPainter& painter, double scale) const;

signals:
    // The area to repaint, in surface pixels.
    void changed(QRect surfaceRect);

private:
    void restartBlink();
    void toggle();

    QRect rect_;
    QImage picture_; // white = invert, black = keep, for XOR drawing
    bool visible_ = false;
    bool phaseOn_ = true;
    int interval_ = 500;
    QTimer timer_;
};

} // namespace qthost
