#include "host/qt/QtHost.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "host/qt/BitmapImage.h"
#include "host/qt/BitmapMenuStyle.h"
#include "host/qt/DesktopText.h"
#include "host/qt/HostWidgets.h"
#include "host/qt/KeyTranslation.h"
#include "host/qt/MenuBridge.h"
#include "host/qt/ScrollBarBridge.h"
#include "host/qt/SurfaceInput.h"
#include "host/qt/SurfaceView.h"
#include "platform/Caret.h"
#include "platform/Clipboard.h"
#include "platform/Dialog.h"
#include "platform/MdiFrame.h"
#include "platform/Menu.h"
#include "platform/Resources.h"
#include "platform/ScrollBar.h"
#include "platform/Window.h"

namespace qthost {
namespace {

// The desktop clipboard type that carries the program's own bytes, so text
// copied and pasted within the program comes back exactly as it went.
const QString kJohabMimeType = QStringLiteral("application/x-dalmoe-johab");

constexpr int kMaxWheelLines = 30; // lines one wheel event may scroll
constexpr SIZE kDefaultFrameClient{800, 560};
constexpr SIZE kDefaultClient{400, 300};

UINT ModifiersOf(Qt::KeyboardModifiers m) {
    UINT out = 0;
    if (m.testFlag(Qt::ShiftModifier)) {
        out |= KEY_SHIFT;
    }
    if (m.testFlag(Qt::ControlModifier)) {
        out |= KEY_CONTROL;
    }
    if (m.testFlag(Qt::AltModifier)) {
        out |= KEY_ALT;
    }
    return out;
}

WPARAM MouseFlagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers m) {
    WPARAM flags = 0;
    if (buttons.testFlag(Qt::LeftButton)) {
        flags |= MK_LBUTTON;
    }
    if (buttons.testFlag(Qt::RightButton)) {
        flags |= MK_RBUTTON;
    }
    if (buttons.testFlag(Qt::MiddleButton)) {
        flags |= MK_MBUTTON;
    }
    if (m.testFlag(Qt::ShiftModifier)) {
        flags |= MK_SHIFT;
    }
    if (m.testFlag(Qt::ControlModifier)) {
        flags |= MK_CONTROL;
    }
    return flags;
}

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

std::string WindowText(HWND hwnd) {
    const int length = GetWindowTextLength(hwnd);
    if (length <= 0) {
        return {};
    }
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
    case WindowRole::None:
    case WindowRole::Control:
    case WindowRole::ToolWindow:
        break;
    }
    return WindowKind::Child;
}

} // namespace

// Input of one window's surface, turned into the platform's messages. Each
// call copies what it needs first: a handler may destroy the window.
class WindowInput : public SurfaceInput {
public:
    WindowInput(QtHost& host, HWND hwnd, bool doubleClicks)
        : host_(host), hwnd_(hwnd), doubleClicks_(doubleClicks) {}

    void keyPressed(const QKeyEvent& event) override {
        const HWND target = KeyTarget();
        altAlone_ = event.key() == Qt::Key_Alt;
        if (event.key() == Qt::Key_Hangul) {
            // The Korean keyboard's Hangul key toggles the input: a whole
            // Shift+Space press, Shift released again afterwards.
            DeliverKeyPress(target, VK_SPACE, ' ', KEY_SHIFT);
            return;
        }
        if (event.key() == Qt::Key_F10 && (event.modifiers() & ~Qt::KeypadModifier) == 0 &&
            openMenuBar()) {
            return;
        }
        const UINT modifiers = ModifiersOf(event.modifiers());
        const int repeat = std::max(1, event.count());
        const WORD vk = VirtualKeyOf(event.key(), event.modifiers());
        const std::vector<CharMessage> chars =
            CharMessagesOf(event.key(), event.modifiers(), event.text(), event.count());
        if (vk != 0) {
            DeliverKeyDown(target, vk, modifiers, repeat);
        }
        for (const CharMessage& c : chars) {
            DeliverChar(target, c.character, modifiers, c.repeat);
        }
    }

    void keyReleased(const QKeyEvent& event) override {
        if (event.isAutoRepeat()) {
            return; // held keys repeat as key-downs only
        }
        if (event.key() == Qt::Key_Alt && altAlone_) {
            altAlone_ = false;
            openMenuBar();
        }
        const WORD vk = VirtualKeyOf(event.key(), event.modifiers());
        if (vk != 0) {
            DeliverKeyUp(KeyTarget(), vk, ModifiersOf(event.modifiers()));
        }
    }

