#pragma once
// After the view jumped (undo, redo, a found match): the scroll bars follow
// the view, the window is repainted and the caret placed.
#include "engine/EditBuffer.h"
#include "platform/Types.h"

void ShowJumpedView(TEditBuffer& buffer, HWND window);
