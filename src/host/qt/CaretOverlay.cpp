/*
 * Keeps the caret's rectangle, picture and blink phase, and inverts the pixels under it when asked
 * to paint. The setters and the timer never draw: they change state and emit changed() with the
 * area to repaint, and the drawing happens later through paint(). A move or a new shape reports
 * both the old and the new rectangle, so the old spot is redrawn without the caret.
 */
#include "host/qt/CaretOverlay.h"

#include <QPainter>

namespace qthost {

CaretOverlay::CaretOverlay(QObject* parent) : QObject(parent) {
    connect(&timer_, &QTimer::timeout, this, &CaretOverlay::toggle);
}

void CaretOverlay::setShape(QRect rect, const QImage& picture) {
    const QRect old = rect_;
    rect_ = rect;
    picture_ = QImage();
    if (!picture.isNull()) {
        // Set bits become white, clear bits black: XOR then inverts exactly
        // the caret's picture and keeps everything else.
        const bool mono = picture.depth() == 1;
        picture_ = QImage(picture.size(), QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                // A one-bit picture counts by its index, whatever its colour table holds; any
                // other goes by brightness, so grey 128 inverts and 127 keeps.
                const bool set =
                    mono ? picture.pixelIndex(x, y) != 0 : qGray(picture.pixel(x, y)) > 127;
                picture_.setPixel(x, y, set ? 0xFFFFFFFFu : 0xFF000000u);
            }
        }
    }
    restartBlink();
    emit changed(old);
    emit changed(rect_);
}

void CaretOverlay::setPosition(QPoint topLeft) {
    // An unchanged position must not restart the blink, or frequent calls would hold the caret
    // lit.
    if (rect_.topLeft() == topLeft) {
        return;
    }
    const QRect old = rect_;
    rect_.moveTopLeft(topLeft);
    restartBlink();
    emit changed(old);
    emit changed(rect_);
}

void CaretOverlay::setVisible(bool visible) {
    if (visible_ == visible) {
        return;
    }
    visible_ = visible;
    restartBlink();
    emit changed(rect_);
}

void CaretOverlay::setBlinkInterval(int milliseconds) {
    interval_ = milliseconds;
    restartBlink();
}

void CaretOverlay::restartBlink() {
    // A caret that just moved or appeared is lit at once, as typing expects.
    phaseOn_ = true;
    timer_.stop();
    // Hidden or with interval 0 the timer stays stopped in the lit phase, so lit() then follows
    // visible_ alone.
    if (visible_ && interval_ > 0) {
        timer_.start(interval_);
    }
}

void CaretOverlay::toggle() {
    phaseOn_ = !phaseOn_;
    emit changed(rect_);
}

void CaretOverlay::paint(QPainter& painter, double scale) const {
    if (!lit() || rect_.isEmpty()) {
        return;
    }
    // At scale 1.5 a 2 x 16 caret at (10, 20) is drawn 3 x 24 at (15, 30).
    const QRectF target(rect_.x() * scale, rect_.y() * scale, rect_.width() * scale,
                        rect_.height() * scale);
    painter.save();
    // Smoothing would blend greys into the scaled picture, and XOR with grey flips only some bits
    // of a pixel.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    if (picture_.isNull()) {
        painter.fillRect(target, Qt::white);
    } else {
        painter.drawImage(target, picture_);
    }
    painter.restore();
}

} // namespace qthost
