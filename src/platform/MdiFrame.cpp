/*
 * Tracks which document window of an MDI client is active and runs the frame's commands on those
 * windows. Creation and destruction notices, WM_MDIACTIVATE and ActivateMdiChildWindow all end in
 * MdiBookkeeping, which updates the client's active handle and recent list, sends the activation
 * messages and tells the host. The frame owns the client object, and documents stand in the
 * frame's ChildList although their window parent is the client. Arranging windows is left to the
 * host.
 */
#include "platform/MdiFrame.h"

#include "platform/Host.h"
#include "platform/Menu.h"
#include "platform/Resources.h"
#include "platform/detail/WindowRecord.h"

#include <algorithm>

// recent_ runs from the least to the most recently activated document and holds a handle at most
// once; active_ is the current document or 0.
struct MdiBookkeeping {
    // Gives nullptr when the child's parent is not an MDI client, which callers take as nothing to
    // do.
    static TMDIClient* ClientOf(HWND child) { return Client(GetParent(child)); }

    // The client object of a client handle; only TMDIClient makes that role.
    static TMDIClient* Client(HWND client) {
        return GetWindowRole(client) == WindowRole::MdiClient
                   ? static_cast<TMDIClient*>(GetObjectPtr(client))
                   : nullptr;
    }

    static void Activate(TMDIClient& client, HWND child) {
        const HWND previous = client.active_;
        auto& recent = client.recent_;
        // Removed before it is appended, so it moves to the end without a duplicate: activating A
        // in [A, B, C] gives [B, C, A].
        recent.erase(std::remove(recent.begin(), recent.end(), child), recent.end());
        recent.push_back(child);
        if (previous != child) {
            // Set before the messages go out, so a handler that asks for the active child gets the
            // new one, and activating the same child again from a handler does not repeat them.
            client.active_ = child;
            const LPARAM lp = MAKELONG(static_cast<WORD>(child), static_cast<WORD>(previous));
            // The previous handle may be 0 or name a window that is already gone. Both messages
            // carry the same lParam, with the new child in the low word and the old one in the
            // high word.
            if (IsWindow(previous)) {
                SendMessage(previous, WM_MDIACTIVATE, FALSE, lp);
            }
            SendMessage(child, WM_MDIACTIVATE, TRUE, lp);
            GetHost().MdiActivated(client.HWindow, child);
        }
        // Checked again because an activation handler may have destroyed the child. The focus is
        // set even when the child was already active.
        if (IsWindow(child)) {
            SetFocus(child);
        }
    }

    static void Created(HWND child) {
        if (TMDIClient* client = ClientOf(child)) {
            Activate(*client, child);
        }
    }

    static void Destroyed(HWND child) {
        TMDIClient* client = ClientOf(child);
        if (client == nullptr) {
            return;
        }
        auto& recent = client->recent_;
        recent.erase(std::remove(recent.begin(), recent.end(), child), recent.end());
        // Losing a document in the background only shortens the list; activation stays where it
        // is.
        if (client->active_ != child) {
            return;
        }
        // Cleared first, so Activate finds no previous child and sends no deactivation to the
        // window being destroyed.
        client->active_ = 0;
        platform_detail::WindowRecord* frame =
            platform_detail::FindWindowRecord(GetParent(client->HWindow));
        // While the frame itself goes down no successor is chosen; otherwise documents would be
        // activated one after another just before their own end.
        const bool closingAll = frame == nullptr || frame->destroying;
        if (!closingAll && !recent.empty()) {
            // The most recently used survivor takes over: if B goes from [A, C, B], C becomes
            // active.
            Activate(*client, recent.back());
        } else {
            GetHost().MdiActivated(client->HWindow, 0);
            // With no document left, the focus returns to the frame.
            if (!closingAll && client->Parent != nullptr && client->Parent->HWindow != 0) {
                SetFocus(client->Parent->HWindow);
            }
        }
    }
};

namespace platform_detail {

void MdiChildCreated(HWND child) {
    MdiBookkeeping::Created(child);
}

void MdiChildDestroyed(HWND child) {
    MdiBookkeeping::Destroyed(child);
}

} // namespace platform_detail

// ---- TMDIClient ----

