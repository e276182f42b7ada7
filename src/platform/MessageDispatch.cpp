/*
 * Runs a window's message handlers and puts off deleting buried windows until the outermost
 * dispatch ends, so a handler can shut down its own window and still return through it.
 */
#include "platform/Window.h"

#include "platform/detail/WindowInternals.h"
#include "platform/detail/WindowRecord.h"
#include "platform/detail/WindowState.h"

namespace {

void ClearGraveyard() {
    // Deleting may shut further windows down; keep going until none are left.
    while (!platform_detail::Windows().graveyard.empty()) {
        // Moved to a local first, so windows buried by these destructors go into a list that is
        // not being destroyed.
        auto dead = std::move(platform_detail::Windows().graveyard);
        platform_detail::Windows().graveyard.clear();
        dead.clear();
    }
}

} // namespace

namespace platform_detail {

void EnterDispatch() {
    ++Windows().depth;
}

void LeaveDispatch() {
    if (--Windows().depth == 0) {
        ClearGraveyard();
    }
}

void Bury(std::unique_ptr<TWindow> window) {
    if (!window) {
        return;
    }
    Windows().graveyard.push_back(std::move(window));
    if (Windows().depth == 0) {
        ClearGraveyard();
    }
}

} // namespace platform_detail

LRESULT TWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    TMessage m;
    m.Receiver = HWindow;
    m.Message = message;
    m.WParam = wParam;
    m.LParam = lParam;
    platform_detail::EnterDispatch();
    WindowInternals::Dispatch(*this, m);
    platform_detail::LeaveDispatch();
    // The window may have been deleted by now, so only the local m is read.
    return m.Result;
}
