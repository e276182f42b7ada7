#pragma once
// The raised and sunken faces of the tool bar and its buttons.
#include "platform/Types.h"

void DrawRaisedPanel(HDC dc, int left, int top, int right, int bottom);
void DrawSunkenPanel(HDC dc, int left, int top, int right, int bottom);
