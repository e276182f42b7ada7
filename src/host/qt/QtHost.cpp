/*
 * Carries the platform's window notifications over to the Qt widgets that show those windows. A
 * notification about a window looks its handle up in windows_ through find() and is dropped when
 * there is no record. Sizes and pixels flow outward: rectangles are read back from the platform,
 * scaled and set on widgets, and surfaces are handed to the views. Posted messages run through one
 * queued pump per turn of Qt's loop, and loopRunning_ decides whether posting and quitting touch
 * that loop.
 */
#include "host/qt/QtHost.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "host/qt/BitmapMenuStyle.h"
#include "host/qt/DesktopText.h"
#include "host/qt/HostWidgets.h"
#include "host/qt/HostedWindow.h"
#include "host/qt/ScrollBarBridge.h"
#include "host/qt/SurfaceView.h"
#include "platform/Dialog.h"
#include "platform/ScrollBar.h"
#include "platform/Window.h"

namespace qthost {
namespace {

constexpr SIZE kDefaultFrameClient{800, 560};
constexpr SIZE kDefaultClient{400, 300};

} // namespace

std::string WindowText(HWND hwnd) {
    const int length = GetWindowTextLength(hwnd);
    if (length <= 0) {
        return {};
    }
    // The length leaves out the terminator, so a 5-character title needs a 6-byte buffer and is
    // cut back to 5 below. The clamp keeps an odd count inside the buffer.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int got = GetWindowText(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::clamp(got, 0, length)));
    return text;
}

RECT ClientRectOf(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}

// A zoom of 0 or less becomes 1. startZoom_ copies the clamped value, which relies on zoom_ being
// declared before it in the class.
QtHost::QtHost(int zoom) : zoom_(std::max(zoom, 1)), startZoom_(zoom_), modal_(*this) {
    if (qobject_cast<BitmapMenuStyle*>(QApplication::style()) == nullptr) {
        QApplication::setStyle(new BitmapMenuStyle(QApplication::style()->name()));
    }
    baseFont_ = QApplication::font();
    applyDesktopZoom();
    // The program ends its run itself (PostQuitMessage); Qt closing its last
    // window on its own would also end every modal loop started later.
    QApplication::setQuitOnLastWindowClosed(false);
    previousHost_ = SetHost(this);
    previousModal_ = SetModalService(&modal_);
}

// Gives the platform its previous host back before touching the widgets, so their teardown brings
// no notifications here. One pass then detaches the windows and their input objects; deleting
// waits for a second pass, because a frame takes the widgets inside it along.
QtHost::~QtHost() {
    if (auto* style = qobject_cast<BitmapMenuStyle*>(QApplication::style())) {
        style->setScale(1);
    }
    QApplication::setFont(baseFont_);
    SetModalService(previousModal_);
    SetHost(previousHost_);
    for (auto& [hwnd, h] : windows_) {
        if (h->view != nullptr) {
            h->view->setInput(nullptr);
        }
        if (auto* frame = qobject_cast<FrameWindow*>(h->outer)) {
            frame->detach();
        }
        if (auto* doc = qobject_cast<DocumentWindow*>(h->outer)) {
            doc->detach();
        }
        if (auto* dialog = qobject_cast<DialogWindow*>(h->outer)) {
            dialog->detach();
        }
    }
    // Top-level Qt windows own everything else.
    for (auto& [hwnd, h] : windows_) {
        if ((h->kind == WindowKind::Frame || h->kind == WindowKind::Dialog) &&
            h->outer != nullptr) {
            delete h->outer.data();
        }
    }
    windows_.clear();
    retired_.clear();
}

// The pointer stays good while other windows come and go, since the map holds each record by
// unique_ptr; WindowDestroyed ends it.
QtHost::Hosted* QtHost::find(HWND hwnd) const {
    const auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : it->second.get();
}

QWidget* QtHost::widgetOf(HWND hwnd) const {
    const Hosted* h = find(hwnd);
    return h != nullptr ? h->outer.data() : nullptr;
}

SurfaceView* QtHost::surfaceOf(HWND hwnd) const {
    const Hosted* h = find(hwnd);
    return h != nullptr ? h->view.data() : nullptr;
}

QMdiArea* QtHost::mdiAreaOf(HWND client) const {
    const Hosted* h = find(client);
    return h != nullptr ? h->area.data() : nullptr;
}

QMdiSubWindow* QtHost::subWindowOf(HWND child) const {
    const Hosted* h = find(child);
    return h != nullptr ? h->sub.data() : nullptr;
}

ScrollBarBridge* QtHost::scrollBarOf(HWND hwnd, int bar) const {
    const Hosted* h = find(hwnd);
    if (h == nullptr || (bar != SB_HORZ && bar != SB_VERT)) {
        return nullptr;
    }
    // Slot 0 is the horizontal bar and slot 1 the vertical one. Both are null for a window created
    // with neither scroll bar style.
    return h->bars[bar == SB_VERT ? 1 : 0].data();
}

QMenuBar* QtHost::menuBarOf(HWND hwnd) const {
    const Hosted* h = find(hwnd);
    if (h == nullptr) {
        return nullptr;
    }
    auto* main = qobject_cast<QMainWindow*>(h->outer);
    // QMainWindow::menuBar() makes an empty bar when there is none yet, so asking for a frame's
    // bar can create it.
    return main != nullptr ? main->menuBar() : nullptr;
}

std::optional<WindowKind> QtHost::kindOf(HWND hwnd) const {
    const Hosted* h = find(hwnd);
    return h != nullptr ? std::optional<WindowKind>(h->kind) : std::nullopt;
}

// The nearest hosted window up the owner chain wins, and its top-level window is returned. Without
// one, the active window counts only if a visible hosted window lives in it; then comes the first
// visible frame, and otherwise null.
QWidget* QtHost::dialogParentFor(HWND owner) const {
    for (HWND w = owner; w != 0; w = GetParent(w)) {
        if (const Hosted* h = find(w); h != nullptr && h->outer != nullptr) {
            return h->outer->window();
        }
    }
    // Otherwise the program's active window; never a window on its way out.
    QWidget* active = QApplication::activeWindow();
    QWidget* frame = nullptr;
    for (const auto& [hwnd, h] : windows_) {
        if (h->outer == nullptr || !h->outer->isVisible()) {
            continue;
        }
        if (h->outer->window() == active) {
            return active;
        }
        if (h->kind == WindowKind::Frame && frame == nullptr) {
            frame = h->outer;
        }
    }
    return frame;
}

QWidget* QtHost::childParentOf(HWND parent) const {
    const Hosted* h = find(parent);
    if (h == nullptr) {
        return nullptr;
    }
    if (h->area != nullptr) {
        return h->area->viewport();
    }
    return h->view.data();
}

void QtHost::placeChild(Hosted& h) {
    if (h.outer == nullptr) {
        return;
    }
    RECT r{};
    GetWindowRect(h.hwnd, &r);
    const SurfaceView* parentView = surfaceOf(GetParent(h.hwnd));
    // Qt units per platform pixel. A parent view of scale 4 on a screen of ratio 2 gives 2, so a
    // child at left 10 goes to 20. An MDI area has no view, so the zoom serves.
    const double f = parentView != nullptr ? parentView->scale() / parentView->devicePixelRatioF()
                                           : static_cast<double>(zoom_);
    QSize extra(0, 0);
    for (const auto& bar : h.bars) {
        // Scroll bars sit outside the client surface, so the widget grows by their size, unscaled.
        // isHidden() is used because isVisible() would miss a bar whose parent is not on screen
        // yet.
        if (bar != nullptr && !bar->bar()->isHidden()) {
            if (bar->bar()->orientation() == Qt::Vertical) {
                extra.rwidth() += bar->bar()->sizeHint().width();
            } else {
                extra.rheight() += bar->bar()->sizeHint().height();
            }
        }
    }
    const int width = std::max(0, static_cast<int>(r.right - r.left));
    const int height = std::max(0, static_cast<int>(r.bottom - r.top));
    h.outer->setGeometry(static_cast<int>(r.left * f), static_cast<int>(r.top * f),
                         static_cast<int>(width * f) + extra.width(),
                         static_cast<int>(height * f) + extra.height());
}

void QtHost::resizeToClient(Hosted& h) {
    if (h.outer == nullptr || h.view == nullptr) {
        return;
    }
    const RECT r = ClientRectOf(h.hwnd);
    const QSize client(r.right - r.left, r.bottom - r.top);
    if (client.isEmpty()) {
        return;
    }
    h.view->setPreferredSurfaceSize(client);
    if (h.kind == WindowKind::Dialog) {
        return; // its layout holds it at the view's size
    }
    const QSize wanted = h.view->logicalSizeOf(client);
    if (!h.outer->isVisible()) {
        h.outer->resize(h.outer->sizeHint());
        return;
    }
    // What surrounds the view (menu bar, scroll bars) keeps its size: a window of 820x640 around a
    // view of 800x560 becomes 1020x640 when the view should be 1000x560.
    if (h.view->size() != wanted) {
        h.outer->resize(h.outer->size() - h.view->size() + wanted);
    }
}

void QtHost::presentAll(Hosted& h) {
    if (h.view == nullptr) {
        return;
    }
    const Surface* surface = GetWindowSurface(h.hwnd);
    if (surface == nullptr) {
        return;
    }
    h.view->present(
        PixelView{surface->Pixels().data(), surface->Width(), surface->Height(), surface->Width()});
}

void QtHost::WindowMoved(HWND hwnd) {
    Hosted* h = find(hwnd);
    if (h == nullptr) {
        return;
    }
    // These two lie where the platform puts them inside their parent. The others take only their
    // size from it; their position is left to the desktop or the MDI area.
    if (h->kind == WindowKind::Child || h->kind == WindowKind::MdiClient) {
        placeChild(*h);
    } else {
        resizeToClient(*h);
    }
}

void QtHost::WindowShown(HWND hwnd, bool visible) {
    Hosted* h = find(hwnd);
    if (h == nullptr || h->outer == nullptr) {
        return;
    }
    if (h->kind == WindowKind::Dialog && IsModalDialog(hwnd)) {
        return; // shown by its modal run
    }
    if (visible && h->kind == WindowKind::Frame && !h->outer->isVisible()) {
        // The menu bar first, so the frame comes up at one size whether or
        // not a message at start-up let the menus be built before it showed.
        buildMenuBar(*h);
        h->outer->resize(h->outer->sizeHint());
    }
    if (visible && h->kind == WindowKind::MdiChild && !h->outer->isVisible()) {
        cascadeNewChild(*h);
    }
    h->outer->setVisible(visible);
}

// A new document window steps down and right from the ones already open, as
// MDI windows do, so it never lands beside them outside the visible area.
void QtHost::cascadeNewChild(Hosted& h) {
    QMdiArea* area = h.sub != nullptr ? h.sub->mdiArea() : nullptr;
    if (area == nullptr) {
        return;
    }
    // Windows opened before the frame shows (the command line's files) count
    // too: they are not hidden, only not yet on screen, and the area has
    // not laid out its viewport yet.
    int open = 0;
    for (QMdiSubWindow* sub : area->subWindowList()) {
        open += sub != h.sub && !sub->isHidden() ? 1 : 0;
    }
    const int step = h.sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, h.sub) +
                     h.sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, h.sub);
    const QSize space = area->isVisible() ? area->viewport()->size() : area->size();
    const QSize room = space - h.sub->size();
    // Counts the steps that fit, then starts over. With a step of 30 and room of 400x200 there are
    // 200 / 30 + 1 = 7 places, so the third window goes to 60 and the eighth back to 0. A window
    // larger than the area makes room negative; the minimum of 1 keeps the modulo below from
    // dividing by zero.
    const int places = step > 0 ? std::max(1, std::min(room.width(), room.height()) / step + 1) : 1;
    const int offset = (open % places) * std::max(step, 0);
    h.sub->move(offset, offset);
}

