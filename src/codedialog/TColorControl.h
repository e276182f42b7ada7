#pragma once
// A small square of one colour in a dialog. A press of the left button tells
// the parent with notification 0, a double-click with notification 1, both as
// WM_COMMAND with the control's id and window.
#include "platform/Dialog.h"
#include "platform/Types.h"

inline constexpr WORD ColorPressed = 0;
inline constexpr WORD ColorDoubleClicked = 1;

class TColorControl : public TControl {
public:
    TColorControl(TWindow* parent, int resourceId, COLORREF color);

    // Sets the colour and repaints the whole square.
    void SetColor(COLORREF newColor);

    const char* GetClassName() override;
    void GetWindowClass(WNDCLASS& wc) override;
    void Paint(HDC dc, PAINTSTRUCT& ps) override;
    // The colour as four bytes of a transfer buffer.
    WORD Transfer(void* buffer, WORD direction) override;

    void WMLButtonDown(TMessage& msg);
    void WMLButtonDblClk(TMessage& msg);
    void WMKey(TMessage& msg);

    COLORREF color;

private:
    void Notify(WORD notification);
};