    void mouse(MouseAction action, Qt::MouseButton button, QPoint point, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers) override {
        altAlone_ = false;
        UINT message = 0;
        const bool left = button == Qt::LeftButton;
        const bool right = button == Qt::RightButton;
        switch (action) {
        case MouseAction::Press:
            message = left ? WM_LBUTTONDOWN : right ? WM_RBUTTONDOWN : 0;
            break;
        case MouseAction::DoublePress:
            if (doubleClicks_) {
                message = left ? WM_LBUTTONDBLCLK : right ? WM_RBUTTONDBLCLK : 0;
            } else {
                message = left ? WM_LBUTTONDOWN : right ? WM_RBUTTONDOWN : 0;
            }
            break;
        case MouseAction::Release:
            message = left ? WM_LBUTTONUP : right ? WM_RBUTTONUP : 0;
            break;
        case MouseAction::Move:
            message = WM_MOUSEMOVE;
            break;
        }
        if (message != 0) {
            DeliverMouse(hwnd_, message, point.x(), point.y(), MouseFlagsOf(buttons, modifiers));
        }
    }

    void resized(QSize surfaceSize) override {
        const HWND hwnd = hwnd_;
        if (!IsWindow(hwnd) || surfaceSize.isEmpty()) {
            return;
        }
        const RECT r = ClientRectOf(hwnd);
        if (r.right - r.left != surfaceSize.width() || r.bottom - r.top != surfaceSize.height()) {
            ResizeClient(hwnd, surfaceSize.width(), surfaceSize.height());
        }
    }

    void focusChanged(bool focused, Qt::FocusReason reason) override {
        const HWND hwnd = hwnd_;
        if (host_.focusing_ || !IsWindow(hwnd)) {
            return;
        }
        if (focused) {
            if (GetFocus() != hwnd) {
                SetFocus(hwnd);
            }
            return;
        }
        // A menu opening keeps the focus where it is; focus moving to another
        // of the program's windows is that window's to report.
        auto* next = qobject_cast<SurfaceView*>(QApplication::focusWidget());
        if (next != nullptr || reason == Qt::PopupFocusReason) {
            return;
        }
        if (GetFocus() == hwnd) {
            SetFocus(0);
        }
    }

private:
    // Keys go to the window with the platform's focus, this one if none has.
    HWND KeyTarget() const { return GetFocus() != 0 ? HWND{0} : hwnd_; }

    // The menu bar's keyboard access: F10, or Alt pressed and released
    // alone, opens the frame's first popup; the arrow keys go on from there.
    bool openMenuBar() {
        HWND top = hwnd_;
        while (GetParent(top) != 0) {
            top = GetParent(top);
        }
        QMenuBar* bar = host_.menuBarOf(top);
        if (bar == nullptr || bar->actions().isEmpty()) {
            return false;
        }
        bar->setActiveAction(bar->actions().first());
        return true;
    }

    QtHost& host_;
    HWND hwnd_;
    bool doubleClicks_;
    bool altAlone_ = false; // Alt is down and no other key came since
};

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

QtHost::QtHost(int zoom) : zoom_(std::max(zoom, 1)), modal_(*this) {
    if (qobject_cast<BitmapMenuStyle*>(QApplication::style()) == nullptr) {
        QApplication::setStyle(new BitmapMenuStyle(QApplication::style()->name()));
    }
    // The program ends its run itself (PostQuitMessage); Qt closing its last
    // window on its own would also end every modal loop started later.
    QApplication::setQuitOnLastWindowClosed(false);
    previousHost_ = SetHost(this);
    previousModal_ = SetModalService(&modal_);
}

QtHost::~QtHost() {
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
    return h->bars[bar == SB_VERT ? 1 : 0].data();
}

QMenuBar* QtHost::menuBarOf(HWND hwnd) const {
    const Hosted* h = find(hwnd);
    if (h == nullptr) {
        return nullptr;
    }
    auto* main = qobject_cast<QMainWindow*>(h->outer);
    return main != nullptr ? main->menuBar() : nullptr;
}

std::optional<WindowKind> QtHost::kindOf(HWND hwnd) const {
    const Hosted* h = find(hwnd);
    return h != nullptr ? std::optional<WindowKind>(h->kind) : std::nullopt;
}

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

