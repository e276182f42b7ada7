/*
 * Lets the user pick one replacement for a Hanja or Hangul target from a modal, paged list.
 * AskHanjaChoice builds the candidates, runs the dialog over them and returns a copy of the one
 * taken. Moving the mark only repaints, while Enter, a digit or a click goes through Choose, which
 * records the index and closes the box with IDOK. No page number is stored: the page shown follows
 * from the marked index, so both change together.
 */
#include "editor/THanjaDlg.h"

#include <algorithm>

#include "codes/ControlChars.h"
#include "codes/HanjaDictionary.h"
#include "codes/JohabLiteral.h"
#include "glyphs/DrawStrip.h"
#include "platform/Application.h"
#include "platform/Gdi.h"
#include "platform/Keyboard.h"
#include "platform/ModalService.h"
#include "platform/Resources.h"

namespace {

// clang-format off
constexpr auto ToHanjaHeading  = Johab("한자로: 1-9 또는 Enter 고르기, Esc 그만");
constexpr auto ToHangulHeading = Johab("한글로: 1-9 또는 Enter 고르기, Esc 그만");
// clang-format on

DialogTemplate MakeHanjaBox() {
    DialogTemplate t;
    t.caption = "Hanja";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.x = 60;
    t.y = 60;
    t.cx = (THanjaDlg::Cells * CellWidth + 8) / kDialogUnitPixelsX;
    // The heading and nine candidates make ten rows of 20 pixels, with 4 to spare: 204 pixels
    // before the division.
    t.cy = ((THanjaDlg::PageRows + 1) * THanjaDlg::RowPixels + 4) / kDialogUnitPixelsY;
    return t;
}

// text cut to at most cells cells without halving a character, then filled
// with spaces to exactly cells.
std::string Fitted(std::string text, int cells) {
    std::size_t end = 0;
    while (end < text.size()) {
        // A two-byte character also fills two cells, so end counts bytes and cells alike.
        const std::size_t width = static_cast<unsigned char>(text[end]) >= 0x80 ? 2 : 1;
        // With 60 cells, a two-byte character starting at 59 would end at 61; it is dropped and a
        // space fills the last cell.
        if (end + width > static_cast<std::size_t>(cells)) {
            break;
        }
        end += width;
    }
    text.resize(end);
    text.append(static_cast<std::size_t>(cells) - end, ' ');
    return text;
}

void Draw(TFontSet& fonts, HDC dc, int y, const std::string& text, bool marked) {
    fonts.inverse = static_cast<int16>(marked);
    DrawStrip(fonts, dc, 4, y, reinterpret_cast<const BYTE*>(text.data()),
              static_cast<int>(text.size()));
    // The font set is shared with the caller, so later drawing must not inherit the inversion.
    fonts.inverse = 0;
}

} // namespace

void RegisterHanjaBox() {
    if (FindDialogResource(HanjaBoxResource) == nullptr) {
        RegisterDialogResource(HanjaBoxResource, MakeHanjaBox());
    }
}

THanjaDlg::THanjaDlg(TWindow* parent, TFontSet& fonts, const std::vector<HanjaChoice>& choices,
                     bool toHanja)
    : TDialog(parent, HanjaBoxResource), fonts_(fonts), choices_(choices), toHanja_(toHanja) {
    RegisterHanjaBox();
    MapMessage(WM_KEYDOWN, &THanjaDlg::WMKeyDown);
    MapMessage(WM_CHAR, &THanjaDlg::WMChar);
    MapMessage(WM_LBUTTONDOWN, &THanjaDlg::WMLButtonDown);
}

THanjaDlg::~THanjaDlg() {
    // The window goes while this object is still whole; once this body ends, virtual calls no
    // longer reach its overrides.
    if (HWindow != 0) {
        Destroy();
    }
    UnmapAll();
}

const char* THanjaDlg::GetClassName() {
    return "THanjaDlg";
}

std::string THanjaDlg::RowText(int index) const {
    const HanjaChoice& c = choices_[static_cast<std::size_t>(index)];
    // Digits restart on each page: index 12 gives 12 % 9 = 3, shown as '4', the key WMChar maps
    // back to it.
    std::string text(1, static_cast<char>('1' + index % PageRows));
    text += ' ';
    text += c.replacement;
    text += ' ';
    text += c.original;
    if (!c.meaning.empty()) {
        text += ' ';
        text += c.meaning;
    }
    return Fitted(text, Cells);
}

