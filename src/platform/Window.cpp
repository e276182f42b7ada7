/*
 * Implements the base window object and its life from construction to destruction. The C++ object
 * and the window it shows are separate: Create makes a record under a new handle, sends the first
 * messages and creates the children, while Destroy removes the record and leaves the object.
 * ChildList links children without owning them; ownership lies with the parent's owned_ list or
 * the top-level list. Handlers run in the middle of these steps and may destroy windows or change
 * the lists, so the code tests HWindow again and walks copies of ChildList.
 */
#include "platform/Window.h"

#include "platform/Application.h"
#include "platform/Caret.h"
#include "platform/Host.h"
#include "platform/MdiFrame.h"
#include "platform/Menu.h"
#include "platform/Resources.h"
#include "platform/detail/Handles.h"
#include "platform/detail/WindowInternals.h"
#include "platform/detail/WindowRecord.h"
#include "platform/detail/WindowState.h"

#include <algorithm>

using namespace platform_detail;

namespace {

void Unlink(TWindow* child) {
    if (child->Parent == nullptr) {
        return;
    }
    auto& list = child->Parent->ChildList;
    list.erase(std::remove(list.begin(), list.end(), child), list.end());
}

} // namespace

void AdoptTopLevelWindow(std::unique_ptr<TWindow> window) {
    Windows().topLevel.push_back(std::move(window));
}

// Links the object to its parent but gives the parent no ownership; AdoptChild does that. A child
// is marked for automatic creation, so SetupWindow of the parent makes its window.
TWindow::TWindow(TWindow* parent, const char* title)
    : Parent(parent), Title(title != nullptr ? title : "") {
    if (parent != nullptr) {
        parent->ChildList.push_back(this);
        flags_ |= WB_AUTOCREATE;
        Attr.Style = WS_CHILD | WS_VISIBLE;
        if (parent->kind_ == ObjectKind::MdiFrame) {
            flags_ |= WB_MDICHILD;
        }
    } else {
        Attr.Style = WS_OVERLAPPEDWINDOW;
    }
}

TWindow::~TWindow() {
    // The derived parts are gone: only the default handling may run now.
    WindowInternals::ClearMaps(*this);
    if (HWindow != 0) {
        Destroy();
    }
    // Owned children unlink themselves as they go.
    auto owned = std::move(owned_);
    owned_.clear();
    owned.clear();
    // Children still listed belong to someone else. They lose their parent pointer, as their own
    // destructors would otherwise reach into a deleted object.
    for (TWindow* child : ChildList) {
        child->Parent = nullptr;
    }
    Unlink(this);
}

