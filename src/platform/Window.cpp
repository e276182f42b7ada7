#include "platform/Window.h"

#include "platform/Application.h"
#include "platform/Caret.h"
#include "platform/Clipboard.h"
#include "platform/Handles.h"
#include "platform/Host.h"
#include "platform/Keyboard.h"
#include "platform/MdiFrame.h"
#include "platform/Memory.h"
#include "platform/Menu.h"
#include "platform/ModalService.h"
#include "platform/Resources.h"
#include "platform/WindowRecord.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

using namespace platform_detail;

namespace {

struct WindowState {
    WindowState();
    std::unordered_map<HWND, std::unique_ptr<WindowRecord>> records;
    std::vector<HWND> order; // creation order
    std::vector<std::unique_ptr<TWindow>> topLevel;
    std::vector<std::unique_ptr<TWindow>> graveyard;
    int depth = 0;
    HWND focus = 0;
    HWND capture = 0;
};

WindowState& W() {
    static WindowState state;
    return state;
}

// The services a window's destruction calls are made first, so they are
// still there when windows left over at exit are destroyed.
WindowState::WindowState() {
    (void)GetHost();
    (void)GetCaretState();
    (void)MenuGeneration();
    (void)GetModalService();
    (void)GetClipboardOwner();
    (void)LiveGdiObjects();
    (void)GetKeyState(0);
    (void)GlobalBlocksInUse();
    (void)GetApplicationObject();
    platform_detail::ReleaseHandle(platform_detail::AllocateHandle());
}

void ClearGraveyard() {
    // Deleting may shut further windows down; keep going until none are left.
    while (!W().graveyard.empty()) {
        auto dead = std::move(W().graveyard);
        W().graveyard.clear();
        dead.clear();
    }
}

bool IsDescendantOrSelf(const TWindow* w, const TWindow* ancestor) {
    for (const TWindow* t = w; t != nullptr; t = t->Parent) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

void Unlink(TWindow* child) {
    if (child->Parent == nullptr) {
        return;
    }
    auto& list = child->Parent->ChildList;
    list.erase(std::remove(list.begin(), list.end(), child), list.end());
}

} // namespace

// ---- internal bookkeeping ----

namespace platform_detail {

WindowRecord* FindWindowRecord(HWND hwnd) {
    if (hwnd == 0) {
        return nullptr;
    }
    auto it = W().records.find(hwnd);
    return it == W().records.end() ? nullptr : it->second.get();
}

void AddToUpdateRegion(WindowRecord& w, const RECT& rect, bool erase) {
    const RECT r = IntersectRect(rect, w.surface.Bounds());
    if (IsRectEmpty(r)) {
        return;
    }
    const int width = w.surface.Width();
    for (int y = r.top; y < r.bottom; ++y) {
        std::fill_n(w.update.begin() + static_cast<std::ptrdiff_t>(y) * width + r.left,
                    r.right - r.left, BYTE{1});
    }
    w.updateBounds = UnionRect(w.updateBounds, r);
    w.erasePending = w.erasePending || erase;
}

void RemoveFromUpdateRegion(WindowRecord& w, const RECT* rect) {
    const int width = w.surface.Width();
    // Outside its bounds the region holds nothing, so only they are cleared.
    const RECT r = IntersectRect(rect != nullptr ? *rect : w.updateBounds, w.updateBounds);
    for (int y = r.top; y < r.bottom; ++y) {
        std::fill_n(w.update.begin() + static_cast<std::ptrdiff_t>(y) * width + r.left,
                    r.right - r.left, BYTE{0});
    }
    // The bounds shrink to what is left.
    w.updateBounds = rect != nullptr ? MaskBounds(w.update, width, w.updateBounds) : RECT{};
    if (IsRectEmpty(w.updateBounds)) {
        w.erasePending = false;
    }
}

const BYTE* FirstNonZero(const BYTE* p, const BYTE* end) {
    for (std::uint64_t eight = 0; end - p >= 8; p += 8) {
        std::memcpy(&eight, p, sizeof eight);
        if (eight != 0) {
            break;
        }
    }
    while (p != end && *p == 0) {
        ++p;
    }
    return p;
}

RECT MaskBounds(const std::vector<BYTE>& mask, int width, const RECT& within) {
    const RECT r = IntersectRect(
        within, RECT{0, 0, width, width > 0 ? static_cast<int>(mask.size()) / width : 0});
    RECT b{0, 0, 0, 0};
    for (int y = r.top; y < r.bottom; ++y) {
        const BYTE* row =
            mask.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        const BYTE* end = row + r.right;
        const BYTE* first = FirstNonZero(row + r.left, end);
        if (first == end) {
            continue;
        }
        const BYTE* last = end;
        while (last[-1] == 0) {
            --last;
        }
        b = UnionRect(b,
                      RECT{static_cast<int>(first - row), y, static_cast<int>(last - row), y + 1});
    }
    return b;
}

bool UpdateRegionEmpty(const WindowRecord& w) {
    return IsRectEmpty(w.updateBounds);
}

void ResizeClientArea(WindowRecord& w, int width, int height) {
    width = std::clamp(width, 0, kMaxClientSize);
    height = std::clamp(height, 0, kMaxClientSize);
    const int oldW = w.surface.Width();
    const int oldH = w.surface.Height();
    if (width == oldW && height == oldH) {
        return;
    }
    std::vector<BYTE> next(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < std::min(height, oldH); ++y) {
        for (int x = 0; x < std::min(width, oldW); ++x) {
            next[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)] =
                w.update[static_cast<std::size_t>(y) * static_cast<std::size_t>(oldW) +
                         static_cast<std::size_t>(x)];
        }
    }
    w.surface.Resize(width, height, kWhitePixel);
    w.update = std::move(next);
    w.updateBounds = IntersectRect(w.updateBounds, w.surface.Bounds());
    // What the new size uncovers must be painted.
    AddToUpdateRegion(w, RECT{oldW, 0, width, height}, true);
    AddToUpdateRegion(w, RECT{0, oldH, width, height}, true);
}

void SurfaceChanged(WindowRecord& w, const RECT& rect) {
    if (!IsRectEmpty(rect)) {
        GetHost().SurfaceDirty(w.hwnd, rect);
    }
}

void EnterDispatch() {
    ++W().depth;
}

void LeaveDispatch() {
    if (--W().depth == 0) {
        ClearGraveyard();
    }
}

void Bury(std::unique_ptr<TWindow> window) {
    if (!window) {
        return;
    }
    W().graveyard.push_back(std::move(window));
    if (W().depth == 0) {
        ClearGraveyard();
    }
}

} // namespace platform_detail

