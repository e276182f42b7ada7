/*
 * Keeps the caret shown by the owning window's view in step with the platform's caret state.
 * CaretChanged first hides the caret in the former owner, then renews the shape when the size or
 * bitmap changed or the overlay is empty. Position and visibility are applied last on each call,
 * so a plain move rebuilds no picture.
 */
#include "host/qt/QtHost.h"

#include <QImage>
#include <algorithm>

#include "host/qt/CaretOverlay.h"
#include "host/qt/HostedWindow.h"
#include "host/qt/SurfaceView.h"
#include "platform/Caret.h"

namespace qthost {

void QtHost::CaretChanged() {
    const CaretState state = GetCaretState();
    if (caretOwner_ != state.owner) {
        if (SurfaceView* old = surfaceOf(caretOwner_)) {
            old->caret().setVisible(false);
        }
        caretOwner_ = state.owner;
        // Forgetting the remembered size and bitmap makes the comparison below find a difference,
        // so the shape is set afresh for the new owner.
        if (Hosted* h = find(caretOwner_)) {
            h->caretSize = {};
            h->caretBitmap = 0;
        }
    }
    Hosted* h = find(state.owner);
    if (h == nullptr || h->view == nullptr) {
        return;
    }
    CaretOverlay& caret = h->view->caret();
    const QSize size(state.width, state.height);
    if (size != h->caretSize || state.bitmap != h->caretBitmap || caret.rect().isEmpty()) {
        h->caretSize = size;
        h->caretBitmap = state.bitmap;
        QImage picture;
        const auto count = static_cast<std::size_t>(std::max(0, state.width)) *
                           static_cast<std::size_t>(std::max(0, state.height));
        // Too little shape data leaves the picture null, and setShape() receives it that way.
        if (count > 0 && state.shape.size() >= count) {
            picture = QImage(state.width, state.height, QImage::Format_RGB32);
            for (int y = 0; y < state.height; ++y) {
                for (int x = 0; x < state.width; ++x) {
                    const bool set =
                        state.shape[static_cast<std::size_t>(y * state.width + x)] != 0;
                    picture.setPixel(x, y, set ? 0xFFFFFFFFu : 0xFF000000u);
                }
            }
        }
        caret.setShape(QRect(state.x, state.y, state.width, state.height), picture);
    }
    caret.setPosition(QPoint(state.x, state.y));
    caret.setVisible(state.visible);
}

} // namespace qthost
