#pragma once
// Cursor movement by character, line, page and document, line start and end,
// the insert toggle, Delete, and marking a block of whole lines with
// Shift+Down and Shift+Up. The cursor is free: it may stand right of its
// line's end, where curCol stays curLen and the caret column runs on.
#include "engine/EditBuffer.h"
#include "platform/Types.h"

void MoveLeft(TEditBuffer& buffer, HWND window);
void MoveRight(TEditBuffer& buffer, HWND window);
void MoveUp(TEditBuffer& buffer, HWND window);
void MoveDown(TEditBuffer& buffer, HWND window);
void PageUp(TEditBuffer& buffer, HWND window);
void PageDown(TEditBuffer& buffer, HWND window);
// Ctrl+Page Up: the first line into view, the caret keeping its row.
void DocumentTop(TEditBuffer& buffer, HWND window);
// Ctrl+Page Down: the last line into row winRows - 2.
void DocumentEnd(TEditBuffer& buffer, HWND window);
void LineHome(TEditBuffer& buffer, HWND window);
void LineEnd(TEditBuffer& buffer, HWND window);
// The Ins key: flips insertMode; a syllable in composition is left alone.
void ToggleInsert(TEditBuffer& buffer, HWND window);
// The Delete key: deletes the character at the cursor (a syllable in
// composition is committed and then deleted), or joins the next line.
void DeleteAtCursor(TEditBuffer& buffer, HWND window);

// Shift+Down, before MoveDown: grows the block by the cursor line, or starts one.
void MarkDown(TEditBuffer& buffer, HWND window);
// Shift+Up, before MoveUp: gives back the block's last line.
void MarkUp(TEditBuffer& buffer, HWND window);
// Shift+Left, before MoveLeft: unmarks; the marks keep their values.
void UnmarkBlock(TEditBuffer& buffer, HWND window);

// After every key: off a second byte, then PlaceCaret.
void CloseKeyStep(TEditBuffer& buffer, HWND window);