void AdoptTopLevelWindow(std::unique_ptr<TWindow> window) {
    W().topLevel.push_back(std::move(window));
}

// ---- TWindow ----

struct WindowInternals {
    static void Dispatch(TWindow& w, TMessage& m) {
        if (auto it = w.messages_.find(m.Message); it != w.messages_.end()) {
            auto handler = it->second; // the map may change while it runs
            handler(m);
            return;
        }
        if (m.Message == WM_COMMAND) {
            if (LOWORD(m.LParam) != 0) {
                if (auto it = w.children_.find(m.WParam); it != w.children_.end()) {
                    auto handler = it->second;
                    handler(m);
                } else {
                    w.DefChildProc(m);
                }
            } else {
                RouteCommand(w, m);
            }
            return;
        }
        w.DefWndProc(m);
    }

    static void RouteCommand(TWindow& w, TMessage& m) {
        TWindow* start = &w;
        if (TWindow* focus = GetObjectPtr(GetFocus());
            focus != nullptr && IsDescendantOrSelf(focus, &w)) {
            start = focus;
        }
        for (TWindow* t = start; t != nullptr; t = t->Parent) {
            if (auto it = t->commands_.find(m.WParam); it != t->commands_.end()) {
                auto handler = it->second;
                handler(m);
                return;
            }
        }
        w.DefCommandProc(m);
    }

    static bool RunCommandEntry(TWindow& w, TMessage& m) {
        if (auto it = w.commands_.find(m.WParam); it != w.commands_.end()) {
            auto handler = it->second;
            handler(m);
            return true;
        }
        return false;
    }

    static std::unique_ptr<TWindow> TakeOwned(TWindow& parent, TWindow* child) {
        auto& owned = parent.owned_;
        for (auto it = owned.begin(); it != owned.end(); ++it) {
            if (it->get() == child) {
                auto p = std::move(*it);
                owned.erase(it);
                return p;
            }
        }
        return nullptr;
    }

