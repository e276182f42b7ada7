#pragma once
// One picture button of the tool bar. A push button springs back when the
// mouse is released over it, a toggle button flips at each press, a radio
// button stays pressed and first has the tool bar release both mode buttons.
#include "platform/Window.h"

enum ButtonKind : int16 {
    PushButton = 1,
    ToggleButton = 2,
    RadioButton = 3,
};

inline constexpr int IconTop = 3;
inline constexpr int IconHeight = 24;

class TIcon : public TWindow {
public:
    // Pictures by resource name: an empty name gives no picture, equal names
    // one picture for both states.
    TIcon(TWindow* toolBar, UINT command, int x, int width, const char* pressedName,
          const char* releasedName, ButtonKind kind);
    ~TIcon() override;

    const char* GetClassName() override;
    void GetWindowClass(WNDCLASS& wc) override;
    void Paint(HDC dc, PAINTSTRUCT& ps) override;

    // The press rule, then for a push button the release rule; no command.
    void Actuate();
    void SetPressed(bool on);

    int16 x;
    int16 y = IconTop;
    int16 width;
    int16 height = IconHeight;
    WORD command;
    int16 pressed = 0;
    int16 buttonKind;
    HBITMAP pressedBitmap = 0;
    HBITMAP releasedBitmap = 0;

private:
    void WMLButtonDown(TMessage& msg);
    void WMLButtonUp(TMessage& msg);
    // The press rule; false when a radio button already pressed ignores it.
    bool Press();
};
