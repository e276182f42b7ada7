// The zoom setting while the program runs: the Zoom menu in the corner of
// the frame's menu bar, and what a new zoom changes.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "host/qt/BitmapImage.h"
#include "host/qt/BitmapMenuStyle.h"
#include "host/qt/HostedWindow.h"
#include "host/qt/MenuBridge.h"
#include "host/qt/QtHost.h"
#include "host/qt/SurfaceView.h"
#include "platform/Resources.h"
#include "platform/Window.h"

namespace qthost {

void QtHost::addZoomMenu(QMainWindow* main) {
    QMenuBar* bar = main->menuBar();
    if (bar->cornerWidget(Qt::TopRightCorner) != nullptr) {
        return;
    }
    // Beside the program's own bar, which is rebuilt from its model: a corner
    // widget stays when the bar's items are replaced.
    auto* button = new QToolButton(bar);
    button->setText(QStringLiteral("Zoom"));
    button->setToolTip(QStringLiteral("Screen pixels per glyph pixel"));
    button->setPopupMode(QToolButton::InstantPopup);
    button->setAutoRaise(true);
    auto* menu = new QMenu(button);
    for (int z = 1; z <= 4; ++z) {
        QAction* action = menu->addAction(QStringLiteral("%1 x").arg(z));
        action->setCheckable(true);
        action->setData(z);
        connect(action, &QAction::triggered, this, [this, z] {
            // Not inside the menu's own signal: the bar is rebuilt.
            QTimer::singleShot(0, this, [this, z] { setZoom(z); });
        });
    }
    connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
        for (QAction* action : menu->actions()) {
            action->setChecked(action->data().toInt() == zoom_);
        }
    });
    button->setMenu(menu);
    bar->setCornerWidget(button, Qt::TopRightCorner);
}

bool QtHost::zoomKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held != Qt::ControlModifier) {
        return false;
    }
    int zoom = zoom_;
    if (qtKey == Qt::Key_Equal || qtKey == Qt::Key_Plus) {
        zoom = zoom_ + 1;
    } else if (qtKey == Qt::Key_Minus) {
        zoom = zoom_ - 1;
    } else if (qtKey == Qt::Key_0) {
        zoom = startZoom_;
    } else {
        return false;
    }
    // Not inside the key's own event: the windows are placed anew.
    QTimer::singleShot(0, this, [this, zoom] { setZoom(zoom); });
    return true;
}

void QtHost::applyDesktopZoom() {
    if (auto* style = qobject_cast<BitmapMenuStyle*>(QApplication::style())) {
        style->setScale(zoom_);
    }
    QFont font = baseFont_;
    if (baseFont_.pointSizeF() > 0) {
        font.setPointSizeF(baseFont_.pointSizeF() * zoom_);
    } else if (baseFont_.pixelSize() > 0) {
        font.setPixelSize(baseFont_.pixelSize() * zoom_);
    }
    // Setting the font tells every widget, which lays itself out again and
    // so also takes the style's new sizes.
    QApplication::setFont(font);
}

void QtHost::setZoom(int zoom) {
    zoom = std::clamp(zoom, 1, 8);
    if (zoom == zoom_) {
        return;
    }
    zoom_ = zoom;
    applyDesktopZoom();
    for (auto& [hwnd, h] : windows_) {
        if (h->view != nullptr) {
            h->view->setZoom(zoom_);
            const HCURSOR cursor = GetClassCursor(hwnd);
            if (const CursorResource* picture = cursor != 0 ? GetCursorPicture(cursor) : nullptr) {
                h->view->setCursor(CursorOfPicture(*picture, zoom_));
            }
        }
    }
    // Parents first (creation order is parent before child), so each child is
    // placed in its parent's new scale.
    for (const HWND hwnd : AllWindows()) {
        Hosted* h = find(hwnd);
        if (h == nullptr) {
            continue;
        }
        if (h->kind == WindowKind::Child || h->kind == WindowKind::MdiClient) {
            placeChild(*h);
        } else {
            resizeToClient(*h);
        }
        presentAll(*h);
        if (h->kind == WindowKind::Frame && h->menu != nullptr) {
            // The menu bitmaps are scaled when the bar is built.
            delete h->menu.data();
            buildMenuBar(*h);
        }
    }
}

} // namespace qthost
