/*
 * Lets the user pick one of eight fixed colour squares and shows the choice in currentControl, the
 * only colour control that takes part in the transfer with the caller's variable. The constructor
 * creates the controls and copies the question into prompt; Paint draws the frame, question and
 * labels itself. Clicks on the squares arrive in DefChildProc, which copies the colour pressed
 * into currentControl.
 */
#include "codedialog/THanCodeDialog.h"

#include <cstring>

#include "codedialog/CodeDialogLayout.h"
#include "glyphs/DrawStrip.h"
#include "platform/Gdi.h"
#include "platform/Resources.h"

THanCodeDialog::THanCodeDialog(TWindow* parent, TFontSet& fonts, const char* resourceName,
                               const char* question, COLORREF& color)
    : TDialog(parent, resourceName), fontSet(fonts) {
    RegisterCodeDialogResource();
    for (const CodeSelectorRow& row : CodeSelectors) {
        // The transfer buffer is a single COLORREF, with no room for the selectors' colours.
        MakeWindow<TColorControl>(this, row.control, row.color)->DisableTransfer();
    }
    currentControl = MakeWindow<TColorControl>(this, CurrentColorControl, color);
    currentControl->EnableTransfer();
    // The buffer is the caller's own variable, so it must outlive the dialog.
    TransferBuffer = &color;
    if (question != nullptr) {
        // At most 127 bytes, cut before a two-byte character that would not fit whole.
        const std::size_t available = std::strlen(question);
        std::size_t length = 0;
        while (length < available) {
            const std::size_t width = static_cast<BYTE>(question[length]) >= 0x80 ? 2 : 1;
            // After 126 single bytes a two-byte character would need 128, so the copy stops at
            // 126; a lead byte ending the question without its second byte is dropped too.
            if (length + width > prompt.size() - 1 || length + width > available) {
                break;
            }
            length += width;
        }
        std::memcpy(prompt.data(), question, length);
        prompt[length] = 0;
    }
}

const char* THanCodeDialog::GetClassName() {
    return "HanCodeColorDialog";
}

void THanCodeDialog::SetupWindow() {
    TDialog::SetupWindow();
    // The group box is drawn on the dialog's face (Paint), so the labels
    // drawn inside it stay visible: its own window is not shown.
    if (const HWND box = GetDlgItem(HWindow, SelectorGroupBox); box != 0) {
        ShowWindow(box, SW_HIDE);
    }
}

void THanCodeDialog::Paint(HDC dc, PAINTSTRUCT& ps) {
    (void)ps;
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    if (const HWND box = GetDlgItem(HWindow, SelectorGroupBox); box != 0) {
        RECT r{};
        GetWindowRect(box, &r);
        const HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
        // Rectangle fills with the current brush; the null brush leaves the inside as it is.
        const HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
        SelectObject(dc, brush);
        SelectObject(dc, pen);
    }
    DrawStrip(fontSet, dc, QuestionX, QuestionY, prompt.data(),
              static_cast<int>(std::strlen(reinterpret_cast<const char*>(prompt.data()))));
    for (const CodeSelectorRow& row : CodeSelectors) {
        // Beside the selector wherever the template placed it, so the labels
        // follow the squares whatever a dialog unit measures.
        int x = row.labelX;
        int y = row.labelY;
        if (const HWND selector = GetDlgItem(HWindow, row.control); selector != 0) {
            RECT r{};
            GetWindowRect(selector, &r);
            x = r.left + LabelOffsetUnits * kDialogUnitPixelsX;
            y = r.top;
        }
        DrawStrip(fontSet, dc, x, y, row.label.data(), row.labelBytes);
    }
}

void THanCodeDialog::DefChildProc(TMessage& msg) {
    // Children of another type, such as the OK and Cancel buttons, go to the base class.
    auto* control = dynamic_cast<TColorControl*>(ChildWithId(msg.WParam));
    if (control == nullptr) {
        TDialog::DefChildProc(msg);
        return;
    }
    currentControl->SetColor(control->color);
    // The colour is already set here, so Ok hands back the square that was double-clicked.
    if (msg.LPHi() == ColorDoubleClicked) {
        Ok(msg);
    }
}