    static void ClearMaps(TWindow& w) {
        w.messages_.clear();
        w.commands_.clear();
        w.children_.clear();
    }
};

TWindow::TWindow(TWindow* parent, const char* title)
    : Parent(parent), Title(title != nullptr ? title : "") {
    if (parent != nullptr) {
        parent->ChildList.push_back(this);
        flags_ |= WB_AUTOCREATE;
        Attr.Style = WS_CHILD | WS_VISIBLE;
        if (dynamic_cast<TMDIFrame*>(parent) != nullptr) {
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
    for (TWindow* child : ChildList) {
        child->Parent = nullptr;
    }
    Unlink(this);
}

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
            if (auto* frame = dynamic_cast<TMDIFrame*>(Parent);
                frame && frame->ClientWnd && frame->ClientWnd->HWindow != 0) {
                r.parent = frame->ClientWnd->HWindow;
            }
        }
    }
    W().records.emplace(h, std::move(record));
    W().order.push_back(h);
    HWindow = h;

    int width = Attr.W;
    int height = Attr.H;
    if (width == CW_USEDEFAULT || height == CW_USEDEFAULT ||
        (Attr.X == CW_USEDEFAULT && height == 0)) {
        const SIZE s = GetHost().DefaultClientSize(h);
        width = s.cx;
        height = s.cy;
    }
    WindowRecord* rec = FindWindowRecord(h);
    rec->x = Attr.X == CW_USEDEFAULT ? 0 : Attr.X;
    rec->y = Attr.X == CW_USEDEFAULT ? 0 : Attr.Y;
    Attr.W = std::clamp(width, 0, kMaxClientSize);
    Attr.H = std::clamp(height, 0, kMaxClientSize);
    rec->surface = Surface(Attr.W, Attr.H, kWhitePixel);
    rec->update.assign(static_cast<std::size_t>(Attr.W) * static_cast<std::size_t>(Attr.H), 0);
    AddToUpdateRegion(*rec, rec->surface.Bounds(), true);
    rec->bars[SB_HORZ] = ScrollBarState{0, 100, 0, (Attr.Style & WS_HSCROLL) != 0};
    rec->bars[SB_VERT] = ScrollBarState{0, 100, 0, (Attr.Style & WS_VSCROLL) != 0};
    GetHost().WindowCreated(h);

    EnterDispatch();
    const LRESULT created = HandleMessage(WM_CREATE, 0, 0);
    if (created == -1 || HWindow == 0) {
        if (HWindow != 0) {
            Destroy();
        }
        LeaveDispatch();
        return FALSE;
    }
    SetupWindow();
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
        if (std::find(ChildList.begin(), ChildList.end(), child) == ChildList.end()) {
            continue;
        }
        if (child->IsFlagSet(WB_AUTOCREATE) && child->HWindow == 0) {
            child->Create();
        }
    }
}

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
        auto self = WindowInternals::TakeOwned(*Parent, this);
        if (self) {
            Unlink(this);
            Bury(std::move(self));
        }
        return;
    }
    auto& top = W().topLevel;
    for (auto it = top.begin(); it != top.end(); ++it) {
        if (it->get() == this) {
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
    rec->destroying = true;
    EnterDispatch();
    HandleMessage(WM_DESTROY, 0, 0);
    // Children after their parent, as the platform always did.
    const auto children = ChildList;
    for (TWindow* child : children) {
        if (std::find(ChildList.begin(), ChildList.end(), child) != ChildList.end()) {
            child->Destroy();
        }
    }
    if (TMDIFrame* frame = dynamic_cast<TMDIFrame*>(this); frame && frame->ClientWnd) {
        frame->ClientWnd->Destroy();
    }
    if (IsFlagSet(WB_MDICHILD)) {
        MdiChildDestroyed(h);
    }
    CaretOwnerDestroyed(h);
    if (W().capture == h) {
        W().capture = 0;
    }
    if (W().focus != 0) {
        TWindow* focus = GetObjectPtr(W().focus);
        if (focus == nullptr || IsDescendantOrSelf(focus, this)) {
            // The focus goes to the parent, as when a focused window is destroyed.
            W().focus = 0;
            if (Parent != nullptr && Parent->HWindow != 0 &&
                !FindWindowRecord(Parent->HWindow)->destroying) {
                SetFocus(Parent->HWindow);
            } else {
                GetHost().FocusChanged(0);
            }
        }
    }
    GetHost().WindowDestroyed(h);
    W().records.erase(h);
    auto& order = W().order;
    order.erase(std::remove(order.begin(), order.end(), h), order.end());
    platform_detail::ReleaseHandle(h);
    HWindow = 0;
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
    Title = title != nullptr ? title : "";
    if (HWindow != 0) {
        SetWindowText(HWindow, Title.c_str());
    }
}

TWindow* TWindow::ChildWithId(int id) const {
    for (TWindow* child : ChildList) {
        if (child->Attr.Id == id) {
            return child;
        }
    }
    return nullptr;
}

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

int TWindow::ClientWidth() const {
    const WindowRecord* r = FindWindowRecord(HWindow);
    return r == nullptr ? 0 : r->surface.Width();
}

int TWindow::ClientHeight() const {
    const WindowRecord* r = FindWindowRecord(HWindow);
    return r == nullptr ? 0 : r->surface.Height();
}

LRESULT TWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    TMessage m;
    m.Receiver = HWindow;
    m.Message = message;
    m.WParam = wParam;
    m.LParam = lParam;
    EnterDispatch();
    WindowInternals::Dispatch(*this, m);
    LeaveDispatch();
    return m.Result;
}