// Returns TRUE at once if the window exists, and FALSE while the parent has none, so parents come
// first.
BOOL TWindow::Create() {
    if (HWindow != 0) {
        return TRUE;
    }
    if (Parent != nullptr && Parent->HWindow == 0) {
        return FALSE;
    }
    WNDCLASS wc;
    GetWindowClass(wc);
    const HWND h = platform_detail::AllocateHandle();
    if (h == 0) {
        return FALSE;
    }
    auto record = std::make_unique<WindowRecord>();
    WindowRecord& r = *record;
    r.hwnd = h;
    r.object = this;
    r.cls = wc;
    const char* cn = GetClassName();
    r.className = cn != nullptr ? cn : "";
    r.style = Attr.Style;
    r.id = Attr.Id;
    r.text = Title;
    r.menu = Attr.Menu;
    if (Parent != nullptr) {
        r.parent = Parent->HWindow;
        if (IsFlagSet(WB_MDICHILD)) {
            // The record's parent is the MDI client when there is one, although Parent still names
            // the frame. The role chosen below depends on this handle.
            if (const HWND client = GetMdiClient(Parent->HWindow); client != 0) {
                r.parent = client;
            }
        }
    }
    r.role = [&] {
        switch (kind_) {
        case ObjectKind::MdiClient:
            return WindowRole::MdiClient;
        case ObjectKind::Dialog:
            return WindowRole::Dialog;
        case ObjectKind::Window:
        case ObjectKind::MdiFrame:
            break;
        }
        if (Parent == nullptr) {
            return WindowRole::Frame;
        }
        const WindowRole parentRole = GetWindowRole(r.parent);
        if (IsFlagSet(WB_MDICHILD) && parentRole == WindowRole::MdiClient) {
            return WindowRole::MdiChild;
        }
        // A plain child is a tool window directly under a frame and a control anywhere else.
        return parentRole == WindowRole::Frame ? WindowRole::ToolWindow : WindowRole::Control;
    }();
    if (r.role == WindowRole::MdiClient) {
        // The frame's record remembers its client; Destroy clears the entry again.
        if (WindowRecord* frame = FindWindowRecord(r.parent)) {
            frame->mdiClient = h;
        }
    }
    // Registered before the host and the message handlers are called, so they can already find the
    // window by its handle.
    Windows().records.emplace(h, std::move(record));
    Windows().order.push_back(h);
    HWindow = h;

    int width = Attr.W;
    int height = Attr.H;
    // One default size is enough to take both from the host; so is a default X together with a
    // height of 0.
    if (width == CW_USEDEFAULT || height == CW_USEDEFAULT ||
        (Attr.X == CW_USEDEFAULT && height == 0)) {
        const SIZE s = GetHost().DefaultClientSize(h);
        width = s.cx;
        height = s.cy;
    }
    WindowRecord* rec = FindWindowRecord(h);
    rec->x = Attr.X == CW_USEDEFAULT ? 0 : Attr.X;
    // X decides for both coordinates: when it is the default, Attr.Y is ignored.
    rec->y = Attr.X == CW_USEDEFAULT ? 0 : Attr.Y;
    // The size really used is stored back into Attr, and both the surface and WM_SIZE take it from
    // there.
    Attr.W = std::clamp(width, 0, kMaxClientSize);
    Attr.H = std::clamp(height, 0, kMaxClientSize);
    rec->surface = Surface(Attr.W, Attr.H, kWhitePixel, Surface::Storage::Indexed);
    rec->region = UpdateRegion(Attr.W, Attr.H);
    // The whole client area starts out as needing paint.
    AddToUpdateRegion(*rec, rec->surface.Bounds(), true);
    rec->bars[SB_HORZ] = ScrollBarState{0, 100, 0, (Attr.Style & WS_HSCROLL) != 0};
    rec->bars[SB_VERT] = ScrollBarState{0, 100, 0, (Attr.Style & WS_VSCROLL) != 0};
    GetHost().WindowCreated(h);

    EnterDispatch();
    const LRESULT created = HandleMessage(WM_CREATE, 0, 0);
    // WM_CREATE can refuse with -1 or destroy the window itself; only the first case still needs
    // Destroy. This early exit must also balance EnterDispatch.
    if (created == -1 || HWindow == 0) {
        if (HWindow != 0) {
            Destroy();
        }
        LeaveDispatch();
        return FALSE;
    }
    SetupWindow();
    // WM_SIZE follows SetupWindow, so its handler finds the children created. It carries the width
    // in the low half and the height in the high half: 640 x 480 gives 0x01E00280.
    if (HWindow != 0) {
        HandleMessage(WM_SIZE, SIZE_RESTORED,
                      MAKELONG(static_cast<WORD>(Attr.W), static_cast<WORD>(Attr.H)));
    }
    if (HWindow != 0 && (Attr.Style & WS_VISIBLE) != 0) {
        ShowWindow(HWindow, SW_SHOW);
    }
    if (HWindow != 0 && IsFlagSet(WB_MDICHILD)) {
        MdiChildCreated(HWindow);
    }
    LeaveDispatch();
    return HWindow != 0 ? TRUE : FALSE;
}

void TWindow::SetupWindow() {
    // Copy: creating a child may add others.
    const auto children = ChildList;
    for (TWindow* child : children) {
        // An earlier child's creation may have removed this one, so the copied pointer is only
        // compared, not followed, until it is found in the live list.
        if (std::find(ChildList.begin(), ChildList.end(), child) == ChildList.end()) {
            continue;
        }
        if (child->IsFlagSet(WB_AUTOCREATE) && child->HWindow == 0) {
            // The result is not checked: one child that fails does not stop the others or the
            // parent.
            child->Create();
        }
    }
}

// Asks down the tree and stops at the first refusal; children without a window are not asked.
BOOL TWindow::CanClose() {
    const auto children = ChildList;
    for (TWindow* child : children) {
        if (child->HWindow != 0 && !child->CanClose()) {
            return FALSE;
        }
    }
    return TRUE;
}

