#include "host/qt/ScrollBarBridge.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include "platform/ScrollBar.h"

namespace qthost {

ScrollBarBridge::ScrollBarBridge(QScrollBar* bar, Sender sender, Tracker tracker)
    : QObject(bar), bar_(bar), sender_(std::move(sender)), tracker_(std::move(tracker)) {
    bar_->setRange(0, 0);
    bar_->setSingleStep(1);
    bar_->setPageStep(1);
    bar_->setVisible(false);
    connect(bar_, &QScrollBar::actionTriggered, this, &ScrollBarBridge::onAction);
    connect(bar_, &QScrollBar::sliderPressed, this, [this] { dragging_ = true; });
    connect(bar_, &QScrollBar::sliderReleased, this, &ScrollBarBridge::onReleased);
}

void ScrollBarBridge::setState(int minimum, int maximum, int position, bool shown) {
    setRange(minimum, maximum);
    position_ = position;
    showPosition();
    if (bar_->isHidden() == shown) {
        bar_->setVisible(shown);
    }
}

void ScrollBarBridge::setRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    const QSignalBlocker block(bar_);
    bar_->setRange(std::min(minimum, maximum), std::max(minimum, maximum));
}

void ScrollBarBridge::showPosition() {
    if (dragging_) {
        return; // the thumb follows the mouse until it is let go
    }
    const QSignalBlocker block(bar_);
    bar_->setSliderPosition(position_);
    bar_->setValue(position_);
}

void ScrollBarBridge::send(int code, int position) {
    if (sending_ || !sender_) {
        return;
    }
    sending_ = true;
    sender_(code, position);
    sending_ = false;
}

void ScrollBarBridge::onAction(int action) {
    // The slider already moved by Qt's own idea of a step; the program
    // decides where it ends up, so report the action and then restore the
    // program's position.
    int thumb = bar_->sliderPosition();
    int code = -1;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        code = SB_LINEUP;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        code = SB_LINEDOWN;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = SB_PAGEUP;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = SB_PAGEDOWN;
        break;
    // The editor answers no SB_TOP or SB_BOTTOM, and the SB_ENDSCROLL after
    // them would repeat its last step: going to an end is a thumb position.
    case QAbstractSlider::SliderToMinimum:
        code = SB_THUMBPOSITION;
        thumb = minimum_;
        break;
    case QAbstractSlider::SliderToMaximum:
        code = SB_THUMBPOSITION;
        thumb = maximum_;
        break;
    case QAbstractSlider::SliderMove:
        if (dragging_) {
            if (tracker_ && !sending_) {
                sending_ = true;
                tracker_(thumb);
                sending_ = false;
            }
            return;
        }
        // A wheel or key moved the slider: as the arrows would.
        code = thumb < position_ ? SB_LINEUP : SB_LINEDOWN;
        break;
    default:
        return;
    }
    send(code, thumb);
    // Undo Qt's own move after the signal returns, too.
    const QSignalBlocker block(bar_);
    bar_->setSliderPosition(position_);
}

void ScrollBarBridge::onReleased() {
    const int thumb = bar_->sliderPosition();
    dragging_ = false;
    send(SB_THUMBPOSITION, thumb);
    showPosition();
}

} // namespace qthost