void TWindow::AdoptChild(std::unique_ptr<TWindow> child) {
    if (child) {
        owned_.push_back(std::move(child));
    }
}

std::unique_ptr<TWindow> TWindow::ReleaseChild(TWindow* child) {
    return WindowInternals::TakeOwned(*this, child);
}

// ---- window calls ----

Surface* GetWindowSurface(HWND hwnd) {
    WindowRecord* r = FindWindowRecord(hwnd);
    return r == nullptr ? nullptr : &r->surface;
}

TWindow* GetObjectPtr(HWND hwnd) {
    WindowRecord* r = FindWindowRecord(hwnd);
    return r == nullptr ? nullptr : r->object;
}

BOOL IsWindow(HWND hwnd) {
    return FindWindowRecord(hwnd) != nullptr ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    for (WindowRecord* r = FindWindowRecord(hwnd); r != nullptr; r = FindWindowRecord(r->parent)) {
        if (!r->visible) {
            return FALSE;
        }
    }
    return FindWindowRecord(hwnd) != nullptr ? TRUE : FALSE;
}

BOOL ShowWindow(HWND hwnd, int showCommand) {
    WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr) {
        return FALSE;
    }
    const bool was = r->visible;
    const bool now = showCommand != SW_HIDE;
    if (was == now) {
        return was ? TRUE : FALSE;
    }
    r->visible = now;
    r->style = now ? (r->style | WS_VISIBLE) : (r->style & ~WS_VISIBLE);
    if (TWindow* o = r->object) {
        o->Attr.Style = r->style;
    }
    if (now) {
        AddToUpdateRegion(*r, r->surface.Bounds(), true);
    }
    GetHost().WindowShown(hwnd, now);
    if (!now && W().focus != 0) {
        TWindow* focus = GetObjectPtr(W().focus);
        if (focus != nullptr && IsDescendantOrSelf(focus, r->object)) {
            SetFocus(r->parent);
        }
    }
    return was ? TRUE : FALSE;
}

BOOL DestroyWindow(HWND hwnd) {
    TWindow* o = GetObjectPtr(hwnd);
    if (o == nullptr) {
        return FALSE;
    }
    o->Destroy();
    return TRUE;
}

HWND GetParent(HWND hwnd) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    return r == nullptr ? 0 : r->parent;
}

HWND GetFocus() {
    return W().focus;
}

HWND SetFocus(HWND hwnd) {
    if (hwnd != 0 && FindWindowRecord(hwnd) == nullptr) {
        return 0;
    }
    const HWND old = W().focus;
    if (old == hwnd) {
        return old;
    }
    W().focus = hwnd;
    if (FindWindowRecord(old) != nullptr) {
        SendMessage(old, WM_KILLFOCUS, static_cast<WPARAM>(hwnd), 0);
    }
    if (hwnd != 0 && W().focus == hwnd && FindWindowRecord(hwnd) != nullptr) {
        SendMessage(hwnd, WM_SETFOCUS, static_cast<WPARAM>(old), 0);
    }
    GetHost().FocusChanged(W().focus);
    return old;
}