void TWindow::CloseWindow() {
    if (CanClose()) {
        ShutDownWindow();
    }
}

void TWindow::ShutDownWindow() {
    Destroy();
    if (Parent != nullptr) {
        // Only an object that the parent owns is buried. Any other loses its window but stays with
        // its owner and in ChildList.
        auto self = WindowInternals::TakeOwned(*Parent, this);
        if (self) {
            Unlink(this);
            Bury(std::move(self));
        }
        return;
    }
    auto& top = Windows().topLevel;
    for (auto it = top.begin(); it != top.end(); ++it) {
        if (it->get() == this) {
            // Moved out before the erase, which would otherwise delete the object whose method is
            // running.
            auto self = std::move(*it);
            top.erase(it);
            Bury(std::move(self));
            return;
        }
    }
}

void TWindow::Destroy() {
    const HWND h = HWindow;
    WindowRecord* rec = FindWindowRecord(h);
    if (rec == nullptr || rec->destroying) {
        return;
    }
    // A handler that calls Destroy again while this runs returns at the test above. The outer call
    // therefore finds the record still there until it erases it.
    rec->destroying = true;
    EnterDispatch();
    HandleMessage(WM_DESTROY, 0, 0);
    // Children after their parent, as the platform always did.
    const auto children = ChildList;
    for (TWindow* child : children) {
        // WM_DESTROY or an earlier child may have removed this one from the list, so membership is
        // tested before the pointer is used.
        if (std::find(ChildList.begin(), ChildList.end(), child) != ChildList.end()) {
            child->Destroy();
        }
    }
    // Looked up through the frame's handle, so a client still open is destroyed even if it is not
    // in ChildList.
    if (TWindow* client = GetObjectPtr(GetMdiClient(h))) {
        client->Destroy();
    }
    if (const WindowRecord* self = FindWindowRecord(h); self->role == WindowRole::MdiClient) {
        if (WindowRecord* frame = FindWindowRecord(self->parent); frame && frame->mdiClient == h) {
            frame->mdiClient = 0;
        }
    }
    if (IsFlagSet(WB_MDICHILD)) {
        MdiChildDestroyed(h);
    }
    CaretOwnerDestroyed(h);
    if (Windows().capture == h) {
        Windows().capture = 0;
    }
    if (Windows().focus != 0) {
        TWindow* focus = GetObjectPtr(Windows().focus);
        // The focus is moved only if it lies in this window or its object is gone; focus elsewhere
        // is left alone.
        if (focus == nullptr || IsDescendantOrSelf(focus, this)) {
            // The focus goes to the parent, as when a focused window is destroyed.
            Windows().focus = 0;
            if (Parent != nullptr && Parent->HWindow != 0 &&
                !FindWindowRecord(Parent->HWindow)->destroying) {
                SetFocus(Parent->HWindow);
            } else {
                GetHost().FocusChanged(0);
            }
        }
    }
    // The host is told while the record still exists; only then do the record, the order entry and
    // the handle go.
    GetHost().WindowDestroyed(h);
    Windows().records.erase(h);
    auto& order = Windows().order;
    order.erase(std::remove(order.begin(), order.end(), h), order.end());
    platform_detail::ReleaseHandle(h);
    // With the handle cleared, Create can make a new window for the same object.
    HWindow = 0;
    // The end of the main window ends the program's message loop.
    if (TApplication* app = GetApplicationObject(); app != nullptr && app->MainWindow == this) {
        PostQuitMessage(0);
    }
    LeaveDispatch();
}

void TWindow::Paint(HDC dc, PAINTSTRUCT& ps) {
    (void)dc, (void)ps;
}

const char* TWindow::GetClassName() {
    return "TWindow";
}

// Create copies these values into the record. A background brush of 0 makes the default
// WM_ERASEBKGND leave the surface alone.
void TWindow::GetWindowClass(WNDCLASS& wc) {
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.hIcon = 0;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = GetClassName();
}