void THanjaDlg::Paint(HDC dc, PAINTSTRUCT& ps) {
    (void)ps;
    const int count = static_cast<int>(choices_.size());
    // Rounds up, so 10 candidates give (10 + 8) / 9 = 2 pages.
    const int pages = (count + PageRows - 1) / PageRows;
    std::string heading = toHanja_ ? ToHanjaHeading.c_str() : ToHangulHeading.c_str();
    heading += "  " + std::to_string(PageStart() / PageRows + 1) + "/" + std::to_string(pages);
    Draw(fonts_, dc, 2, Fitted(heading, Cells), false);
    for (int row = 0; row < PageRows && PageStart() + row < count; ++row) {
        const int index = PageStart() + row;
        // Row 0 lies below the heading, at y = 22; WMLButtonDown reverses this layout.
        Draw(fonts_, dc, (row + 1) * RowPixels + 2, RowText(index), index == marked_);
    }
}

void THanjaDlg::Mark(int index) {
    const int last = static_cast<int>(choices_.size()) - 1;
    // An empty list would make last -1, and std::clamp needs an upper bound no lower than 0.
    index = std::clamp(index, 0, std::max(last, 0));
    if (index != marked_) {
        marked_ = index;
        InvalidateRect(HWindow, nullptr, TRUE);
    }
}

void THanjaDlg::Choose(int index) {
    if (index < 0 || index >= static_cast<int>(choices_.size())) {
        MessageBeep(0);
        return;
    }
    // Must be set before closing, as AskHanjaChoice reads it once the dialog has ended.
    chosen_ = index;
    CloseWindow(IDOK);
}

void THanjaDlg::Ok(TMessage& msg) {
    (void)msg;
    Choose(marked_);
}

void THanjaDlg::WMKeyDown(TMessage& msg) {
    switch (msg.WParam) {
    case VK_UP:
        Mark(marked_ - 1);
        break;
    case VK_DOWN:
        Mark(marked_ + 1);
        break;
    case VK_PRIOR:
        // From index 12 this gives 9 - 9 = 0; on the first page it gives -9, which Mark clamps to
        // 0.
        Mark(PageStart() - PageRows);
        break;
    case VK_NEXT:
        // The next page's first row, and no further than the last one.
        Mark(std::min(PageStart() + PageRows, static_cast<int>(choices_.size()) - 1));
        break;
    case VK_HOME:
        Mark(0);
        break;
    case VK_END:
        Mark(static_cast<int>(choices_.size()) - 1);
        break;
    default:
        break; // Enter, Escape and the digits come as characters
    }
}

void THanjaDlg::WMChar(TMessage& msg) {
    const auto ch = static_cast<uint16>(msg.WParam);
    if (ch == Enter) {
        Choose(marked_);
    } else if (ch == Escape) {
        CloseWindow(IDCANCEL);
    } else if (ch >= '1' && ch <= '9') {
        const int index = PageStart() + (ch - '1');
        // A digit past the end of a short last page becomes -1, so Choose beeps and the box stays
        // open.
        Choose(index < static_cast<int>(choices_.size()) ? index : -1);
    } else {
        MessageBeep(0);
    }
}

void THanjaDlg::WMLButtonDown(TMessage& msg) {
    // A click at y = 45 gives 45 / 20 - 1 = 1, the second candidate; the heading gives -1.
    const int row = static_cast<int16>(msg.LPHi()) / RowPixels - 1;
    if (row < 0 || row >= PageRows) {
        return; // the heading
    }
    Choose(PageStart() + row);
}

std::optional<HanjaChoice> AskHanjaChoice(TWindow& owner, TFontSet& fonts,
                                          const HanjaTarget& target) {
    if (!target.Found()) {
        MessageBeep(0);
        return std::nullopt;
    }
    const HanjaDictionary& dictionary = SharedHanjaDictionary();
    if (!dictionary.Loaded()) {
        MessageBox(owner.HWindow, dictionary.Problem().c_str(), "Hanja",
                   MB_OK | MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    const std::vector<HanjaChoice> choices = HanjaChoices(dictionary, target);
    if (choices.empty()) {
        MessageBeep(0);
        return std::nullopt;
    }
    // The dialog keeps a reference to choices, which therefore has to outlive it.
    THanjaDlg dialog(&owner, fonts, choices, target.toHanja);
    const int result = [&] {
        if (TApplication* application = GetApplicationObject()) {
            return application->ExecDialog(&dialog);
        }
        return dialog.Execute();
    }();
    if (result != IDOK || dialog.Chosen() < 0) {
        return std::nullopt;
    }
    return choices[static_cast<std::size_t>(dialog.Chosen())];
}
