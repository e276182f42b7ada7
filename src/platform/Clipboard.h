#pragma once
// The clipboard: CF_TEXT data in a movable global block, owned by the
// clipboard once set. GetClipboardOwner names the window that opened the
// clipboard when EmptyClipboard ran. The host joins it to the desktop
// clipboard through Host::ClipboardChanged and Host::FetchDesktopClipboardText.
#include "platform/Types.h"

#include <optional>
#include <string>

inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_BITMAP = 2;
inline constexpr UINT CF_OEMTEXT = 7;

// FALSE when it is already open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Frees the data; the opener becomes the owner. FALSE when not open.
BOOL EmptyClipboard();
// Takes ownership of block (a GlobalAlloc block); returns it, 0 when the
// clipboard is not open (the block then stays the caller's).
HANDLE SetClipboardData(UINT format, HANDLE block);
// The clipboard's block (do not free it), 0 when none or not open.
HANDLE GetClipboardData(UINT format);
HWND GetClipboardOwner();
BOOL IsClipboardFormatAvailable(UINT format);

// For the host and tests: the CF_TEXT bytes up to the first zero, if any.
std::optional<std::string> GetClipboardText();
// For the host and tests: replaces the content by text (CF_TEXT, owner 0)
// without opening the clipboard; the host's change hook is not called.
void SetClipboardTextFromDesktop(const std::string& text);

// The selection a middle click pastes, apart from the clipboard: what the
// program marked last (Johab bytes), or the desktop's when the host has
// one from another program.
void SetPrimarySelection(const std::string& johab);
std::string GetPrimarySelection();
