/*
 * Keeps each frame's menu bar in step with the platform's menu model. Changes are gathered into
 * one refresh on a later turn of the event loop, which walks the frames and creates or syncs their
 * MenuBridge. The bridge calls back here when a popup opens, an item is chosen or the window list
 * must be filled.
 */
#include "host/qt/QtHost.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "host/qt/DesktopText.h"
#include "host/qt/HostedWindow.h"
#include "host/qt/MenuBridge.h"
#include "platform/Host.h"
#include "platform/MdiFrame.h"
#include "platform/Menu.h"

namespace qthost {

void QtHost::MenuChanged(HWND hwnd) {
    (void)hwnd;
    scheduleMenuRefresh();
}

void QtHost::scheduleMenuRefresh() {
    if (menuRefreshPending_) {
        return;
    }
    menuRefreshPending_ = true;
    QTimer::singleShot(0, this, [this] { refreshMenus(); });
}

void QtHost::refreshMenus() {
    // Lowered first, so a change made during the rebuild schedules another refresh.
    menuRefreshPending_ = false;
    for (auto& [hwnd, h] : windows_) {
        if (h->kind == WindowKind::Frame) {
            buildMenuBar(*h);
        }
    }
}

void QtHost::buildMenuBar(Hosted& h) {
    auto* main = qobject_cast<QMainWindow*>(h.outer);
    if (main == nullptr) {
        return;
    }
    const HWND hwnd = h.hwnd;
    const HMENU menu = GetMenu(hwnd);
    if (h.menu == nullptr) {
        if (menu == 0) {
            return;
        }
        const qreal ratio = main->devicePixelRatioF();
        // Rounds to whole device pixels: a ratio of 1.25 at zoom 2 gives 2.5 and so 3.
        const int scale = std::max(1, static_cast<int>(std::lround(ratio * zoom_)));
        MenuBridge::Callbacks callbacks;
        callbacks.command = [hwnd](UINT command) { DeliverMenuCommand(hwnd, command); };
        callbacks.aboutToOpen = [this, hwnd] {
            DeliverInitMenu(hwnd, GetMenu(hwnd));
            // The program's handler may have destroyed the window or replaced its menu, so both
            // are looked up again by handle; no Hosted reference is captured.
            if (Hosted* again = find(hwnd); again != nullptr && again->menu != nullptr) {
                again->menu->sync(GetMenu(hwnd), false);
            }
        };
        callbacks.windowMenu = [hwnd] { return GetMdiWindowMenu(hwnd); };
        callbacks.fillWindowList = [this, hwnd](QMenu* popup) { fillWindowList(popup, hwnd); };
        h.menu = new MenuBridge(main->menuBar(), std::move(callbacks), scale, ratio);
        addZoomMenu(main);
    }
    if (h.menu->popupOpen()) {
        // Never pull a menu away under the user: states now, the rest later.
        h.menu->sync(menu, false);
        QTimer::singleShot(100, this, [this] { scheduleMenuRefresh(); });
        return;
    }
    h.menu->sync(menu, true);
}

void QtHost::fillWindowList(QMenu* popup, HWND frame) {
    const char* const kListProperty = "dalmoeWindowList";
    // actions() returns a copy of the list, so entries can be removed while looping. The property
    // marks what this function added last time; the program's own items stay.
    for (QAction* action : popup->actions()) {
        if (action->property(kListProperty).toBool()) {
            popup->removeAction(action);
            action->deleteLater();
        }
    }
    const std::vector<HWND> children = GetMdiChildWindows(frame);
    if (children.empty()) {
        return;
    }
    const HWND active = GetActiveMdiChild(frame);
    QAction* separator = popup->addSeparator();
    separator->setProperty(kListProperty, true);
    int number = 1;
    for (const HWND hwnd : children) {
        // The title is filled in last, so a %1 within a caption stays literal text.
        const QString text =
            QStringLiteral("&%1 %2").arg(number++).arg(JohabToDisplay(WindowText(hwnd).c_str()));
        QAction* action = popup->addAction(text);
        action->setProperty(kListProperty, true);
        action->setCheckable(true);
        action->setChecked(hwnd == active);
        connect(action, &QAction::triggered, this, [hwnd] {
            // The entry can outlive its window, so the handle is checked when it is chosen.
            if (IsWindow(hwnd)) {
                ActivateMdiChild(hwnd);
            }
        });
    }
}

} // namespace qthost
