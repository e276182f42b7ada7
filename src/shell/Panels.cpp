/*
 * Draws a light gray box with a black border, then light and shadow lines just inside the border
 * that make it look raised or sunken. Each drawing function saves the caller's pen and brush
 * before Face selects its own, and puts them back at the end.
 */
#include "shell/Panels.h"

#include "platform/Gdi.h"

namespace {

constexpr COLORREF ShadowColour = RGB(128, 128, 128);

void Line(HDC dc, int x0, int y0, int x1, int y1) {
    MoveTo(dc, x0, y0);
    LineTo(dc, x1, y1);
}

void Face(HDC dc, int left, int top, int right, int bottom) {
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    Rectangle(dc, left, top, right, bottom);
}

} // namespace

void DrawRaisedPanel(HDC dc, int l, int t, int r, int b) {
    const HGDIOBJ previousPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    const HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    Face(dc, l, t, r, b);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    Line(dc, l + 1, t + 1, l + 1, b - 1);
    Line(dc, l + 1, t + 1, r - 1, t + 1);
    const HPEN gray = CreatePen(PS_SOLID, 1, ShadowColour);
    SelectObject(dc, gray);
    // The shadow goes on after the white and takes the shared corners. With l = 0 and r = 20 the
    // border is at columns 0 and 19, white at 1, gray at 18.
    Line(dc, r - 2, b - 2, r - 2, t);
    Line(dc, r - 2, b - 2, l, b - 2);
    // The gray pen must be out of the device context before DeleteObject.
    SelectObject(dc, previousPen);
    SelectObject(dc, previousBrush);
    DeleteObject(gray);
}

void DrawSunkenPanel(HDC dc, int l, int t, int r, int b) {
    const HGDIOBJ previousPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    const HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    Face(dc, l, t, r, b);
    const HPEN gray = CreatePen(PS_SOLID, 1, ShadowColour);
    SelectObject(dc, gray);
    Line(dc, l + 1, t + 1, r - 1, t + 1);
    Line(dc, l + 1, t + 1, l + 1, b - 1);
    SelectObject(dc, previousPen);
    SelectObject(dc, previousBrush);
    DeleteObject(gray);
}
