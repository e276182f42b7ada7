/*
 * Builds the Qt widgets for a platform window and takes them down again. WindowCreated derives a
 * kind from the window's role and runs the factory for it, which sets h.outer, the widget the rest
 * of the host moves, shows and titles; most factories wrap the surface view made by createBody. A
 * parent has to be hosted before its children, since factories look up its widgets. User actions
 * return to the platform through callbacks that hold the window handle, not the record, so they do
 * not depend on the record's lifetime.
 */
#include "host/qt/QtHost.h"

#include <QApplication>
#include <QGridLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "host/qt/BitmapImage.h"
#include "host/qt/DesktopText.h"
#include "host/qt/FileDrop.h"
#include "host/qt/HostWidgets.h"
#include "host/qt/HostedWindow.h"
#include "host/qt/ScrollBarBridge.h"
#include "host/qt/SurfaceView.h"
#include "platform/Dialog.h"
#include "platform/Resources.h"
#include "platform/ScrollBar.h"
#include "platform/Window.h"

namespace qthost {
namespace {

constexpr int kMaxWheelLines = 30; // lines one wheel event may scroll

Qt::CursorShape ShapeOfSystemCursor(WORD id) {
    switch (id) {
    case IDC_IBEAM:
        return Qt::IBeamCursor;
    case IDC_WAIT:
        return Qt::WaitCursor;
    case IDC_CROSS:
        return Qt::CrossCursor;
    case IDC_UPARROW:
        return Qt::UpArrowCursor;
    case IDC_SIZE:
        return Qt::SizeAllCursor;
    case IDC_SIZENWSE:
        return Qt::SizeFDiagCursor;
    case IDC_SIZENESW:
        return Qt::SizeBDiagCursor;
    case IDC_SIZEWE:
        return Qt::SizeHorCursor;
    case IDC_SIZENS:
        return Qt::SizeVerCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// How the host presents a window of a role; a document window needs the
// MDI area of its client, else it is shown as a plain child.
WindowKind KindOfRole(WindowRole role, bool clientHasArea) {
    switch (role) {
    case WindowRole::Frame:
        return WindowKind::Frame;
    case WindowRole::MdiClient:
        return WindowKind::MdiClient;
    case WindowRole::MdiChild:
        return clientHasArea ? WindowKind::MdiChild : WindowKind::Child;
    case WindowRole::Dialog:
        return WindowKind::Dialog;
    // Listed by name instead of under a default, so a compiler that checks enum switches can point
    // here when a role is added.
    case WindowRole::None:
    case WindowRole::Control:
    case WindowRole::ToolWindow:
        break;
    }
    return WindowKind::Child;
}

} // namespace

// Needs h.hwnd and h.kind set. Fills in the view, input, body and bars, and leaves h.outer to the
// factory. Document windows pass a null parent, which also skips the icon.
void QtHost::createBody(Hosted& h, QWidget* parent) {
    const DWORD style = GetWindowStyle(h.hwnd);
    const HICON icon = GetClassIcon(h.hwnd);
    const HCURSOR cursor = GetClassCursor(h.hwnd);
    auto* view = new SurfaceView();
    // The surface is looked up afresh on each call, so the view does not hold on to pixels of a
    // surface that is gone; it gets an empty view instead.
    view->setSource([hwnd = h.hwnd] {
        const Surface* s = GetWindowSurface(hwnd);
        return s == nullptr ? PixelView{}
                            : PixelView{s->Pixels().data(), s->Width(), s->Height(), s->Width()};
    });
    view->setZoom(zoom_);
    h.input =
        std::make_unique<WindowInput>(*this, h.hwnd, (GetClassStyle(h.hwnd) & CS_DBLCLKS) != 0);
    view->setInput(h.input.get());
    h.view = view;
    // Decided once, at creation: with neither style the bars stay null for good. With either one
    // both bars are made, and the platform's state decides which is shown.
    if ((style & (WS_VSCROLL | WS_HSCROLL)) == 0) {
        view->setParent(parent);
        h.body = view;
    } else {
        auto* body = new QWidget(parent);
        auto* grid = new QGridLayout(body);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
        view->setParent(body);
        grid->addWidget(view, 0, 0);
        const HWND hwnd = h.hwnd;
        auto* vbar = new QScrollBar(Qt::Vertical, body);
        auto* hbar = new QScrollBar(Qt::Horizontal, body);
        grid->addWidget(vbar, 0, 1);
        grid->addWidget(hbar, 1, 0);
        const auto sender = [hwnd](int bar) {
            return [hwnd, bar](int code, int pos) {
                DeliverScroll(hwnd, bar, static_cast<WPARAM>(code), pos);
            };
        };
        const auto tracker = [hwnd](UINT message) {
            return [hwnd, message](int pos) {
                SendMessage(hwnd, message, SB_THUMBTRACK, MAKELONG(static_cast<WORD>(pos), 0));
            };
        };
        h.bars[1] = new ScrollBarBridge(vbar, sender(SB_VERT), tracker(WM_VSCROLL));
        h.bars[0] = new ScrollBarBridge(hbar, sender(SB_HORZ), tracker(WM_HSCROLL));
        // The wheel scrolls as the arrows of the vertical bar do, one
        // action per line.
        view->setWheelHandler([hwnd](int lines) {
            const WPARAM code = lines < 0 ? SB_LINEUP : SB_LINEDOWN;
            // Turning by -45 lines sends 30 SB_LINEUP actions, and 0 sends none. The window and
            // its bar are tested again before each one, because handling a scroll may destroy the
            // window or hide the bar.
            for (int n = std::min(std::abs(lines), kMaxWheelLines); n > 0 && IsWindow(hwnd); --n) {
                if (!GetScrollBarState(hwnd, SB_VERT).shown) {
                    return;
                }
                DeliverScroll(hwnd, SB_VERT, code, 0);
            }
        });
        h.body = body;
    }
    // The class icon, on the windows that show one.
    if (icon != 0 && parent != nullptr && parent->isWindow()) {
        if (const Surface* picture = GetIconPicture(icon)) {
            parent->setWindowIcon(QIcon(QPixmap::fromImage(ImageOfSurface(*picture))));
            if (h.kind == WindowKind::Frame) {
                // Document windows and dialogs without an icon of their own
                // show the program's, not the toolkit's.
                QApplication::setWindowIcon(parent->windowIcon());
            }
        }
    }
    // The class cursor.
    if (cursor != 0) {
        if (const CursorResource* picture = GetCursorPicture(cursor)) {
            view->setCursor(CursorOfPicture(*picture, zoom_));
        } else {
            view->setCursor(ShapeOfSystemCursor(GetSystemCursorId(cursor)));
        }
    }
}

// ---- one factory per kind of window ----

void QtHost::makeFrame(Hosted& h, const QString& title) {
    const HWND hwnd = h.hwnd;
    auto* frame = new FrameWindow([hwnd] { DeliverClose(hwnd); });
    createBody(h, frame);
    frame->setCentralWidget(h.body);
    frame->setWindowTitle(title);
    AcceptFileDrops(*frame);
    // Clicks and Tab do not move the focus to the frame's own surface; FocusChanged can still set
    // it from code.
    h.view->setFocusPolicy(Qt::NoFocus);
    h.outer = frame;
}

// Makes no surface view, so presenting, resizing and focusing skip this window. Setting h.area is
// what lets later document windows become MDI subwindows and sends other children to the area's
// viewport.
void QtHost::makeMdiClient(Hosted& h, const QString& title) {
    (void)title;
    const HWND hwnd = h.hwnd;
    auto* area = new QMdiArea(childParentOf(GetParent(hwnd)));
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(area, &QMdiArea::subWindowActivated, this,
            [this, hwnd](QMdiSubWindow* sub) { onSubWindowActivated(hwnd, sub); });
    h.area = area;
    h.outer = area;
}

void QtHost::makeMdiChild(Hosted& h, const QString& title) {
    const HWND hwnd = h.hwnd;
    auto* doc = new DocumentWindow([hwnd] { DeliverClose(hwnd); });
    createBody(h, nullptr);
    doc->setWidget(h.body);
    doc->setWindowTitle(title);
    // Closing must not delete the widget; WindowDestroyed does that. The area looked up below
    // exists because KindOfRole picks this kind only when it does.
    doc->setAttribute(Qt::WA_DeleteOnClose, false);
    mdiAreaOf(GetParent(hwnd))->addSubWindow(doc);
    h.view->setFocusPolicy(Qt::StrongFocus);
    h.sub = doc;
    h.outer = doc;
}

void QtHost::makeDialog(Hosted& h, const QString& title) {
    const HWND hwnd = h.hwnd;
    auto* dialog =
        new DialogWindow(dialogParentFor(GetParent(hwnd)), [hwnd] { DeliverClose(hwnd); });
    createBody(h, dialog);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    // Holds the dialog at its content's size, which is why resizeToClient stops after setting the
    // view's size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(h.body);
    dialog->setWindowTitle(title);
    // The buttons the template asks for and no others: a caption and a
    // system menu give a title and a close button, never minimise or maximise.
    const DWORD style = GetWindowStyle(hwnd);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so both must match; testing for
    // non-zero would give a title to a dialog with only a border.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        flags |= Qt::WindowTitleHint;
    }
    if ((style & WS_SYSMENU) != 0) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if ((style & WS_MINIMIZEBOX) != 0) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if ((style & WS_MAXIMIZEBOX) != 0) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    dialog->setWindowFlags(flags);
    h.view->setFocusPolicy(Qt::StrongFocus);
    h.outer = dialog;
}

void QtHost::makeChild(Hosted& h, const QString& title) {
    (void)title;
    const HWND parent = GetParent(h.hwnd);
    createBody(h, childParentOf(parent));
    const Hosted* parentHosted = find(parent);
    const bool inDialog = parentHosted != nullptr && parentHosted->kind == WindowKind::Dialog;
    h.view->setFocusPolicy(inDialog ? Qt::ClickFocus : Qt::NoFocus);
    // A child has no window around its body. With scroll bars the body is the container holding
    // them, so placeChild adds their size to the client's.
    h.outer = h.body;
}

QtHost::Factory QtHost::factoryOf(WindowKind kind) {
    struct Entry {
        WindowKind kind;
        Factory make;
    };
    static constexpr Entry kFactories[] = {
        {WindowKind::Frame, &QtHost::makeFrame},
        {WindowKind::MdiClient, &QtHost::makeMdiClient},
        {WindowKind::MdiChild, &QtHost::makeMdiChild},
        {WindowKind::Dialog, &QtHost::makeDialog},
        {WindowKind::Child, &QtHost::makeChild},
    };
    for (const Entry& e : kFactories) {
        if (e.kind == kind) {
            return e.make;
        }
    }
    return &QtHost::makeChild;
}

void QtHost::WindowCreated(HWND hwnd) {
    if (!IsWindow(hwnd) || find(hwnd) != nullptr) {
        return;
    }
    auto hosted = std::make_unique<Hosted>();
    Hosted& h = *hosted;
    h.hwnd = hwnd;
    h.kind = KindOfRole(GetWindowRole(hwnd), mdiAreaOf(GetParent(hwnd)) != nullptr);
    (this->*factoryOf(h.kind))(h, JohabToDisplay(WindowText(hwnd).c_str()));
    // Recorded only after the factory has run: until then find() returns null and notifications
    // for this window are dropped, so position, scroll bars and pixels are applied below. Moving
    // the unique_ptr leaves h valid, as the record itself stays put.
    windows_[hwnd] = std::move(hosted);
    if (h.kind == WindowKind::Child || h.kind == WindowKind::MdiClient) {
        // Hidden until the platform shows it: a child Qt would otherwise
        // show with its parent.
        h.outer->hide();
        placeChild(h);
    } else {
        resizeToClient(h);
    }
    for (const int bar : {SB_HORZ, SB_VERT}) {
        applyScrollBar(h, bar);
    }
    presentAll(h);
    // Catches up with a window already visible before it was hosted.
    if (IsWindowVisible(hwnd)) {
        WindowShown(hwnd, true);
    }
}

void QtHost::WindowDestroyed(HWND hwnd) {
    const auto it = windows_.find(hwnd);
    if (it == windows_.end()) {
        return;
    }
    // The record leaves the map first, so calls set off by the teardown no longer find the window,
    // while h keeps it alive to the end.
    std::unique_ptr<Hosted> h = std::move(it->second);
    windows_.erase(it);
    if (caretOwner_ == hwnd) {
        caretOwner_ = 0;
    }
    if (h->view != nullptr) {
        h->view->setInput(nullptr);
    }
    if (auto* frame = qobject_cast<FrameWindow*>(h->outer)) {
        frame->detach();
    }
    // The platform picks the next active document itself.
    const bool wasActivating = activating_;
    // The old value is put back afterwards, since a window may be destroyed in the middle of an
    // activation.
    activating_ = true;
    if (auto* doc = qobject_cast<DocumentWindow*>(h->outer)) {
        doc->detach();
    }
    if (auto* dialog = qobject_cast<DialogWindow*>(h->outer)) {
        dialog->detach();
        if (dialog->isVisible()) {
            // Ends the dialog's modal loop, if one is running, with a cancel result.
            dialog->done(IDCANCEL);
        }
    }
    if (h->outer != nullptr) {
        h->outer->hide();
        // Deletion waits for the event loop because this call may come from one of the widget's
        // own event handlers; hiding it takes effect at once.
        h->outer->deleteLater();
    }
    activating_ = wasActivating;
    // The input object may be the caller of this very notification.
    retired_.push_back(std::move(h->input));
    QTimer::singleShot(0, this, [this] { retired_.clear(); });
}

} // namespace qthost