TMDIClient::TMDIClient(TWindow* frame) : TWindow(nullptr, nullptr) {
    SetObjectKind(ObjectKind::MdiClient);
    // Not one of the frame's children: the frame's ChildList holds its
    // document windows and other child windows only.
    Parent = frame;
    // InitClientWindow creates this window explicitly.
    SetFlags(WB_AUTOCREATE, false);
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    Attr.X = 0;
    Attr.Y = 0;
    if (frame != nullptr) {
        Attr.W = frame->ClientWidth();
        Attr.H = frame->ClientHeight();
    }
    MapMessage(WM_MDISETMENU, &TMDIClient::WMMDISetMenu);
    MapMessage(WM_MDIACTIVATE, &TMDIClient::WMMDIActivate);
    MapMessage(WM_MDITILE, &TMDIClient::WMMDITile);
    MapMessage(WM_MDICASCADE, &TMDIClient::WMMDICascade);
    MapMessage(WM_MDIICONARRANGE, &TMDIClient::WMMDIIconArrange);
    MapMessage(WM_MDIGETACTIVE, &TMDIClient::WMMDIGetActive);
}

const char* TMDIClient::GetClassName() {
    return "MDICLIENT";
}

void TMDIClient::GetWindowClass(WNDCLASS& wc) {
    TWindow::GetWindowClass(wc);
    wc.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
}

void TMDIClient::WMMDISetMenu(TMessage& msg) {
    const HWND frame = Parent != nullptr ? Parent->HWindow : 0;
    // The old menu must be read before SetMenu replaces it. A zero word in lParam leaves the
    // corresponding menu as it was.
    msg.Result = static_cast<LRESULT>(GetMenu(frame));
    if (msg.LPLo() != 0) {
        SetMenu(frame, msg.LPLo());
    }
    if (msg.LPHi() != 0) {
        WindowMenu = msg.LPHi();
    }
    DrawMenuBar(frame);
}

void TMDIClient::WMMDIActivate(TMessage& msg) {
    const HWND child = static_cast<HWND>(msg.WParam);
    // A handle that is not a child of this client is ignored, so it never enters the recent list
    // through this message.
    if (GetParent(child) == HWindow) {
        MdiBookkeeping::Activate(*this, child);
    }
}

void TMDIClient::WMMDITile(TMessage& msg) {
    (void)msg;
    GetHost().MdiTile(HWindow);
}

void TMDIClient::WMMDICascade(TMessage& msg) {
    (void)msg;
    GetHost().MdiCascade(HWindow);
}

void TMDIClient::WMMDIIconArrange(TMessage& msg) {
    (void)msg;
    GetHost().MdiArrangeIcons(HWindow);
}

void TMDIClient::WMMDIGetActive(TMessage& msg) {
    msg.Result = static_cast<LRESULT>(active_);
}

// ---- TMDIFrame ----

TMDIFrame::TMDIFrame(const char* title, const char* menuName)
    : TWindow(nullptr, title), MenuName(menuName != nullptr ? menuName : "") {
    SetObjectKind(ObjectKind::MdiFrame);
    Attr.Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    MapCommand(CM_TILECHILDREN, &TMDIFrame::CMTileChildren);
    MapCommand(CM_CASCADECHILDREN, &TMDIFrame::CMCascadeChildren);
    MapCommand(CM_ARRANGEICONS, &TMDIFrame::CMArrangeIcons);
    MapCommand(CM_CLOSECHILDREN, &TMDIFrame::CMCloseChildren);
    MapCommand(CM_EXIT, &TMDIFrame::CMExit);
}

TMDIFrame::~TMDIFrame() {
    // Document windows go with the frame window; the client goes last.
    UnmapAll();
    if (HWindow != 0) {
        Destroy();
    }
    // Released only after Destroy, because MdiBookkeeping::Destroyed works on the client object
    // and its lists when a document goes.
    client_.reset();
    ClientWnd = nullptr;
}

void TMDIFrame::SetupWindow() {
    if (!MenuName.empty()) {
        if (const HMENU menu = LoadMenu(0, MenuName.c_str())) {
            SetMenu(HWindow, menu);
        }
    }
    // Comes before the base setup, so the client already exists when that step runs.
    InitClientWindow();
    TWindow::SetupWindow();
}

void TMDIFrame::InitClientWindow() {
    // A repeated call keeps the existing client.
    if (client_) {
        return;
    }
    client_ = std::make_unique<TMDIClient>(this);
    // A plain pointer to the object client_ owns; the destructor clears both together.
    ClientWnd = client_.get();
    ClientWnd->Attr.W = ClientWidth();
    ClientWnd->Attr.H = ClientHeight();
    ClientWnd->Create();
}

const char* TMDIFrame::GetClassName() {
    return "TMDIFrame";
}

void TMDIFrame::GetWindowClass(WNDCLASS& wc) {
    TWindow::GetWindowClass(wc);
    wc.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
}

