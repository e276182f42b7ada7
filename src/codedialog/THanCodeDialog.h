#pragma once
// The dialog that asks in which HangulCode a file is read or written. The
// question and the eight choices are drawn with the strip renderer, each
// choice beside a coloured square; the choice goes back to the caller as the
// colour of control 104 (CodeColors.h turns it into a code).
#include <array>

#include "codedialog/TColorControl.h"
#include "glyphs/FontSet.h"
#include "platform/Dialog.h"
#include "platform/Types.h"

inline constexpr int CodeQuestionSize = 128; // questions are at most 127 bytes

class THanCodeDialog : public TDialog {
public:
    // question: Johab bytes, zero-terminated (cut to 127 bytes). color is the
    // caller's choice: control 104 starts with it, and OK or a double-click
    // writes the choice back; Cancel leaves it alone.
    THanCodeDialog(TWindow* parent, TFontSet& fonts, const char* resourceName, const char* question,
                   COLORREF& color);
    ~THanCodeDialog() override = default;

    const char* GetClassName() override;
    void SetupWindow() override;
    void Paint(HDC dc, PAINTSTRUCT& ps) override;
    // Notifications of the colour controls (104 and the selectors).
    void DefChildProc(TMessage& msg) override;

    // The keyboard: the arrows move among the squares and choose the one
    // they reach, Tab and Shift+Tab go from the squares to OK and Cancel,
    // Space chooses the square or presses the button that has the focus,
    // Alt+O and Alt+C are the buttons' underlined letters. Enter and Escape
    // stay the platform's OK and Cancel.
    void WMKeyDown(TMessage& msg);
    void WMSysKeyDown(TMessage& msg);

    // What has the keyboard focus: a row of CodeSelectors, FocusOk or FocusCancel.
    static constexpr int FocusOk = -1;
    static constexpr int FocusCancel = -2;
    int focusItem = 0;
    // The focus mark shows from the first key on.
    bool keyboardUsed = false;

    TFontSet& fontSet;
    std::array<BYTE, CodeQuestionSize> prompt{};
    TColorControl* currentControl = nullptr;

private:
    void MoveFocus(int item);
    // The rectangle the focus mark of an item is drawn on; empty without a window.
    RECT FocusRect(int item) const;
};
