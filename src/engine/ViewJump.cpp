/*
 * Takes the view from the buffer, so callers set topLine and leftCol first; painting finishes
 * before the caret is placed.
 */
#include "engine/ViewJump.h"

#include "engine/Caret.h"
#include "platform/Platform.h"

void ShowJumpedView(TEditBuffer& buffer, HWND window) {
    SetScrollPos(window, SB_VERT, buffer.topLine, TRUE);
    if (buffer.hScrollMax > 0) {
        SetScrollPos(window, SB_HORZ, buffer.leftCol, TRUE);
    }
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    PlaceCaret(buffer, window);
}
