#pragma once
// The view's metrics, the two scroll bars and the cursor following the view.
#include "engine/EditBuffer.h"
#include "platform/Types.h"

// A scroll action stores its amount here and SB_ENDSCROLL applies it; shared
// by every window of the program and never reset.
extern int16 pendingVScroll;
extern int16 pendingHScroll;

// Sizes and scroll ranges after WM_SIZE.
void UpdateMetrics(TEditBuffer& buffer, HWND window);

// The vertical scroll maximum: the top line that shows the document's last
// line in row winRows - 2. In a window of two rows or fewer that would be
// past the document, so the last line goes to row 0 there.
[[nodiscard]] int16 VerticalMaximum(const TEditBuffer& buffer);

// Lines a page scroll moves: winRows, and still one line in a window that
// shows one row or none (winRows 0 or -1).
[[nodiscard]] int16 PageLines(const TEditBuffer& buffer);

// Vertical scroll bar action: code SB_..., thumb position.
void VScroll(TEditBuffer& buffer, HWND window, WPARAM code, int16 position);

// Horizontal scroll bar action: code SB_..., the message's whole lParam.
void HScroll(TEditBuffer& buffer, HWND window, WPARAM code, LPARAM lParam);

// Moves the caret column by delta after a horizontal scroll, committing a
// syllable in composition that it carries out of the window.
void ShiftCaret(TEditBuffer& buffer, HWND window, int delta);

// The cursor line follows the caret row, the cursor column the caret column.
// A view whose top line lies past the document (a stored view of a file that
// has since shrunk) first moves back so that row 0 shows the last line.
void SyncLineToCaret(TEditBuffer& buffer, HWND window);
void SyncColumnToCaret(TEditBuffer& buffer, HWND window);
