#pragma once
// The one place where the host turns the program's Johab text into desktop
// text and back: captions, message boxes, file names shown, the clipboard.
#include <QString>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

namespace qthost {

// Johab bytes as UTF-8 text; a character with no Unicode form becomes U+FFFD.
std::string JohabToUtf8(std::span<const BYTE> johab);
// UTF-8 text as Johab bytes; a character with no Johab form, or a malformed
// sequence, becomes "?" and counts in *unconverted when given.
std::vector<BYTE> Utf8ToJohab(std::string_view utf8, int* unconverted = nullptr);

// A zero-terminated string of the program (nullptr = empty) for display:
// Johab, except that a string holding valid UTF-8 beyond ASCII shows as
// UTF-8. File names come from the desktop as UTF-8 bytes and reach captions
// and messages unchanged, while Johab Hangul is almost never valid UTF-8
// (most of its first bytes are UTF-8 continuation bytes).
QString JohabToDisplay(const char* johab);
// Whether the bytes are valid UTF-8 with at least one character beyond ASCII.
bool IsUtf8BeyondAscii(std::string_view bytes);

// Clipboard text leaves the program with its CR LF line ends and stops at its
// terminating zero; the desktop gets LF line ends.
std::string ClipboardToDesktop(std::span<const BYTE> clipboardBytes);
// Desktop text for the program's clipboard: Johab with every line ending in
// CR LF (the program skips two bytes after each line end), zero-terminated.
// *unconverted, when given, gets the number of characters pasted as "?".
std::vector<BYTE> DesktopToClipboard(std::string_view utf8, int* unconverted = nullptr);
// What a paste says of those characters; empty when there are none.
std::string UnconvertedPasteText(int unconverted);

} // namespace qthost
