#pragma once
// What the platform keeps for each window handle: its surface, update
// region, scroll bars and the attributes the calls read. Shared by the
// window, drawing, caret and scroll bar services; not for program code.
#include "platform/ScrollBar.h"
#include "platform/Surface.h"
#include "platform/Window.h"
#include "platform/detail/UpdateRegion.h"

#include <memory>
#include <string>
#include <vector>

namespace platform_detail {

struct WindowRecord {
    HWND hwnd = 0;
    TWindow* object = nullptr;
    HWND parent = 0;
    int x = 0;
    int y = 0;
    Surface surface;
    UpdateRegion region; // the same size as the surface
    ScrollBarState bars[2];
    bool barForced[2] = {false, false};
    bool visible = false;
    bool enabled = true;
    HMENU menu = 0;
    std::string text;
    std::string className;
    WNDCLASS cls;
    DWORD style = 0;
    int id = 0;
    WindowRole role = WindowRole::None;
    HWND mdiClient = 0; // frames: their MDI client window
    bool destroying = false;
};

WindowRecord* FindWindowRecord(HWND hwnd);

// Adds the part of rect inside the client to the update region; the host
// hears that a paint is due when the region was empty.
void AddToUpdateRegion(WindowRecord& w, const RECT& rect, bool erase);
// After the update region changed otherwise: tells the host when it went
// from empty to not.
void UpdateRegionGrew(WindowRecord& w, bool wasEmpty);
// Resizes the surface and the update region (content kept at the top left);
// the newly exposed parts become invalid with erase.
void ResizeClientArea(WindowRecord& w, int width, int height);
// Sends WM_ERASEBKGND with a context clipped to the update region when an
// erase is pending (Gdi.cpp); false when the window did not erase.
bool EraseUpdateRegion(HWND hwnd);
// Tells the host which part of the surface changed.
void SurfaceChanged(WindowRecord& w, const RECT& rect);

// Dispatch depth bookkeeping: objects shut down while a message is being
// handled are deleted once the outermost dispatch returns.
void EnterDispatch();
void LeaveDispatch();
void Bury(std::unique_ptr<TWindow> window);

// MDI bookkeeping (MdiFrame.cpp).
void MdiChildCreated(HWND child);
void MdiChildDestroyed(HWND child);

// Caret bookkeeping (Caret.cpp): the owner went away.
void CaretOwnerDestroyed(HWND hwnd);

// Menu bookkeeping (Menu.cpp): tell the host about every window showing a menu.
void NotifyMenusChanged();

} // namespace platform_detail