void QtHost::updateCaption(Hosted& h) {
    if (h.outer == nullptr || h.kind == WindowKind::Child || h.kind == WindowKind::MdiClient) {
        return;
    }
    h.outer->setWindowTitle(JohabToDisplay(WindowText(h.hwnd).c_str()));
}

void QtHost::CaptionChanged(HWND hwnd) {
    if (Hosted* h = find(hwnd)) {
        updateCaption(*h);
    }
}

// Reads the whole state back from the platform, so a notification need only name the bar. Any
// value but SB_VERT means horizontal here, so SB_BOTH must be split first.
void QtHost::applyScrollBar(Hosted& h, int bar) {
    ScrollBarBridge* bridge = h.bars[bar == SB_VERT ? 1 : 0];
    if (bridge == nullptr) {
        return;
    }
    const ScrollBarState state = GetScrollBarState(h.hwnd, bar);
    bridge->setState(state.minPos, state.maxPos, state.pos, state.shown);
}

void QtHost::ScrollBarChanged(HWND hwnd, int bar) {
    Hosted* h = find(hwnd);
    if (h == nullptr) {
        return;
    }
    if (bar == SB_BOTH) {
        applyScrollBar(*h, SB_HORZ);
        applyScrollBar(*h, SB_VERT);
    } else if (bar == SB_HORZ || bar == SB_VERT) {
        applyScrollBar(*h, bar);
    }
}

