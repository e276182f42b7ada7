#pragma once
// A widget that presents one window's client surface at an integer zoom,
// nearest neighbour, with the caret XORed over it, and reports input, size
// and focus in surface pixels. With the window's surface as its source it
// keeps no pixels of its own at a scale of 1 (it paints from the surface),
// and none while it is hidden (its enlarged image is made again when shown).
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

    // Where the window's surface is read when the view holds no copy of it.
    void setSource(std::function<PixelView()> source) { source_ = std::move(source); }

    // Shows the dirty rectangle of the surface (all of it when the size
    // changed or `dirty` is empty): enlarges it into the presented image, or
    // only repaints it when the view paints from its source.
    void present(const PixelView& surface, QRect dirty = {});
    // Whether the view holds an image of its own (tests).
    bool holdsImage() const { return !image_.isNull(); }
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
    void hideEvent(QHideEvent* event) override;
    // Tab is a key of the program, never focus navigation.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void rescaleAll();
    // Makes the presented image afresh from all of `surface`.
    void rebuild(const PixelView& surface);
    // Paints straight from the source: a scale of 1 needs no enlarged copy.
    bool direct() const { return source_ && scale() == 1; }
    void updateSurfaceRect(QRect surfaceRect);
    double logicalPerSurfacePixel() const;

    SurfaceInput* input_ = nullptr;
    std::function<void(int lines)> wheelHandler_;
    int wheelRemainder_ = 0; // eighths of a degree not yet turned into lines
    int zoom_ = 1;
    int imageScale_ = 1; // scale the image was made at
    QSize surfaceSize_;
    std::function<PixelView()> source_;
    QImage image_;       // the surface enlarged, device pixels; null when direct
    bool stale_ = false; // image_ must be made again from the source
    CaretOverlay caret_;
    QSize lastReported_;
    QSize preferred_;
};

} // namespace qthost