void TWindow::DefWndProc(TMessage& msg) {
    switch (msg.Message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(HWindow, &ps);
        // Without a device context there is nothing to paint, and EndPaint is not called either.
        if (dc != 0) {
            Paint(dc, ps);
            EndPaint(HWindow, &ps);
        }
        break;
    }
    case WM_ERASEBKGND: {
        WindowRecord* rec = FindWindowRecord(HWindow);
        if (rec != nullptr && rec->cls.hbrBackground != 0) {
            const RECT all = rec->surface.Bounds();
            FillRect(static_cast<HDC>(msg.WParam), &all, rec->cls.hbrBackground);
            // Reports the background as erased; without a brush the result stays as the caller set
            // it.
            msg.Result = 1;
        }
        break;
    }
    case WM_CLOSE:
        CloseWindow();
        break;
    default:
        break;
    }
}

void TWindow::DefCommandProc(TMessage& msg) {
    (void)msg;
}

void TWindow::DefChildProc(TMessage& msg) {
    WindowInternals::RunCommandEntry(*this, msg);
}

WORD TWindow::Transfer(void* buffer, WORD direction) {
    (void)buffer, (void)direction;
    return 0;
}

// The buffer is read as consecutive fields in ChildList order, with no alignment added. If the
// flagged children return 41, 0 and 2, their data start at 0, 41 and 41, and the next begins at
// 43.
void TWindow::TransferData(WORD direction) {
    if (TransferBuffer == nullptr) {
        return;
    }
    auto* p = static_cast<BYTE*>(TransferBuffer);
    std::size_t offset = 0;
    const auto children = ChildList;
    for (TWindow* child : children) {
        if (child->IsFlagSet(WB_TRANSFER)) {
            offset += child->Transfer(p + offset, direction);
        }
    }
}

void TWindow::SetFlags(WORD mask, bool on) {
    flags_ = on ? static_cast<WORD>(flags_ | mask) : static_cast<WORD>(flags_ & ~mask);
}

void TWindow::Show(int showCommand) {
    if (HWindow != 0) {
        ShowWindow(HWindow, showCommand);
    }
}

void TWindow::SetCaption(const char* title) {
    // The title is kept even without a window, and Create copies it into the record later.
    Title = title != nullptr ? title : "";
    if (HWindow != 0) {
        SetWindowText(HWindow, Title.c_str());
    }
}

// Searches direct children only; if an id occurs twice, the child added first wins.
TWindow* TWindow::ChildWithId(int id) const {
    for (TWindow* child : ChildList) {
        if (child->Attr.Id == id) {
            return child;
        }
    }
    return nullptr;
}

// The action may add or remove children: new ones are not visited in this pass, and removed ones
// are skipped.
void TWindow::ForEach(const std::function<void(TWindow&)>& action) {
    const auto children = ChildList;
    for (TWindow* child : children) {
        if (std::find(ChildList.begin(), ChildList.end(), child) != ChildList.end()) {
            action(*child);
        }
    }
}

TWindow* TWindow::FirstThat(const std::function<bool(TWindow&)>& test) {
    const auto children = ChildList;
    for (TWindow* child : children) {
        // The membership test must come first, since the test function receives the child itself.
        if (std::find(ChildList.begin(), ChildList.end(), child) != ChildList.end() &&
            test(*child)) {
            return child;
        }
    }
    return nullptr;
}

TApplication* TWindow::GetApplication() const {
    return GetApplicationObject();
}

Surface* TWindow::GetSurface() {
    return GetWindowSurface(HWindow);
}

// Read from the surface and not from Attr, and 0 while there is no window.
int TWindow::ClientWidth() const {
    const WindowRecord* r = FindWindowRecord(HWindow);
    return r == nullptr ? 0 : r->surface.Width();
}

int TWindow::ClientHeight() const {
    const WindowRecord* r = FindWindowRecord(HWindow);
    return r == nullptr ? 0 : r->surface.Height();
}

// Adds ownership only; the link in ChildList was made by the child's constructor. A null pointer
// is ignored.
void TWindow::AdoptChild(std::unique_ptr<TWindow> child) {
    if (child) {
        owned_.push_back(std::move(child));
    }
}

// Hands ownership back to the caller, through the same step by which ShutDownWindow takes an
// object from its parent.
std::unique_ptr<TWindow> TWindow::ReleaseChild(TWindow* child) {
    return WindowInternals::TakeOwned(*this, child);
}