void QtHost::SurfaceDirty(HWND hwnd, const RECT& rect) {
    Hosted* h = find(hwnd);
    if (h == nullptr || h->view == nullptr) {
        return;
    }
    const Surface* surface = GetWindowSurface(hwnd);
    if (surface == nullptr) {
        return;
    }
    // RECT leaves out its right and bottom edges while QRect includes its corner points, hence the
    // -1: 10 to 20 covers pixels 10 to 19. An empty rectangle comes out invalid and means the
    // whole surface.
    const QRect dirty(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    h->view->present(
        PixelView{surface->Pixels().data(), surface->Width(), surface->Height(), surface->Width()},
        dirty.isValid() ? dirty : QRect(0, 0, surface->Width(), surface->Height()));
}

void QtHost::FocusChanged(HWND hwnd) {
    Hosted* h = find(hwnd);
    if (h == nullptr || h->view == nullptr || h->view->hasFocus()) {
        return;
    }
    // setFocus can run focus handlers before it returns; movingFocus() lets them tell this move
    // from one by the user.
    focusing_ = true;
    h->view->setFocus(Qt::OtherFocusReason);
    focusing_ = false;
}

void QtHost::CursorChanged(HCURSOR cursor) {
    const bool wait = cursor != 0 && GetSystemCursorId(cursor) == IDC_WAIT;
    // Qt stacks override cursors, so waitCursor_ pairs each push with one pop: a repeated wait
    // cursor must not push again.
    if (wait && !waitCursor_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (!wait && waitCursor_) {
        QApplication::restoreOverrideCursor();
    }
    waitCursor_ = wait;
}

void QtHost::EnabledChanged(HWND hwnd, bool enabled) {
    if (Hosted* h = find(hwnd); h != nullptr && h->outer != nullptr) {
        h->outer->setEnabled(enabled);
    }
}

SIZE QtHost::DefaultClientSize(HWND hwnd) {
    switch (GetWindowRole(hwnd)) {
    case WindowRole::Frame:
        return kDefaultFrameClient;
    case WindowRole::MdiChild: {
        // Three quarters of the MDI client, as document windows open.
        const RECT r = ClientRectOf(GetParent(hwnd));
        const int w = r.right - r.left;
        const int h = r.bottom - r.top;
        // An MDI client of 800x560 gives 600x420; one without a size yet would give an empty
        // document.
        if (w > 0 && h > 0) {
            return SIZE{w * 3 / 4, h * 3 / 4};
        }
        return kDefaultClient;
    }
    default:
        return kDefaultClient;
    }
}

void QtHost::MessagePosted() {
    // Once per turn of the loop; outside it the caller pumps, as tests do.
    if (!loopRunning_ || pumpPending_) {
        return;
    }
    pumpPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before pumping, so a message posted by a handler during the pump queues another
        // one.
        pumpPending_ = false;
        PumpMessages();
    });
}

int QtHost::RunMessageLoop() {
    // Messages posted before the loop queued no pump, so they run here. A quit among them must be
    // caught now, because QuitRequested does nothing while loopRunning_ is false.
    PumpMessages();
    if (::QuitRequested()) {
        return QuitExitCode();
    }
    loopRunning_ = true;
    const int code = QApplication::exec();
    loopRunning_ = false;
    // The global function asks the platform, whose exit code wins over the one exec() returned;
    // the member of that name only ends Qt's loop.
    return ::QuitRequested() ? QuitExitCode() : code;
}

void QtHost::QuitRequested(int exitCode) {
    if (loopRunning_) {
        QApplication::exit(exitCode);
    }
}

} // namespace qthost
