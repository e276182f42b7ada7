/*
 * Holds one text block that the program and the desktop take turns replacing. Program changes are
 * made between OpenClipboard and CloseClipboard and reported to the host once, at the close.
 * Desktop text is fetched when the program asks for data or for a format. The primary selection is
 * kept apart and needs no opening.
 */
#include "platform/Clipboard.h"

#include "platform/Host.h"
#include "platform/Memory.h"
#include "platform/detail/PlatformState.h"

#include <cstring>

namespace {

platform_detail::ClipboardState& C() {
    return platform_detail::State().clipboard;
}

// Frees the old block unless it is the one being set again, which would otherwise be freed while
// still in use.
void Replace(HGLOBAL block) {
    if (C().text != 0 && C().text != block) {
        GlobalFree(C().text);
    }
    C().text = block;
}

// The desktop's text, when it is newer than ours, becomes the content.
void TakeDesktopText() {
    std::optional<std::string> text = GetHost().FetchDesktopClipboardText();
    if (text) {
        SetClipboardTextFromDesktop(*text);
    }
}

} // namespace

BOOL OpenClipboard(HWND owner) {
    if (C().open) {
        return FALSE;
    }
    C().open = true;
    C().opener = owner;
    return TRUE;
}

BOOL CloseClipboard() {
    if (!C().open) {
        return FALSE;
    }
    C().open = false;
    if (C().changed) {
        // Cleared before the host is called, so one batch of changes is reported once.
        C().changed = false;
        GetHost().ClipboardChanged();
    }
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!C().open) {
        return FALSE;
    }
    Replace(0);
    C().owner = C().opener;
    C().changed = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE block) {
    // A block of size 0 is refused. Both text formats share one slot, so setting either replaces
    // the other.
    if (!C().open || (format != CF_TEXT && format != CF_OEMTEXT) || GlobalSize(block) == 0) {
        return 0;
    }
    Replace(block);
    C().changed = true;
    return block;
}

HANDLE GetClipboardData(UINT format) {
    if (!C().open || (format != CF_TEXT && format != CF_OEMTEXT)) {
        return 0;
    }
    // This may free the previous block, so a handle from an earlier call must not be kept across
    // it.
    TakeDesktopText();
    return C().text;
}

HWND GetClipboardOwner() {
    return C().owner;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    if (format != CF_TEXT && format != CF_OEMTEXT) {
        return FALSE;
    }
    TakeDesktopText();
    return C().text != 0 ? TRUE : FALSE;
}

std::optional<std::string> GetClipboardText() {
    const HGLOBAL h = C().text;
    const DWORD size = GlobalSize(h);
    const auto* p = static_cast<const char*>(GlobalLock(h));
    if (p == nullptr) {
        return std::nullopt;
    }
    // The length is bounded by the block size, so text without a closing zero is not read past its
    // end.
    std::string s(p, strnlen(p, size));
    GlobalUnlock(h);
    return s;
}

void SetClipboardTextFromDesktop(const std::string& text) {
    const HGLOBAL h =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
    auto* p = static_cast<char*>(GlobalLock(h));
    if (p == nullptr) {
        GlobalFree(h);
        return; // short of memory: the old content stays
    }
    std::memcpy(p, text.data(), text.size());
    p[text.size()] = '\0';
    GlobalUnlock(h);
    // The changed flag is left alone, so desktop text is not reported back to the desktop by
    // CloseClipboard.
    Replace(h);
    C().owner = 0;
}

namespace {

std::string& OwnPrimary() {
    static std::string text;
    return text;
}

} // namespace

void SetPrimarySelection(const std::string& johab) {
    OwnPrimary() = johab;
    GetHost().PrimarySelectionChanged(johab);
}

std::string GetPrimarySelection() {
    if (std::optional<std::string> desktop = GetHost().FetchPrimarySelection()) {
        return *desktop;
    }
    return OwnPrimary();
}