HWND GetActiveWindow() {
    HWND h = W().focus;
    while (h != 0 && GetParent(h) != 0) {
        h = GetParent(h);
    }
    return h;
}

void GetClientRect(HWND hwnd, RECT* rect) {
    if (rect == nullptr) {
        return;
    }
    const WindowRecord* r = FindWindowRecord(hwnd);
    *rect = r == nullptr ? RECT{0, 0, 0, 0} : r->surface.Bounds();
}

void GetWindowRect(HWND hwnd, RECT* rect) {
    if (rect == nullptr) {
        return;
    }
    const WindowRecord* r = FindWindowRecord(hwnd);
    *rect = r == nullptr ? RECT{0, 0, 0, 0}
                         : RECT{r->x, r->y, r->x + r->surface.Width(), r->y + r->surface.Height()};
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr) {
        return FALSE;
    }
    const bool moved = r->x != x || r->y != y;
    const bool sized =
        r->surface.Width() != std::max(width, 0) || r->surface.Height() != std::max(height, 0);
    r->x = x;
    r->y = y;
    ResizeClientArea(*r, width, height);
    if (TWindow* o = r->object) {
        o->Attr.X = x;
        o->Attr.Y = y;
        o->Attr.W = r->surface.Width();
        o->Attr.H = r->surface.Height();
    }
    if (repaint) {
        AddToUpdateRegion(*r, r->surface.Bounds(), true);
    }
    GetHost().WindowMoved(hwnd);
    if (moved) {
        SendMessage(hwnd, WM_MOVE, 0, MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
    }
    if (sized && FindWindowRecord(hwnd) != nullptr) {
        WindowRecord* again = FindWindowRecord(hwnd);
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
                    MAKELONG(static_cast<WORD>(again->surface.Width()),
                             static_cast<WORD>(again->surface.Height())));
    }
    return TRUE;
}

void SetWindowText(HWND hwnd, const char* text) {
    WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr) {
        return;
    }
    r->text = text != nullptr ? text : "";
    GetHost().CaptionChanged(hwnd);
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr || buffer == nullptr || size <= 0) {
        return 0;
    }
    const std::size_t n = std::min(r->text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, r->text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

int GetWindowTextLength(HWND hwnd) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    return r == nullptr ? 0 : static_cast<int>(r->text.size());
}

int GetClassName(HWND hwnd, char* buffer, int size) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr || buffer == nullptr || size <= 0) {
        return 0;
    }
    const std::size_t n = std::min(r->className.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, r->className.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

HWND GetDlgItem(HWND dialog, int id) {
    TWindow* d = GetObjectPtr(dialog);
    if (d == nullptr) {
        return 0;
    }
    TWindow* c = d->ChildWithId(id);
    return c == nullptr ? 0 : c->HWindow;
}

int GetDlgCtrlID(HWND hwnd) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    return r == nullptr ? 0 : r->id;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr) {
        return FALSE;
    }
    const bool wasDisabled = !r->enabled;
    r->enabled = enable != FALSE;
    if (wasDisabled == r->enabled) {
        SendMessage(hwnd, WM_ENABLE, static_cast<WPARAM>(enable != FALSE), 0);
        GetHost().EnabledChanged(hwnd, enable != FALSE);
    }
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    return r != nullptr && r->enabled ? TRUE : FALSE;
}

HWND SetCapture(HWND hwnd) {
    const HWND old = W().capture;
    W().capture = FindWindowRecord(hwnd) != nullptr ? hwnd : 0;
    return old;
}

void ReleaseCapture() {
    W().capture = 0;
}

HWND GetCapture() {
    return W().capture;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr) {
        return FALSE;
    }
    AddToUpdateRegion(*r, rect != nullptr ? *rect : r->surface.Bounds(), erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr) {
        return FALSE;
    }
    RemoveFromUpdateRegion(*r, rect);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
    WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr) {
        if (rect != nullptr) {
            *rect = RECT{0, 0, 0, 0};
        }
        return FALSE;
    }
    if (rect != nullptr) {
        *rect = r->updateBounds;
    }
    const bool any = !UpdateRegionEmpty(*r);
    if (any && erase) {
        EraseUpdateRegion(hwnd);
    }
    return any ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
    WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr) {
        return FALSE;
    }
    if (!UpdateRegionEmpty(*r)) {
        SendMessage(hwnd, WM_PAINT, 0, 0);
        // A paint response that never began painting leaves the region
        // valid all the same, so painting cannot repeat without end.
        if (WindowRecord* again = FindWindowRecord(hwnd)) {
            RemoveFromUpdateRegion(*again, nullptr);
        }
    }
    return TRUE;
}

