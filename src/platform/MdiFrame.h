#pragma once
// The MDI frame and its client window.
//
// A TMDIFrame makes its TMDIClient (ClientWnd) in SetupWindow. The client is
// not in the frame's ChildList. Children of the frame are document windows
// (WB_MDICHILD, set by default for a child constructed with an MDI frame as
// parent) unless that flag is cleared before Create (a tool bar, say);
// document windows live inside the client area and are listed by
// GetMdiChildren in creation order. The newest document window becomes the
// active one; when the active one goes, the most recently active remaining
// one takes its place.
#include "platform/Window.h"

#include <memory>
#include <string>
#include <vector>

class TMDIClient : public TWindow {
public:
    explicit TMDIClient(TWindow* frame);
    const char* GetClassName() override;
    void GetWindowClass(WNDCLASS& wc) override;

    // WM_MDISETMENU: wParam 0, lParam MAKELONG(menu bar, window-list popup).
    void WMMDISetMenu(TMessage& msg);
    void WMMDIActivate(TMessage& msg);
    void WMMDITile(TMessage& msg);
    void WMMDICascade(TMessage& msg);
    void WMMDIIconArrange(TMessage& msg);
    void WMMDIGetActive(TMessage& msg);

    HMENU WindowMenu = 0; // the popup that lists the document windows

    HWND ActiveChild() const { return active_; }

private:
    friend struct MdiBookkeeping;
    HWND active_ = 0;
    std::vector<HWND> recent_; // most recently active last
};

class TMDIFrame : public TWindow {
public:
    TMDIFrame(const char* title, const char* menuName);
    ~TMDIFrame() override;

    void SetupWindow() override;
    const char* GetClassName() override;
    void GetWindowClass(WNDCLASS& wc) override;
    // Every document window must agree.
    BOOL CanClose() override;
    virtual void InitClientWindow();

    // Asks every document window whether it may close and, only if all
    // agree, closes them all; returns whether it did.
    virtual BOOL CloseChildren();
    virtual void TileChildren();
    virtual void CascadeChildren();
    virtual void ArrangeIcons();

    void CMTileChildren(TMessage& msg);
    void CMCascadeChildren(TMessage& msg);
    void CMArrangeIcons(TMessage& msg);
    void CMCloseChildren(TMessage& msg);
    void CMExit(TMessage& msg);

    TWindow* GetActiveChild() const;
    // The document windows, in creation order.
    std::vector<TWindow*> GetMdiChildren() const;
    TMDIClient* GetClient() const { return ClientWnd; }

    TMDIClient* ClientWnd = nullptr;
    int ChildMenuPos = 0; // position of the window-list popup in the menu bar
    std::string MenuName;

private:
    std::unique_ptr<TMDIClient> client_;
};

// The active document window of an MDI client or frame handle (0 when none).
HWND GetActiveMdiChild(HWND clientOrFrame);
// The window-list popup of an MDI client or frame handle (0 when none).
HMENU GetMdiWindowMenu(HWND clientOrFrame);
// The document windows of an MDI client or frame handle, in creation order.
std::vector<HWND> GetMdiChildWindows(HWND clientOrFrame);
// Makes child the active document window (WM_MDIACTIVATE to both, focus to it).
void ActivateMdiChildWindow(HWND child);
