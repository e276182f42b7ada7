#pragma once
// A real scroll bar whose range and position belong to the program: a user
// action reports the program's scroll code (then SB_ENDSCROLL) and the bar
// shows only the position the program sets in reply.
#include <QObject>
#include <functional>

class QScrollBar;

namespace qthost {

class ScrollBarBridge : public QObject {
    Q_OBJECT
public:
    // One whole user action: the scroll code, then SB_ENDSCROLL, with the
    // thumb position.
    using Sender = std::function<void(int code, int position)>;
    // The thumb being dragged: SB_THUMBTRACK alone, since the end of the
    // scroll comes only when the thumb is let go.
    using Tracker = std::function<void(int position)>;

    ScrollBarBridge(QScrollBar* bar, Sender sender, Tracker tracker);

    // From the program: range, position and whether the bar is shown.
    void setState(int minimum, int maximum, int position, bool shown);
    int position() const { return position_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    QScrollBar* bar() const { return bar_; }

private:
    void onAction(int action);
    void onReleased();
    void send(int code, int position);
    void showPosition();
    void setRange(int minimum, int maximum);

    QScrollBar* bar_;
    Sender sender_;
    Tracker tracker_;
    int minimum_ = 0;
    int maximum_ = 0;
    int position_ = 0;
    bool dragging_ = false;
    bool sending_ = false;
};

} // namespace qthost
