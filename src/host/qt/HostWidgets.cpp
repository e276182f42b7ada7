#include "host/qt/HostWidgets.h"

#include <QCloseEvent>

namespace qthost {

// The window stays until the program destroys it; a closing that the host
// itself starts (when the platform window is gone) has no handler left.
void FrameWindow::closeEvent(QCloseEvent* event) {
    if (onClose_) {
        event->ignore();
        // A copy: the handler may end the window and with it this member.
        const CloseRequest request = onClose_;
        request();
        return;
    }
    QMainWindow::closeEvent(event);
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
    if (onClose_) {
        event->ignore();
        // A copy: the handler may end the window and with it this member.
        const CloseRequest request = onClose_;
        request();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

void DialogWindow::reject() {
    if (onClose_) {
        const CloseRequest request = onClose_;
        request();
        return;
    }
    QDialog::reject();
}

} // namespace qthost
