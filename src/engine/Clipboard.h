#pragma once
// Cut, copy and paste of line blocks through the platform clipboard as
// CF_TEXT: each line's Johab bytes followed by CR LF, then a zero byte and
// 0x1A, in a movable block of 32000 bytes.
#include "engine/EditBuffer.h"
#include "platform/Types.h"

inline constexpr int ClipboardBlockSize = 32000;
// Text bytes (lines and their CR LFs) stop here; the two trailer bytes follow.
inline constexpr int ClipboardTextLimit = 31990;
// Bytes of one clipboard line taken into a line before it is continued on the next.
inline constexpr int PasteLineLimit = 148;

// Writes lines first..last of the document to destination (room for
// ClipboardBlockSize bytes); returns the number of text bytes.
int WriteBlockText(const TEditBuffer& buffer, int16 first, int16 last, BYTE* destination);
// Ctrl+Ins: the marked block to the clipboard, owned by window. Returns the
// number of text bytes, 0 when nothing reached the clipboard.
int CopyBlockToClipboard(TEditBuffer& buffer, HWND window);
// Ctrl+Del: copy, then delete the block's lines once its text is on the clipboard.
void CutBlock(TEditBuffer& buffer, HWND window);
// Shown (after a beep) when a paste finds the document too long to take a
// single line; the document and its block marks stay as they were.
inline constexpr const char* PasteNoRoomText = "The document is full: no line can be pasted.";
// Shift+Ins: the clipboard's CF_TEXT as lines before the cursor line.
void PasteFromClipboard(TEditBuffer& buffer, HWND window);
// Splits size bytes of text (stopping early at a zero byte) into lines and
// inserts them before the cursor line as the marked block. A line ends at CR
// LF, a lone CR or a lone LF; a longer line than PasteLineLimit continues on
// the next line, a two-byte character kept whole. raw: lines are copied
// unchanged; otherwise tabs are expanded and lines cut at 140 columns.
// 1 on success, 0 after an allocation failure (reported, document unchanged).
int InsertClipboardText(TEditBuffer& buffer, HWND window, const BYTE* text, DWORD size,
                        bool raw = false);
