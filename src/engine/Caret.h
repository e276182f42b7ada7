#pragma once
// The edit caret: a bar two pixels wide over the top of the cursor's cell.
#include "engine/EditBuffer.h"
#include "platform/Types.h"

// Makes the caret bitmap on first use, creates the caret and shows it.
void CreateEditCaret(TEditBuffer& buffer, HWND window);

// Hides and destroys the caret; the bitmap stays for the next focus.
void DestroyEditCaret(TEditBuffer& buffer, HWND window);

// Puts the caret at the pixel of (caretCol, caretRow).
void PlaceCaret(TEditBuffer& buffer, HWND window);
