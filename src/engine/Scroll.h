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

// Vertical scroll bar action: code SB_..., thumb position.
void VScroll(TEditBuffer& buffer, HWND window, WPARAM code, int16 position);

// Horizontal scroll bar action: code SB_..., the message's whole lParam.
void HScroll(TEditBuffer& buffer, HWND window, WPARAM code, LPARAM lParam);

// Moves the caret column by delta after a horizontal scroll, committing a
// syllable in composition that it carries out of the window.
void ShiftCaret(TEditBuffer& buffer, HWND window, int delta);

// The cursor line follows the caret row, the cursor column the caret column.
void SyncLineToCaret(TEditBuffer& buffer, HWND window);
void SyncColumnToCaret(TEditBuffer& buffer, HWND window);
