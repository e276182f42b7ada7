/*
 * Delivers messages to window objects, either at once through SendMessage or later from a shared
 * queue that PumpMessages empties, painting between rounds. A quit request is only a flag with an
 * exit code beside the queue.
 */
#include "platform/Messages.h"

#include "platform/Host.h"
#include "platform/Window.h"
#include "platform/detail/PlatformState.h"
#include "platform/detail/WindowRecord.h"

namespace {

platform_detail::MessageState& M() {
    return platform_detail::State().messages;
}

// Paints every visible window with something to paint, parents first.
bool PaintPending() {
    bool painted = false;
    for (HWND h : AllWindows()) {
        // Looked up again for each handle, because painting an earlier window may have destroyed
        // this one.
        platform_detail::WindowRecord* r = platform_detail::FindWindowRecord(h);
        if (r != nullptr && !r->region.Empty() && IsWindowVisible(h)) {
            UpdateWindow(h);
            painted = true;
        }
    }
    return painted;
}

} // namespace

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    TWindow* w = GetObjectPtr(hwnd);
    if (w == nullptr) {
        return 0;
    }
    return w->HandleMessage(message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Window 0 is accepted and queued, but PumpMessages drops such a message undelivered.
    if (hwnd != 0 && !IsWindow(hwnd)) {
        return FALSE;
    }
    M().queue.push_back(MSG{hwnd, message, wParam, lParam});
    GetHost().MessagePosted();
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    M().quit = true;
    M().exitCode = exitCode;
    GetHost().QuitRequested(exitCode);
}

bool QuitRequested() {
    return M().quit;
}

int QuitExitCode() {
    return M().exitCode;
}

void ClearQuitRequest() {
    M().quit = false;
    M().exitCode = 0;
}

bool PumpMessages() {
    // Bounded, so a window that keeps posting to itself cannot hang the caller.
    for (int round = 0; round < 16; ++round) {
        int delivered = 0;
        while (!M().queue.empty() && delivered < 10000) {
            // Copied and removed before delivery, since the handler may post more messages or pump
            // the queue itself.
            const MSG m = M().queue.front();
            M().queue.pop_front();
            if (m.hwnd != 0) {
                SendMessage(m.hwnd, m.message, m.wParam, m.lParam);
            }
            ++delivered;
        }
        const bool painted = PaintPending();
        if (M().queue.empty() && !painted) {
            break;
        }
    }
    // A quit request does not cut the rounds short; messages already queued are still delivered,
    // and only the result tells the caller to stop.
    return !M().quit;
}
