/*
 * Holds the about box text as compile-time tables and paints it. Paint sends the heading and then
 * each line through Draw, which hands the strip renderer the position, the bytes and their count.
 * The accessors expose the same tables that are painted.
 */
#include "shell/AboutDlg.h"

#include "glyphs/DrawStrip.h"

namespace {

constexpr AboutLine Heading{100, 20, Label<23>("한글에디터 --- [달모에]")};

constexpr int16 LineY(int k) {
    return static_cast<int16>(55 + 20 * (k - 1));
}

// Lines 5 and 8 credit this project and the free fonts its glyphs come from.
// clang-format off
constexpr std::array<AboutLine, AboutLineCount> Lines{{
    {50, LineY(1), Label<38>("    영문 윈도우즈용  한글에디터입니다.")},
    {50, LineY(2), Label<38>("여러가지 한글코드를 편집할 수있습니다.")},
    {50, LineY(3), Label<25>("(한 서류당 5000 Line까지)")},
    {50, LineY(4), Label<1>(" ")},
    {50, LineY(5), Label<35>("    은, 백묵, 나눔, 유니폰트 글꼴을")},
    {50, LineY(6), Label<21>("많이 참고 하였습니다.")},
    {50, LineY(7), Label<4>("    ")},
    {50, LineY(8), Label<33>("    1992.12.12.   달모에 프로젝트")},
}};
// clang-format on

void Draw(TFontSet& fontSet, HDC dc, const AboutLine& line) {
    DrawStrip(fontSet, dc, line.x, line.y, line.text.data(), static_cast<int>(line.text.size()));
}

} // namespace

const AboutLine& AboutHeading() {
    return Heading;
}

const std::array<AboutLine, AboutLineCount>& AboutLines() {
    return Lines;
}

// Only a reference to the fonts is kept, so they must outlive the dialog.
TAboutDlg::TAboutDlg(TWindow* parent, const char* resourceName, TFontSet& fonts)
    : TDialog(parent, resourceName), fontSet(fonts) {}

void TAboutDlg::Paint(HDC dc, PAINTSTRUCT& ps) {
    (void)ps;
    Draw(fontSet, dc, Heading);
    for (const AboutLine& line : Lines) {
        Draw(fontSet, dc, line);
    }
}
