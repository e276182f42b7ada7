#include "host/qt/QtProgram.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QSessionManager>
#include <algorithm>
#include <cmath>

#include "host/qt/QtHost.h"
#include "platform/Application.h"
#include "platform/Host.h"
#include "platform/Window.h"

namespace qthost {

int DefaultZoom() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return 1;
    }
    // Qt's own ratio already doubles a scaled screen; what remains is the
    // density it does not scale for.
    const double ratio = screen->devicePixelRatio();
    const double dpi = screen->physicalDotsPerInch() / std::max(ratio, 1.0);
    const int zoom = static_cast<int>(std::lround(dpi / 120.0));
    return std::clamp(zoom, 1, 4);
}

int RunProgram(int argc, char** argv, int zoom, const std::function<int()>& program) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("dalmoe");
    QGuiApplication::setDesktopFileName("dalmoe");
    QtHost host(zoom > 0 ? zoom : DefaultZoom());
    QObject::connect(&app, &QGuiApplication::commitDataRequest, [](QSessionManager& manager) {
        const TApplication* a = GetApplicationObject();
        if (a == nullptr || a->MainWindow == nullptr || a->MainWindow->HWindow == 0) {
            return;
        }
        if (!manager.allowsInteraction()) {
            return;
        }
        const HWND frame = a->MainWindow->HWindow;
        DeliverClose(frame);
        manager.release();
        // Still open: a document's owner cancelled, so the logout is too.
        if (IsWindow(frame)) {
            manager.cancel();
        }
    });
    return program();
}

} // namespace qthost
