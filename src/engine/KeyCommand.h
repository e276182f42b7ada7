#pragma once
// The engine's answer to WM_KEYDOWN: the navigation, insert toggle, delete and
// block marking keys, chosen by a key table with columns for the key alone,
// with Shift held and with Ctrl held.
#include "engine/EditBuffer.h"
#include "platform/Types.h"

// One virtual key. Unknown keys only run the closing step, which keeps the
// cursor off the second byte of a two-byte character and places the caret.
void KeyCommand(TEditBuffer& buffer, HWND window, WPARAM vk);
