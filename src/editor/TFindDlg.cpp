/*
 * Asks for one line of text in a modal dialog, with switches for case, direction and initials. The
 * line is a whole edit buffer of its own, made in SetupWindow, so typing, composing and Hanja
 * conversion run through the same engine functions as a document. Keys reach WMKeyDown first,
 * which handles the switches and movement; characters then reach WMChar, which edits the line or
 * closes the dialog. On acceptance Capture copies the line into text_, and the caller reads that
 * and the switches afterwards. Text from the last search starts out as offered, a state that the
 * first edit either keeps or clears.
 */
#include "editor/TFindDlg.h"

#include <algorithm>
#include <cstring>

#include "codes/ControlChars.h"
#include "codes/JohabLiteral.h"
#include "editor/THanjaDlg.h"
#include "engine/Block.h"
#include "engine/Caret.h"
#include "engine/CharEntry.h"
#include "engine/Drawing.h"
#include "engine/HanjaConversion.h"
#include "engine/KeyCommand.h"
#include "engine/Layout.h"
#include "engine/Scroll.h"
#include "glyphs/DrawStrip.h"
#include "platform/Caret.h"
#include "platform/Gdi.h"
#include "platform/Keyboard.h"
#include "platform/Resources.h"

namespace {

// The edit line is row 0, the label is drawn at y = 20 and the switches at y = 40.
constexpr int RowPixels = 20;
// The longest text the line takes: a search needs no more than half a line.
constexpr int FieldLimit = 70;

// clang-format off
constexpr auto CaseIgnored = Johab("F2 대소문자: 같게 ");
constexpr auto CaseKept    = Johab("F2 대소문자: 가림 ");
constexpr auto Forward     = Johab(" F3 방향: 아래로");
constexpr auto Backward    = Johab(" F3 방향: 위로");
constexpr auto InitialsOn  = Johab(" F4 초성: 씀");
constexpr auto InitialsOff = Johab(" F4 초성: 안 씀");
// clang-format on

DialogTemplate MakeFindBox() {
    DialogTemplate t;
    t.caption = "Find";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.x = 60;
    t.y = 60;
    t.cx = 200;
    t.cy = 40;
    return t;
}

} // namespace

void RegisterFindBox() {
    if (FindDialogResource(FindBoxResource) == nullptr) {
        RegisterDialogResource(FindBoxResource, MakeFindBox());
    }
}

// options_ is the dialog's own copy: F2 to F4 change nothing for the caller until it reads
// Options() after OK.
TFindDlg::TFindDlg(TWindow* parent, TFontSet& fonts, std::string_view label, std::string_view text,
                   const FindOptions& options, int16 layout2)
    : TDialog(parent, FindBoxResource), fonts_(fonts), label_(label), text_(text),
      options_(options), layout2_(layout2) {
    RegisterFindBox();
    MapMessage(WM_SIZE, &TFindDlg::WMSize);
    MapMessage(WM_SETFOCUS, &TFindDlg::WMSetFocus);
    MapMessage(WM_KILLFOCUS, &TFindDlg::WMKillFocus);
    MapMessage(WM_KEYDOWN, &TFindDlg::WMKeyDown);
    MapMessage(WM_CHAR, &TFindDlg::WMChar);
    MapMessage(WM_DESTROY, &TFindDlg::WMDestroy);
}

// The window has to go while field_ still exists and the handlers are still mapped, so that
// WMDestroy can free the caret bitmap.
TFindDlg::~TFindDlg() {
    if (HWindow != 0) {
        Destroy();
    }
    UnmapAll();
}

const char* TFindDlg::GetClassName() {
    return "TFindDlg";
}

void TFindDlg::SetupWindow() {
    TDialog::SetupWindow();
    // There is no field_ before this point, which is why the message handlers test it first.
    field_ = std::make_unique<TEditBuffer>(fonts_);
    SetupNewDocument(*field_, layout2_);
    TEditBuffer& f = *field_;
    if (f.curText != nullptr) {
        // Counts bytes, not characters: of a 100-byte text the first 70 are offered. The
        // terminator must be written before LineLength measures the line.
        const std::size_t n = std::min<std::size_t>(text_.size(), FieldLimit);
        std::memcpy(f.curText, text_.data(), n);
        f.curText[n] = 0;
        f.curLen = LineLength(f.curText);
        f.curCol = f.caretCol = f.curLen;
        // The text of the last search is offered marked: typing replaces it,
        // Enter takes it as it is, an editing key keeps it to change.
        offered_ = f.curLen > 0;
        if (offered_) {
            f.blockOn = 1;
            f.blockFirst = f.blockLast = 0;
        }
    }
    UpdateMetrics(f, HWindow);
    // Must come after UpdateMetrics, as in WMSize.
    f.winRows = 0;
}

void TFindDlg::Paint(HDC dc, PAINTSTRUCT& ps) {
    if (!field_) {
        return;
    }
    // Keeps the caret out of the drawing. Hide calls add up, so each needs the matching ShowCaret
    // at the end.
    HideCaret(HWindow);
    PaintRows(*field_, HWindow, dc, ps.rcPaint);
    // Only the line's own row: the rows below hold the label and options.
    DrawStrip(fonts_, dc, 0, RowPixels, reinterpret_cast<const BYTE*>(label_.data()),
              static_cast<int>(label_.size()));
    std::string options = options_.ignoreCase ? CaseIgnored.c_str() : CaseKept.c_str();
    options += options_.backward ? Backward.c_str() : Forward.c_str();
    options += options_.initials ? InitialsOn.c_str() : InitialsOff.c_str();
    DrawStrip(fonts_, dc, 0, 2 * RowPixels, reinterpret_cast<const BYTE*>(options.data()),
              static_cast<int>(options.size()));
    ShowCaret(HWindow);
}