void QtHost::createBody(Hosted& h, QWidget* parent) {
    const DWORD style = GetWindowStyle(h.hwnd);
    const HICON icon = GetClassIcon(h.hwnd);
    const HCURSOR cursor = GetClassCursor(h.hwnd);
    auto* view = new SurfaceView();
    view->setZoom(zoom_);
    h.input =
        std::make_unique<WindowInput>(*this, h.hwnd, (GetClassStyle(h.hwnd) & CS_DBLCLKS) != 0);
    view->setInput(h.input.get());
    h.view = view;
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

void QtHost::WindowCreated(HWND hwnd) {
    if (!IsWindow(hwnd) || find(hwnd) != nullptr) {
        return;
    }
    auto hosted = std::make_unique<Hosted>();
    Hosted& h = *hosted;
    h.hwnd = hwnd;
    const HWND clientHwnd = GetParent(hwnd);
    h.kind = KindOfRole(GetWindowRole(hwnd), mdiAreaOf(clientHwnd) != nullptr);
    const QString title = JohabToDisplay(WindowText(hwnd).c_str());
    switch (h.kind) {
    case WindowKind::Frame: {
        auto* frame = new FrameWindow([hwnd] { DeliverClose(hwnd); });
        createBody(h, frame);
        frame->setCentralWidget(h.body);
        frame->setWindowTitle(title);
        h.view->setFocusPolicy(Qt::NoFocus);
        h.outer = frame;
        break;
    }
    case WindowKind::MdiClient: {
        auto* area = new QMdiArea(childParentOf(GetParent(hwnd)));
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        connect(area, &QMdiArea::subWindowActivated, this,
                [this, hwnd](QMdiSubWindow* sub) { onSubWindowActivated(hwnd, sub); });
        h.area = area;
        h.outer = area;
        break;
    }
    case WindowKind::MdiChild: {
        auto* doc = new DocumentWindow([hwnd] { DeliverClose(hwnd); });
        createBody(h, nullptr);
        doc->setWidget(h.body);
        doc->setWindowTitle(title);
        doc->setAttribute(Qt::WA_DeleteOnClose, false);
        mdiAreaOf(clientHwnd)->addSubWindow(doc);
        h.view->setFocusPolicy(Qt::StrongFocus);
        h.sub = doc;
        h.outer = doc;
        break;
    }
    case WindowKind::Dialog: {
        auto* dialog =
            new DialogWindow(dialogParentFor(GetParent(hwnd)), [hwnd] { DeliverClose(hwnd); });
        createBody(h, dialog);
        auto* layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addWidget(h.body);
        dialog->setWindowTitle(title);
        h.view->setFocusPolicy(Qt::StrongFocus);
        h.outer = dialog;
        break;
    }
    case WindowKind::Child: {
        const HWND parent = GetParent(hwnd);
        createBody(h, childParentOf(parent));
        const Hosted* parentHosted = find(parent);
        const bool inDialog = parentHosted != nullptr && parentHosted->kind == WindowKind::Dialog;
        h.view->setFocusPolicy(inDialog ? Qt::ClickFocus : Qt::NoFocus);
        h.outer = h.body;
        break;
    }
    }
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
    if (IsWindowVisible(hwnd)) {
        WindowShown(hwnd, true);
    }
}

void QtHost::WindowDestroyed(HWND hwnd) {
    const auto it = windows_.find(hwnd);
    if (it == windows_.end()) {
        return;
    }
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
    activating_ = true;
    if (auto* doc = qobject_cast<DocumentWindow*>(h->outer)) {
        doc->detach();
    }
    if (auto* dialog = qobject_cast<DialogWindow*>(h->outer)) {
        dialog->detach();
        if (dialog->isVisible()) {
            dialog->done(IDCANCEL);
        }
    }
    if (h->outer != nullptr) {
        h->outer->hide();
        h->outer->deleteLater();
    }
    activating_ = wasActivating;
    // The input object may be the caller of this very notification.
    retired_.push_back(std::move(h->input));
    QTimer::singleShot(0, this, [this] { retired_.clear(); });
}

void QtHost::placeChild(Hosted& h) {
    if (h.outer == nullptr) {
        return;
    }
    RECT r{};
    GetWindowRect(h.hwnd, &r);
    const SurfaceView* parentView = surfaceOf(GetParent(h.hwnd));
    const double f = parentView != nullptr ? parentView->scale() / parentView->devicePixelRatioF()
                                           : static_cast<double>(zoom_);
    QSize extra(0, 0);
    for (const auto& bar : h.bars) {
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
        h->outer->resize(h->outer->sizeHint());
    }
    h->outer->setVisible(visible);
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

void QtHost::CaretChanged() {
    const CaretState state = GetCaretState();
    if (caretOwner_ != state.owner) {
        if (SurfaceView* old = surfaceOf(caretOwner_)) {
            old->caret().setVisible(false);
        }
        caretOwner_ = state.owner;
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

void QtHost::SurfaceDirty(HWND hwnd, const RECT& rect) {
    Hosted* h = find(hwnd);
    if (h == nullptr || h->view == nullptr) {
        return;
    }
    const Surface* surface = GetWindowSurface(hwnd);
    if (surface == nullptr) {
        return;
    }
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
    focusing_ = true;
    h->view->setFocus(Qt::OtherFocusReason);
    focusing_ = false;
}

void QtHost::CursorChanged(HCURSOR cursor) {
    const bool wait = cursor != 0 && GetSystemCursorId(cursor) == IDC_WAIT;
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
    if (activating_ || sub == nullptr) {
        return;
    }
    for (const auto& [hwnd, h] : windows_) {
        if (h->sub == sub) {
            if (GetActiveMdiChild(client) != hwnd) {
                ActivateMdiChild(hwnd);
            }
            return;
        }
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
        if (w > 0 && h > 0) {
            return SIZE{w * 3 / 4, h * 3 / 4};
        }
        return kDefaultClient;
    }
    default:
        return kDefaultClient;
    }
}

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
        const int scale = std::max(1, static_cast<int>(std::lround(ratio * zoom_)));
        MenuBridge::Callbacks callbacks;
        callbacks.command = [hwnd](UINT command) { DeliverMenuCommand(hwnd, command); };
        callbacks.aboutToOpen = [this, hwnd] {
            DeliverInitMenu(hwnd, GetMenu(hwnd));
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

void QtHost::setZoom(int zoom) {
    zoom = std::clamp(zoom, 1, 8);
    if (zoom == zoom_) {
        return;
    }
    zoom_ = zoom;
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

void QtHost::fillWindowList(QMenu* popup, HWND frame) {
    const char* const kListProperty = "dalmoeWindowList";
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
        const QString text =
            QStringLiteral("&%1 %2").arg(number++).arg(JohabToDisplay(WindowText(hwnd).c_str()));
        QAction* action = popup->addAction(text);
        action->setProperty(kListProperty, true);
        action->setCheckable(true);
        action->setChecked(hwnd == active);
        connect(action, &QAction::triggered, this, [hwnd] {
            if (IsWindow(hwnd)) {
                ActivateMdiChild(hwnd);
            }
        });
    }
}

void QtHost::ClipboardChanged() {
    const std::optional<std::string> text = GetClipboardText();
    auto* mime = new QMimeData();
    if (text.has_value()) {
        mime->setData(kJohabMimeType, QByteArray::fromStdString(*text));
        const auto* bytes = reinterpret_cast<const BYTE*>(text->data());
        const std::string utf8 = ClipboardToDesktop({bytes, text->size()});
        mime->setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    }
    QApplication::clipboard()->setMimeData(mime);
}

std::optional<std::string> QtHost::FetchDesktopClipboardText() {
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (mime == nullptr) {
        return std::nullopt;
    }
    // Whatever the program put there last is already the program's own.
    if (mime->hasFormat(kJohabMimeType)) {
        const std::string raw = mime->data(kJohabMimeType).toStdString();
        const std::optional<std::string> own = GetClipboardText();
        if (own.has_value() && *own == raw) {
            return std::nullopt;
        }
        return raw;
    }
    if (!mime->hasText() || mime->text().isEmpty()) {
        return std::nullopt;
    }
    const QByteArray utf8 = mime->text().toUtf8();
    std::vector<BYTE> johab = DesktopToClipboard(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (!johab.empty() && johab.back() == 0) {
        johab.pop_back();
    }
    return std::string(johab.begin(), johab.end());
}

void QtHost::MessagePosted() {
    // Once per turn of the loop; outside it the caller pumps, as tests do.
    if (!loopRunning_ || pumpPending_) {
        return;
    }
    pumpPending_ = true;
    QTimer::singleShot(0, this, [this] {
        pumpPending_ = false;
        PumpMessages();
    });
}

int QtHost::RunMessageLoop() {
    PumpMessages();
    if (::QuitRequested()) {
        return QuitExitCode();
    }
    loopRunning_ = true;
    const int code = QApplication::exec();
    loopRunning_ = false;
    return ::QuitRequested() ? QuitExitCode() : code;
}

void QtHost::QuitRequested(int exitCode) {
    if (loopRunning_) {
        QApplication::exit(exitCode);
    }
}

} // namespace qthost
