/*
 * Shows a program surface in a widget at a whole-number scale and passes input back in surface
 * pixels. present takes new pixels and either scales them into image_ or, in direct mode, leaves
 * it to paintEvent to wrap the source's own pixels. image_, imageScale_ and stale_ belong
 * together: they say which pixels are held, at what block size, and whether they must be made
 * again. With a source the image can be dropped and rebuilt at the next paint; without one it is
 * the only copy, so rescaleAll reads the pixels back from it before rebuilding.
 */
#include "host/qt/SurfaceView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleHints>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/qt/SurfaceInput.h"

namespace qthost {

SurfaceView::SurfaceView(QWidget* parent) : QWidget(parent) {
    // The program composes Hangul itself from Latin keys.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Qt no longer clears the widget before a paint, so paintEvent must fill every pixel of the
    // region itself, the margin beside the surface included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // The flash time covers a whole cycle, on and off, so one blink phase is half of it.
    caret_.setBlinkInterval(QGuiApplication::styleHints()->cursorFlashTime() / 2);
    connect(&caret_, &CaretOverlay::changed, this, &SurfaceView::updateSurfaceRect);
}

// zoom_ must change first, because rescaleAll works out the new block size from it. The size hint
// depends on it too, hence updateGeometry.
void SurfaceView::setZoom(int zoom) {
    zoom_ = std::max(zoom, 1);
    rescaleAll();
    updateGeometry();
}

// Device pixels along one side of a surface pixel, rounded so that all blocks are equally large: a
// ratio of 1.5 at zoom 2 gives 3, a ratio of 1.25 at zoom 1 gives 1.
int SurfaceView::scale() const {
    return std::max(1, static_cast<int>(std::lround(devicePixelRatioF() * zoom_)));
}

// Not simply zoom_, because scale() is rounded: with a ratio of 1.25 and zoom 1 it is 1 / 1.25 =
// 0.8.
double SurfaceView::logicalPerSurfacePixel() const {
    return scale() / devicePixelRatioF();
}

// Rounds up so that the whole surface fits: at 0.8, a width of 101 needs 80.8 and gets 81.
// surfaceSizeOf leads back to 101, since 81 / 0.8 is 101.25.
QSize SurfaceView::logicalSizeOf(QSize surface) const {
    const double f = logicalPerSurfacePixel();
    return {static_cast<int>(std::ceil(surface.width() * f)),
            static_cast<int>(std::ceil(surface.height() * f))};
}

QSize SurfaceView::surfaceSizeOf(QSize logical) const {
    // Whole surface pixels only; the small margin absorbs rounding of
    // fractional device pixel ratios.
    constexpr double kMargin = 1e-6;
    const double f = logicalPerSurfacePixel();
    return {static_cast<int>(logical.width() / f + kMargin),
            static_cast<int>(logical.height() / f + kMargin)};
}

// Rounds down and not towards zero, so a point just left of or above the widget gets -1 instead of
// falling on pixel 0.
QPoint SurfaceView::surfacePointOf(QPointF logical) const {
    const double f = logicalPerSurfacePixel();
    return {static_cast<int>(std::floor(logical.x() / f)),
            static_cast<int>(std::floor(logical.y() / f))};
}

QSize SurfaceView::sizeHint() const {
    const QSize surface = preferred_.isEmpty() ? surfaceSize_ : preferred_;
    return surface.isEmpty() ? QWidget::sizeHint() : logicalSizeOf(surface);
}

void SurfaceView::setPreferredSurfaceSize(QSize size) {
    if (preferred_ != size) {
        preferred_ = size;
        updateGeometry();
    }
}

// `dirty` is in surface pixels. An empty rectangle, or a change of size, means the whole surface.
void SurfaceView::present(const PixelView& surface, QRect dirty) {
    const QSize size(std::max(surface.width, 0), std::max(surface.height, 0));
    const bool resized = size != surfaceSize_;
    surfaceSize_ = size;
    const QRect all(QPoint(0, 0), size);
    dirty = resized || dirty.isEmpty() ? all : dirty & all;
    if (direct()) {
        image_ = QImage();
        stale_ = false;
        imageScale_ = 1;
        if (resized) {
            update();
        } else {
            updateSurfaceRect(dirty);
        }
        return;
    }
    // Only with a source: without one the image is the sole copy of the pixels and must be kept up
    // to date while hidden, too.
    if (source_ && !isVisible()) {
        // Nothing shows it: the image is made when the view is shown again.
        image_ = QImage();
        stale_ = true;
        return;
    }
    // Updating a part is right only if the rest of the image is current and has the same block
    // size; otherwise all of it is made again.
    if (resized || stale_ || imageScale_ != scale() || image_.isNull()) {
        rebuild(surface);
        return;
    }
    // The target's stride counts 32-bit pixels, while bytesPerLine counts bytes.
    const PixelTarget target{reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(),
                             image_.height(), static_cast<int>(image_.bytesPerLine() / 4)};
    ScaleNearest(surface, target, dirty.x(), dirty.y(), dirty.width(), dirty.height(), imageScale_);
    updateSurfaceRect(dirty);
}

// surfaceSize_ must be set before the call. A surface that is empty or of another size leaves no
// image, and the widget then paints white.
void SurfaceView::rebuild(const PixelView& surface) {
    imageScale_ = scale();
    stale_ = false;
    const QSize size = surfaceSize_;
    if (size.isEmpty() || surface.empty() || surface.width != size.width() ||
        surface.height != size.height()) {
        image_ = QImage();
        update();
        return;
    }
    // A 100 x 50 surface at scale 3 makes a 300 x 150 image. With a device pixel ratio of 1.5 it
    // covers 200 x 100 logical pixels, so image pixels and screen pixels match one to one.
    image_ = QImage(size * imageScale_, QImage::Format_RGB32);
    image_.setDevicePixelRatio(devicePixelRatioF());
    const PixelTarget target{reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(),
                             image_.height(), static_cast<int>(image_.bytesPerLine() / 4)};
    ScaleNearest(surface, target, 0, 0, size.width(), size.height(), imageScale_);
    update();
}

void SurfaceView::rescaleAll() {
    if (source_) {
        // The source holds every pixel: the image is made from it when needed.
        image_ = QImage();
        stale_ = !direct();
        imageScale_ = scale();
        update();
        return;
    }
    // Without a source the pixels are only in the image: every block of it
    // holds one surface pixel.
    const QSize size = surfaceSize_;
    // Starts white, which is what remains for surface pixels the old image does not reach.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.width()) * size.height(),
                                      0xFFFFFFFFu);
    if (!image_.isNull()) {
        // imageScale_ is still the old block size here; rebuild replaces it afterwards. At an old
        // scale of 2, surface pixel (3, 1) is read from column 6 of image row 2.
        for (int y = 0; y < size.height() && y * imageScale_ < image_.height(); ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(image_.constScanLine(y * imageScale_));
            for (int x = 0; x < size.width() && x * imageScale_ < image_.width(); ++x) {
                pixels[static_cast<std::size_t>(y) * size.width() + x] = row[x * imageScale_];
            }
        }
    }
    // rebuild copies the pixels into the new image, so the temporary buffer may go when this
    // returns.
    rebuild(PixelView{pixels.data(), size.width(), size.height(), size.width()});
}