BOOL TMDIFrame::CanClose() {
    // Stops at the first refusal, so later documents are not asked. A frame without documents can
    // close.
    for (TWindow* child : GetMdiChildren()) {
        if (!child->CanClose()) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL TMDIFrame::CloseChildren() {
    const auto children = GetMdiChildren();
    // The whole set is asked before any window is shut down, so one refusal leaves them all open.
    for (TWindow* child : children) {
        if (!child->CanClose()) {
            return FALSE;
        }
    }
    // Fetched anew, since the questions above may have changed the set. The list is a copy, so the
    // loop does not walk ChildList while windows are being shut down.
    for (TWindow* child : GetMdiChildren()) {
        child->ShutDownWindow();
    }
    return TRUE;
}

void TMDIFrame::TileChildren() {
    if (ClientWnd != nullptr) {
        // Goes through the client's message map, so the frame's command and a WM_MDITILE sent
        // directly end in the same host call.
        SendMessage(ClientWnd->HWindow, WM_MDITILE, 0, 0);
    }
}

void TMDIFrame::CascadeChildren() {
    if (ClientWnd != nullptr) {
        SendMessage(ClientWnd->HWindow, WM_MDICASCADE, 0, 0);
    }
}

void TMDIFrame::ArrangeIcons() {
    if (ClientWnd != nullptr) {
        SendMessage(ClientWnd->HWindow, WM_MDIICONARRANGE, 0, 0);
    }
}

void TMDIFrame::CMTileChildren(TMessage& msg) {
    (void)msg;
    TileChildren();
}

void TMDIFrame::CMCascadeChildren(TMessage& msg) {
    (void)msg;
    CascadeChildren();
}

void TMDIFrame::CMArrangeIcons(TMessage& msg) {
    (void)msg;
    ArrangeIcons();
}

void TMDIFrame::CMCloseChildren(TMessage& msg) {
    (void)msg;
    CloseChildren();
}

void TMDIFrame::CMExit(TMessage& msg) {
    (void)msg;
    CloseWindow();
}

TWindow* TMDIFrame::GetActiveChild() const {
    return ClientWnd == nullptr ? nullptr : GetObjectPtr(ClientWnd->ActiveChild());
}

std::vector<TWindow*> TMDIFrame::GetMdiChildren() const {
    std::vector<TWindow*> out;
    for (TWindow* child : ChildList) {
        // Skips other child windows, and documents whose window does not exist at the moment.
        if (child->IsFlagSet(WB_MDICHILD) && child->HWindow != 0) {
            out.push_back(child);
        }
    }
    return out;
}

namespace {

// The client of a client or frame handle.
TMDIClient* ClientOfEither(HWND clientOrFrame) {
    // Tries the handle as a client first and only then as a frame, so callers may pass either one.
    if (TMDIClient* client = MdiBookkeeping::Client(clientOrFrame)) {
        return client;
    }
    return MdiBookkeeping::Client(GetMdiClient(clientOrFrame));
}

} // namespace

HWND GetActiveMdiChild(HWND clientOrFrame) {
    const TMDIClient* client = ClientOfEither(clientOrFrame);
    // 0 covers both cases: no client was found, or the client has no active document.
    return client != nullptr ? client->ActiveChild() : 0;
}

HMENU GetMdiWindowMenu(HWND clientOrFrame) {
    const TMDIClient* client = ClientOfEither(clientOrFrame);
    return client != nullptr ? client->WindowMenu : 0;
}

std::vector<HWND> GetMdiChildWindows(HWND clientOrFrame) {
    std::vector<HWND> out;
    const TMDIClient* client = ClientOfEither(clientOrFrame);
    if (client == nullptr || client->Parent == nullptr) {
        return out;
    }
    // The frame's children keep the order the document windows were made in.
    for (const TWindow* child : client->Parent->ChildList) {
        // The parent test keeps only documents that sit in this client. The order is independent
        // of recent_, so stepping with Ctrl+F6 visits documents by creation, not by last use.
        if (child->IsFlagSet(WB_MDICHILD) && child->HWindow != 0 &&
            GetParent(child->HWindow) == client->HWindow) {
            out.push_back(child->HWindow);
        }
    }
    return out;
}

void ActivateMdiChildWindow(HWND child) {
    // Acts on the bookkeeping directly, without sending WM_MDIACTIVATE to the client first. A
    // handle outside an MDI client is ignored.
    if (TMDIClient* client = MdiBookkeeping::ClientOf(child)) {
        MdiBookkeeping::Activate(*client, child);
    }
}
