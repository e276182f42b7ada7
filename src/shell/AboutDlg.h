#pragma once
// The about box: a modal dialog that draws its Korean text itself with the
// shared fonts, as they are at the time of painting.
#include <array>

#include "glyphs/FontSet.h"
#include "platform/Dialog.h"
#include "shell/MenuTable.h"

struct AboutLine {
    int16 x;
    int16 y;
    MenuLabel text;
};

inline constexpr int AboutLineCount = 8;

class TAboutDlg : public TDialog {
public:
    // resourceName: "AboutBox".
    TAboutDlg(TWindow* parent, const char* resourceName, TFontSet& fontSet);

    void Paint(HDC dc, PAINTSTRUCT& ps) override;

    TFontSet& fontSet;
};

// The heading and the eight lines, in drawing order.
const AboutLine& AboutHeading();
const std::array<AboutLine, AboutLineCount>& AboutLines();