// Rounds outwards, and the extra pixel makes up for the start being rounded down. At 0.8, surface
// pixel 1 spans 0.8 to 1.6: from 0, a width of 1 would miss its end, while 2 covers it.
void SurfaceView::updateSurfaceRect(QRect surfaceRect) {
    if (surfaceRect.isEmpty()) {
        return;
    }
    const double f = logicalPerSurfacePixel();
    const QRect logical(static_cast<int>(std::floor(surfaceRect.x() * f)),
                        static_cast<int>(std::floor(surfaceRect.y() * f)),
                        static_cast<int>(std::ceil(surfaceRect.width() * f)) + 1,
                        static_cast<int>(std::ceil(surfaceRect.height() * f)) + 1);
    update(logical);
}

void SurfaceView::paintEvent(QPaintEvent* event) {
    if (imageScale_ != scale()) {
        // Moved to a screen of another density: same surface, new blocks.
        rescaleAll();
    }
    QImage shown = image_;
    if (direct()) {
        // The surface itself, wrapped for this paint only: its pixels may
        // move when it is resized, so no address is kept.
        const PixelView surface = source_();
        if (surface.indices != nullptr && surface.width > 0 && surface.height > 0) {
            // QImage does not copy a buffer it is given, so `shown` must not outlive this paint.
            // The stride is in pixels: one byte each here, four each in the branch below.
            shown = QImage(surface.indices, surface.width, surface.height, surface.stride,
                           QImage::Format_Indexed8);
            QList<QRgb> colours;
            colours.reserve(static_cast<qsizetype>(surface.palette.size()));
            for (const std::uint32_t p : surface.palette) {
                colours.push_back(p | 0xFF000000u); // opaque
            }
            shown.setColorTable(colours);
            shown.setDevicePixelRatio(devicePixelRatioF());
        } else if (surface.pixels != nullptr && surface.width > 0 && surface.height > 0) {
            shown = QImage(reinterpret_cast<const uchar*>(surface.pixels), surface.width,
                           surface.height, surface.stride * 4, QImage::Format_RGB32);
            shown.setDevicePixelRatio(devicePixelRatioF());
        }
    } else if (stale_ && source_) {
        // rebuild puts a new image in image_, so `shown`, still the old one, has to be taken
        // again.
        rebuild(source_());
        shown = image_;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setClipRegion(event->region());
    // Whatever the surface does not cover is the background of a fresh window;
    // the part it covers is drawn once, not filled first.
    QRegion background(rect());
    if (!shown.isNull()) {
        // Rounded down, so an edge pixel the surface covers only partly gets its white background
        // first.
        const QSizeF covered = shown.deviceIndependentSize();
        background -= QRect(0, 0, static_cast<int>(std::floor(covered.width())),
                            static_cast<int>(std::floor(covered.height())));
    }
    for (const QRect& r : background & event->region()) {
        painter.fillRect(r, Qt::white);
    }
    if (!shown.isNull()) {
        painter.drawImage(QPoint(0, 0), shown);
    }
    // Drawn last, over the surface and not into image_, so a blink needs only a repaint and no new
    // pixels.
    caret_.paint(painter, logicalPerSurfacePixel());
}

void SurfaceView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Frees the memory of a hidden view. Without a source the image stays, as nothing could make
    // it again.
    if (source_ && !image_.isNull()) {
        image_ = QImage(); // made again from the source when shown
        stale_ = true;
    }
}

void SurfaceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize surface = surfaceSizeOf(size());
    // Reports only a change in whole surface pixels: at three logical pixels each, widths of 300
    // and 301 both give 100, and the program hears nothing.
    if (input_ != nullptr && surface != lastReported_) {
        lastReported_ = surface;
        input_->resized(surface);
    }
}

bool SurfaceView::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Every key belongs to the program (its own accelerators included),
        // except the desktop's keys for switching and closing MDI windows.
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
        const bool mdiKey = ctrl && (key->key() == Qt::Key_F4 || key->key() == Qt::Key_F6 ||
                                     key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab);
        // Accepting the override makes Qt deliver the key as an ordinary key press instead of
        // firing a matching shortcut.
        if (!mdiKey) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void SurfaceView::keyPressEvent(QKeyEvent* event) {
    if (input_ != nullptr) {
        input_->keyPressed(*event);
    }
    // Accepted even without an input, so that the key does not travel on to the parent widget.
    event->accept();
}

void SurfaceView::keyReleaseEvent(QKeyEvent* event) {
    if (input_ != nullptr) {
        input_->keyReleased(*event);
    }
    event->accept();
}

void SurfaceView::mousePressEvent(QMouseEvent* event) {
    if (input_ != nullptr) {
        input_->mouse(MouseAction::Press, event->button(), surfacePointOf(event->position()),
                      event->buttons(), event->modifiers());
    }
    event->accept();
}

void SurfaceView::mouseReleaseEvent(QMouseEvent* event) {
    if (input_ != nullptr) {
        input_->mouse(MouseAction::Release, event->button(), surfacePointOf(event->position()),
                      event->buttons(), event->modifiers());
    }
    event->accept();
}

void SurfaceView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (input_ != nullptr) {
        input_->mouse(MouseAction::DoublePress, event->button(), surfacePointOf(event->position()),
                      event->buttons(), event->modifiers());
    }
    event->accept();
}

void SurfaceView::mouseMoveEvent(QMouseEvent* event) {
    if (input_ != nullptr) {
        // No single button causes a move; those held down are in buttons().
        input_->mouse(MouseAction::Move, Qt::NoButton, surfacePointOf(event->position()),
                      event->buttons(), event->modifiers());
    }
    event->accept();
}

void SurfaceView::wheelEvent(QWheelEvent* event) {
    if (!wheelHandler_) {
        QWidget::wheelEvent(event);
        return;
    }
    // 120 eighths of a degree are one notch; fine-grained wheels add up.
    constexpr int kNotch = 120;
    wheelRemainder_ += event->angleDelta().y();
    // Division drops the fraction towards zero, so both directions add up alike: three steps of 50
    // make 150, which is one notch with 30 left over, and three of -50 give -1 and -30.
    const int notches = wheelRemainder_ / kNotch;
    wheelRemainder_ -= notches * kNotch;
    if (notches != 0) {
        // A positive delta means turning the wheel away from the user, which scrolls up, so the
        // sign is reversed: at three lines per notch, one notch up sends -3.
        wheelHandler_(-notches * QApplication::wheelScrollLines());
    }
    event->accept();
}

// The reason goes along, so that the receiver can tell a click or Tab from a change of the active
// window.
void SurfaceView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (input_ != nullptr) {
        input_->focusChanged(true, event->reason());
    }
}

void SurfaceView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (input_ != nullptr) {
        input_->focusChanged(false, event->reason());
    }
}

} // namespace qthost