bool IsPointInUpdateRegion(HWND hwnd, int x, int y) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr || x < 0 || y < 0 || x >= r->surface.Width() || y >= r->surface.Height()) {
        return false;
    }
    return r->update[static_cast<std::size_t>(y) * static_cast<std::size_t>(r->surface.Width()) +
                     static_cast<std::size_t>(x)] != 0;
}

bool IsErasePending(HWND hwnd) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    return r != nullptr && r->erasePending;
}

void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip) {
    WindowRecord* r = FindWindowRecord(hwnd);
    if (r == nullptr) {
        return;
    }
    const RECT client = r->surface.Bounds();
    const RECT area = rect != nullptr ? IntersectRect(*rect, client) : client;
    const RECT limit = clip != nullptr ? IntersectRect(*clip, client) : client;
    const RECT changed = IntersectRect(area, limit);
    if (IsRectEmpty(changed)) {
        return;
    }
    const int width = r->surface.Width();
    bool uncovered = false;
    // Every pixel of the changed area takes the pixel dx, dy before it when
    // that one lay in the scrolled rectangle; the rest is uncovered. The
    // pixels move in place, rows walked from the side they move towards, so
    // each source row is read before it is overwritten.
    const long long fromX =
        std::max<long long>(changed.left, static_cast<long long>(area.left) + dx);
    const long long toX =
        std::min<long long>(changed.right, static_cast<long long>(area.right) + dx);
    const int rows = changed.bottom - changed.top;
    for (int i = 0; i < rows; ++i) {
        const int y = dy > 0 ? changed.bottom - 1 - i : changed.top + i;
        const long long sy = static_cast<long long>(y) - dy;
        BYTE* mask =
            r->update.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        Pixel* row = r->surface.Row(y).data();
        const bool rowInside = sy >= area.top && sy < area.bottom;
        const int l =
            rowInside ? static_cast<int>(std::max<long long>(fromX, changed.left)) : changed.right;
        const int rr =
            rowInside ? static_cast<int>(std::min<long long>(toX, changed.right)) : changed.right;
        if (l < rr) {
            const int srcL = static_cast<int>(l - dx);
            const std::size_t n = static_cast<std::size_t>(rr - l);
            const Pixel* srcRow = r->surface.Row(static_cast<int>(sy)).data();
            std::memmove(row + l, srcRow + srcL, n * sizeof(Pixel));
            const BYTE* srcMask =
                r->update.data() + static_cast<std::size_t>(sy) * static_cast<std::size_t>(width);
            std::memmove(mask + l, srcMask + srcL, n);
        }
        // What is left of the row was uncovered.
        const int coveredL = l < rr ? l : changed.right;
        const int coveredR = l < rr ? rr : changed.right;
        if (changed.left < coveredL) {
            std::fill(mask + changed.left, mask + coveredL, BYTE{1});
            uncovered = true;
        }
        if (coveredR < changed.right) {
            std::fill(mask + coveredR, mask + changed.right, BYTE{1});
            uncovered = true;
        }
    }
    // Only the changed area moved: the region lies within it and the old bounds.
    const RECT b = MaskBounds(r->update, width, UnionRect(r->updateBounds, changed));
    r->updateBounds = b;
    r->erasePending = !IsRectEmpty(b) && (r->erasePending || uncovered);
    r->surface.Touch();
    SurfaceChanged(*r, changed);
}

std::vector<HWND> AllWindows() {
    return W().order;
}

DWORD GetWindowStyle(HWND hwnd) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    return r == nullptr ? 0 : r->style;
}

UINT GetClassStyle(HWND hwnd) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    return r == nullptr ? 0 : r->cls.style;
}

HCURSOR GetClassCursor(HWND hwnd) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    return r == nullptr ? 0 : r->cls.hCursor;
}

HICON GetClassIcon(HWND hwnd) {
    const WindowRecord* r = FindWindowRecord(hwnd);
    return r == nullptr ? 0 : r->cls.hIcon;
}
