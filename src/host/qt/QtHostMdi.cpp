/*
 * Connects the platform's MDI commands with the QMdiArea and keeps the active document the same on
 * both sides. The program's activations arrive in MdiActivated, Qt's in onSubWindowActivated. Each
 * compares with the other side's active window first, and activating_ marks the host's own change,
 * so neither echoes back.
 */
#include "host/qt/QtHost.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "host/qt/HostedWindow.h"
#include "platform/Host.h"
#include "platform/MdiFrame.h"

namespace qthost {

void QtHost::MdiTile(HWND client) {
    if (QMdiArea* area = mdiAreaOf(client)) {
        area->tileSubWindows();
    }
}

void QtHost::MdiCascade(HWND client) {
    if (QMdiArea* area = mdiAreaOf(client)) {
        area->cascadeSubWindows();
    }
}

void QtHost::MdiArrangeIcons(HWND client) {
    QMdiArea* area = mdiAreaOf(client);
    if (area == nullptr) {
        return;
    }
    // Minimised windows in a row along the bottom, left to right.
    int x = 0;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized()) {
            continue;
        }
        const QSize size = sub->size();
        if (x + size.width() > area->viewport()->width() && x > 0) {
            x = 0;
        }
        sub->move(x, area->viewport()->height() - size.height());
        x += size.width();
    }
}

void QtHost::MdiActivated(HWND client, HWND child) {
    QMdiArea* area = mdiAreaOf(client);
    QMdiSubWindow* sub = subWindowOf(child);
    if (area == nullptr || sub == nullptr || area->activeSubWindow() == sub) {
        return;
    }
    activating_ = true;
    area->setActiveSubWindow(sub);
    activating_ = false;
}

void QtHost::onSubWindowActivated(HWND client, QMdiSubWindow* sub) {
    // Qt reports a null subwindow when none is active; the program's active child is left alone
    // then.
    if (activating_ || sub == nullptr) {
        return;
    }
    for (const auto& [hwnd, h] : windows_) {
        if (h->sub == sub) {
            if (GetActiveMdiChild(client) != hwnd) {
                ActivateMdiChild(hwnd);
            }
            // Leaves the loop at once, since ActivateMdiChild() hands control to the platform and
            // windows_ may have changed.
            return;
        }
    }
}

} // namespace qthost
