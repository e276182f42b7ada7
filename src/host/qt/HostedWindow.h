#pragma once
// What the Qt host keeps for each platform window it presents, and the
// small handle helpers its parts share. Not for program code.
#include <QPointer>
#include <QSize>
#include <memory>
#include <string>

#include "host/qt/QtHost.h"
#include "host/qt/WindowInput.h"
#include "platform/Types.h"

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace qthost {

class MenuBridge;
class ScrollBarBridge;
class SurfaceView;

struct QtHost::Hosted {
    HWND hwnd = 0;
    WindowKind kind = WindowKind::Child;
    QPointer<QWidget> outer; // what is placed and shown
    QPointer<QWidget> body;  // the view, or the view with its scroll bars
    QPointer<SurfaceView> view;
    QPointer<QMdiArea> area;
    QPointer<QMdiSubWindow> sub;
    QPointer<ScrollBarBridge> bars[2]; // SB_HORZ, SB_VERT
    QPointer<MenuBridge> menu;
    std::unique_ptr<WindowInput> input;
    QSize caretSize;
    HBITMAP caretBitmap = 0;
};

// The window's text, as the platform holds it (Johab bytes).
std::string WindowText(HWND hwnd);
RECT ClientRectOf(HWND hwnd);

} // namespace qthost
