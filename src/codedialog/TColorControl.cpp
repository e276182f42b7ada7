#include "codedialog/TColorControl.h"

#include <cstring>

#include "platform/Gdi.h"

namespace {

constexpr Response<TColorControl> ColorControlResponses[] = {
    MessageResponse(WM_LBUTTONDOWN, &TColorControl::WMLButtonDown),
    MessageResponse(WM_LBUTTONDBLCLK, &TColorControl::WMLButtonDblClk),
    MessageResponse(WM_KEYDOWN, &TColorControl::WMKey),
    MessageResponse(WM_SYSKEYDOWN, &TColorControl::WMKey),
};

} // namespace

TColorControl::TColorControl(TWindow* parent, int resourceId, COLORREF initial)
    : TControl(parent, resourceId), color(initial) {
    ClassName = "ColorControl";
    MapResponses(ColorControlResponses);
}

void TColorControl::SetColor(COLORREF newColor) {
    color = newColor;
    // Without a window there is nothing to repaint; the first Paint uses the stored colour.
    if (HWindow != 0) {
        InvalidateRect(HWindow, nullptr, TRUE);
    }
}

const char* TColorControl::GetClassName() {
    return "ColorControl";
}

void TColorControl::GetWindowClass(WNDCLASS& wc) {
    TControl::GetWindowClass(wc);
    // Windows sends WM_LBUTTONDBLCLK only to classes with this style.
    wc.style |= CS_DBLCLKS;
}

void TColorControl::Paint(HDC dc, PAINTSTRUCT& ps) {
    (void)ps;
    // The whole square, filled and outlined with the current (black) pen; the
    // context clips it to what needs painting, so a partial repaint never
    // draws an outline through the middle of the square.
    const HBRUSH brush = CreateSolidBrush(color);
    const HGDIOBJ previous = SelectObject(dc, brush);
    Rectangle(dc, 0, 0, ClientWidth(), ClientHeight());
    // GDI does not delete a brush properly while it is selected, so the old one goes back first.
    SelectObject(dc, previous);
    DeleteObject(brush);
}

WORD TColorControl::Transfer(void* buffer, WORD direction) {
    if (buffer != nullptr) {
        if (direction == TF_GETDATA) {
            std::memcpy(buffer, &color, sizeof color);
        } else if (direction == TF_SETDATA) {
            COLORREF value = 0;
            std::memcpy(&value, buffer, sizeof value);
            SetColor(value);
        }
    }
    // The size is returned even for a null buffer or another direction.
    return sizeof color;
}

void TColorControl::WMLButtonDown(TMessage& msg) {
    (void)msg;
    Notify(ColorPressed);
}

void TColorControl::WMLButtonDblClk(TMessage& msg) {
    (void)msg;
    Notify(ColorDoubleClicked);
}

void TColorControl::WMKey(TMessage& msg) {
    // A square that took the focus with a click leaves the keys to its dialog.
    if (Parent != nullptr && Parent->HWindow != 0) {
        SendMessage(Parent->HWindow, msg.Message, msg.WParam, msg.LParam);
    }
}

void TColorControl::Notify(WORD notification) {
    if (Parent != nullptr && Parent->HWindow != 0) {
        // SendMessage returns only after the parent has handled the notification.
        SendMessage(Parent->HWindow, WM_COMMAND, static_cast<WPARAM>(Attr.Id),
                    MAKELONG(static_cast<WORD>(HWindow), notification));
    }
}