void TFindDlg::WMSize(TMessage& msg) {
    DefWndProc(msg);
    if (field_) {
        UpdateMetrics(*field_, HWindow);
        // One line only: the rows below it are the dialog's own.
        field_->winRows = 0;
    }
}

void TFindDlg::WMSetFocus(TMessage& msg) {
    (void)msg;
    if (field_) {
        // The caret lives only while the dialog has the focus: made here, then placed, and
        // destroyed in WMKillFocus.
        CreateEditCaret(*field_, HWindow);
        PlaceCaret(*field_, HWindow);
    }
}

void TFindDlg::WMKillFocus(TMessage& msg) {
    (void)msg;
    if (field_) {
        DestroyEditCaret(*field_, HWindow);
    }
}

void TFindDlg::WMDestroy(TMessage& msg) {
    if (field_ && field_->caretBitmap != 0) {
        DeleteObject(field_->caretBitmap);
        // Zeroed so that a second pass through here, or later code, does not delete the same
        // bitmap again.
        field_->caretBitmap = 0;
    }
    DefWndProc(msg);
}

void TFindDlg::Capture() {
    if (field_ && field_->curText != nullptr) {
        // A syllable still being composed has to be finished before the line is copied, so that
        // the copy holds its final form.
        FinishComposition(*field_, HWindow);
        text_.assign(reinterpret_cast<const char*>(field_->curText),
                     static_cast<std::size_t>(field_->curLen));
    }
}

void TFindDlg::Ok(TMessage& msg) {
    // The text is taken before the base class ends the dialog. Enter typed in the line takes the
    // other way, through Finish.
    Capture();
    TDialog::Ok(msg);
}

void TFindDlg::Finish(int result) {
    // On cancel text_ stays as the caller gave it.
    if (result == IDOK) {
        Capture();
    }
    CloseWindow(result);
}

void TFindDlg::WMKeyDown(TMessage& msg) {
    if (!field_) {
        return;
    }
    const WPARAM vk = msg.WParam;
    // The conditional picks one of the three flags itself, not its value, so the ^= flips that
    // member: F3 turns backward from false to true and back. The repaint shows the new wording.
    if (vk == VK_F2 || vk == VK_F3 || vk == VK_F4) {
        (vk == VK_F2   ? options_.ignoreCase
         : vk == VK_F3 ? options_.backward
                       : options_.initials) ^= true;
        InvalidateRect(HWindow, nullptr, TRUE);
        return;
    }
    if (vk == VK_F8) {
        // The open syllable was typed in the old layout, so it is finished before the switch.
        FinishComposition(*field_, HWindow);
        ToggleLayout(*field_);
        return;
    }
    if (vk == VK_HANJA || (vk == VK_F9 && GetKeyState(VK_CONTROL) < 0)) {
        // Hanja are looked for as they are typed: from their Hangul.
        KeepOffered();
        // The offer is dropped first; otherwise the next typed character would clear the converted
        // word.
        const HanjaTarget target = FindHanjaTarget(*field_);
        if (const std::optional<HanjaChoice> choice = AskHanjaChoice(*this, fonts_, target)) {
            ApplyHanjaChoice(*field_, HWindow, target, *choice);
        }
        return;
    }
    if (vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT) {
        return; // one line: nothing above or below it
    }
    // The keydown of every typed character comes here first: only a key
    // that edits or moves in the line keeps the offered text.
    if (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_HOME || vk == VK_END || vk == VK_DELETE) {
        // Drops the block before KeyCommand runs, so the key acts on the plain line.
        KeepOffered();
    }
    KeyCommand(*field_, HWindow, vk);
}

void TFindDlg::KeepOffered() {
    if (offered_) {
        offered_ = false;
        field_->blockOn = 0;
        field_->blockFirst = field_->blockLast = -1;
        InvalidateRect(HWindow, nullptr, TRUE);
    }
}

// Safe to call before every typed character, since it acts only while the offer stands. offered_
// is set only for a line with text, so curText is not null here. KeepOffered then removes the mark
// and ends the offer.
void TFindDlg::ClearOffered() {
    if (!offered_) {
        return;
    }
    TEditBuffer& f = *field_;
    f.curText[0] = 0;
    f.curLen = 0;
    f.curCol = f.caretCol = 0;
    f.leftCol = 0;
    KeepOffered();
    PlaceCaret(f, HWindow);
}

void TFindDlg::WMChar(TMessage& msg) {
    if (!field_) {
        return;
    }
    TEditBuffer& f = *field_;
    const uint16 ch = msg.WParam;
    if (ch == Enter || ch == Escape) {
        Finish(ch == Enter ? IDOK : IDCANCEL);
        return;
    }
    // Enter and Escape have been dealt with above; of the other control codes only Backspace goes
    // on.
    if (ch == Tab || (ch < 0x20 && ch != Backspace)) {
        MessageBeep(0);
        return;
    }
    if (ch == Backspace) {
        // With "abc" offered and the caret at its end, Backspace works on "abc", while typing "x"
        // starts from an empty line.
        KeepOffered();
    } else {
        ClearOffered();
    }
    // The low word of LParam is the repeat count: 3 enters the character three times, and 0 still
    // enters it once.
    for (int i = 0; i < std::max<int>(1, msg.LPLo()); ++i) {
        if (ch != Backspace) {
            PadToCaret(f);
            // Tested on each repeat, so a held key stops when the line reaches 70 bytes. Backspace
            // skips the test and still works in a full line.
            if (f.curLen >= FieldLimit || CheckRoom(f, HWindow) == 0) {
                if (f.curLen >= FieldLimit) {
                    MessageBeep(0);
                }
                return;
            }
        }
        CharEntry(f, HWindow, ch);
    }
}
