#pragma once
// A widget that presents one window's client surface at an integer zoom,
// nearest neighbour, with the caret XORed over it, and reports input, size
// and focus in surface pixels.
#include <QImage>
#include <QWidget>
#include <functional>

#include "host/qt/CaretOverlay.h"
#include "host/qt/NearestScale.h"

namespace qthost {

class SurfaceInput;

class SurfaceView : public QWidget {
    Q_OBJECT
public:
    explicit SurfaceView(QWidget* parent = nullptr);

    void setInput(SurfaceInput* input) { input_ = input; }

    // Screen pixels per surface pixel = device pixel ratio x this, rounded
    // to a whole number so every pixel is a square block.
    void setZoom(int zoom);
    int zoom() const { return zoom_; }
    // Whole device pixels per surface pixel.
    int scale() const;

    // Copies the dirty rectangle of the surface (all of it when the size
    // changed or `dirty` is empty) into the presented image and repaints it.
    void present(const PixelView& surface, QRect dirty = {});
    QSize surfaceSize() const { return surfaceSize_; }
    // The client size the program asked for, in surface pixels; the size
    // hint until the first surface is presented at that size.
    void setPreferredSurfaceSize(QSize size);

    // Logical widget size showing `surface` surface pixels, and back.
    QSize logicalSizeOf(QSize surface) const;
    QSize surfaceSizeOf(QSize logical) const;
    QPoint surfacePointOf(QPointF logical) const;

    CaretOverlay& caret() { return caret_; }

    // Wheel turns over the surface, as lines to scroll (negative: up).
    void setWheelHandler(std::function<void(int lines)> handler) {
        wheelHandler_ = std::move(handler);
    }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Tab is a key of the program, never focus navigation.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void rescaleAll();
    void updateSurfaceRect(QRect surfaceRect);
    double logicalPerSurfacePixel() const;

    SurfaceInput* input_ = nullptr;
    std::function<void(int lines)> wheelHandler_;
    int wheelRemainder_ = 0; // eighths of a degree not yet turned into lines
    int zoom_ = 1;
    int imageScale_ = 1; // scale the image was made at
    QSize surfaceSize_;
    std::vector<std::uint32_t> copy_; // the surface as last presented
    QImage image_;                    // the copy enlarged, device pixels
    CaretOverlay caret_;
    QSize lastReported_;
    QSize preferred_;
};

} // namespace qthost
