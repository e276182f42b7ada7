/*
 * Finds the handler for a message in a window's maps and falls back to the window's default
 * procedures. Dispatch tries the message map first, then splits WM_COMMAND into child
 * notifications and commands, and RouteCommand offers the latter to a chain of parents.
 */
#pragma once
// Dispatch through a window's message map and the ownership of its
// children: what the window object and the message calls share. Not for
// program code.
#include "platform/Window.h"

#include <memory>

namespace platform_detail {

inline bool IsDescendantOrSelf(const TWindow* w, const TWindow* ancestor) {
    for (const TWindow* t = w; t != nullptr; t = t->Parent) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace platform_detail

struct WindowInternals {
    static void Dispatch(TWindow& w, TMessage& m) {
        // An entry for WM_COMMAND itself wins here and bypasses the child and command maps.
        if (auto it = w.messages_.find(m.Message); it != w.messages_.end()) {
            auto handler = it->second; // the map may change while it runs
            handler(m);
            return;
        }
        if (m.Message == WM_COMMAND) {
            // A nonzero low word of LParam selects the child map, keyed by WParam; zero means a
            // command to route.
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
            focus != nullptr && platform_detail::IsDescendantOrSelf(focus, &w)) {
            // Starting at the focused window lets it answer before its parents. The climb does not
            // stop at w but goes on through its ancestors, while the default call goes to w.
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

    // Looks only in w's own map, without climbing, and the result tells whether a handler ran.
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
                // Moved out before the erase, which would otherwise destroy the child. The caller
                // now owns it; nullptr means parent did not.
                auto p = std::move(*it);
                owned.erase(it);
                return p;
            }
        }
        return nullptr;
    }

    // Handlers already running are unaffected, since they were copied before the call.
    static void ClearMaps(TWindow& w) {
        w.messages_.clear();
        w.commands_.clear();
        w.children_.clear();
    }
};
