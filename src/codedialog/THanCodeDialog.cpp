#include "codedialog/THanCodeDialog.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "codedialog/CodeDialogLayout.h"
#include "glyphs/DrawStrip.h"
#include "platform/Gdi.h"
#include "platform/Keyboard.h"
#include "platform/Resources.h"

namespace {

constexpr Response<THanCodeDialog> CodeDialogResponses[] = {
    MessageResponse(WM_KEYDOWN, &THanCodeDialog::WMKeyDown),
    MessageResponse(WM_SYSKEYDOWN, &THanCodeDialog::WMSysKeyDown),
};

// The focus mark stands this many pixels outside what has the focus.
constexpr int FocusMargin = 3;

// The row of the selector showing color, 0 when none does.
int RowOfColor(COLORREF color) {
    for (std::size_t i = 0; i < CodeSelectors.size(); ++i) {
        if (CodeSelectors[i].color == color) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// The nearest selector from row `from` in the direction of an arrow key,
// on its line or in its column; `from` itself when there is none.
int NeighbourRow(int from, WPARAM vk) {
    const CodeSelectorRow& here = CodeSelectors[static_cast<std::size_t>(from)];
    int best = from;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < CodeSelectors.size(); ++i) {
        const CodeSelectorRow& there = CodeSelectors[i];
        const int dx = there.unitX - here.unitX;
        const int dy = there.unitY - here.unitY;
        const bool ahead =
            (vk == VK_LEFT && dy == 0 && dx < 0) || (vk == VK_RIGHT && dy == 0 && dx > 0) ||
            (vk == VK_UP && dx == 0 && dy < 0) || (vk == VK_DOWN && dx == 0 && dy > 0);
        if (ahead && std::abs(dx) + std::abs(dy) < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = std::abs(dx) + std::abs(dy);
        }
    }
    return best;
}

} // namespace

THanCodeDialog::THanCodeDialog(TWindow* parent, TFontSet& fonts, const char* resourceName,
                               const char* question, COLORREF& color)
    : TDialog(parent, resourceName), fontSet(fonts) {
    RegisterCodeDialogResource();
    for (const CodeSelectorRow& row : CodeSelectors) {
        MakeWindow<TColorControl>(this, row.control, row.color)->DisableTransfer();
    }
    currentControl = MakeWindow<TColorControl>(this, CurrentColorControl, color);
    currentControl->EnableTransfer();
    TransferBuffer = &color;
    focusItem = RowOfColor(color);
    MapResponses(CodeDialogResponses);
    if (question != nullptr) {
        // At most 127 bytes, cut before a two-byte character that would not fit whole.
        const std::size_t available = std::strlen(question);
        std::size_t length = 0;
        while (length < available) {
            const std::size_t width = static_cast<BYTE>(question[length]) >= 0x80 ? 2 : 1;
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
    // The focus mark: a frame around the square or button the keys act on,
    // once the keyboard is used (as desktops show focus cues).
    if (const RECT r = FocusRect(focusItem); keyboardUsed && r.right > r.left) {
        const HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
        const HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
        SelectObject(dc, brush);
        SelectObject(dc, pen);
    }
}

RECT THanCodeDialog::FocusRect(int item) const {
    int id = item == FocusOk       ? IDOK
             : item == FocusCancel ? IDCANCEL
                                   : CodeSelectors[static_cast<std::size_t>(item)].control;
    RECT r{};
    if (const HWND control = HWindow != 0 ? GetDlgItem(HWindow, id) : HWND{0}; control != 0) {
        GetWindowRect(control, &r);
        r.left -= FocusMargin;
        r.top -= FocusMargin;
        r.right += FocusMargin;
        r.bottom += FocusMargin;
    }
    return r;
}

void THanCodeDialog::MoveFocus(int item) {
    if (HWindow == 0) {
        focusItem = item;
        return;
    }
    // The old mark is erased with a little room, for the pen's width.
    for (const int which : {focusItem, item}) {
        RECT r = FocusRect(which);
        r.right += 1;
        r.bottom += 1;
        InvalidateRect(HWindow, &r, TRUE);
    }
    focusItem = item;
    if (item >= 0) {
        currentControl->SetColor(CodeSelectors[static_cast<std::size_t>(item)].color);
    }
}

void THanCodeDialog::WMKeyDown(TMessage& msg) {
    const WPARAM vk = msg.WParam;
    if (!keyboardUsed) {
        keyboardUsed = true;
        const RECT r = FocusRect(focusItem);
        InvalidateRect(HWindow, &r, TRUE);
    }
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        MoveFocus(focusItem >= 0 ? NeighbourRow(focusItem, vk) : RowOfColor(currentControl->color));
        return;
    case VK_TAB: {
        // The squares are one stop, at the one chosen; then OK, then Cancel.
        const int chosen = RowOfColor(currentControl->color);
        const bool back = GetKeyState(VK_SHIFT) < 0;
        int next = chosen;
        if (focusItem >= 0) {
            next = back ? FocusCancel : FocusOk;
        } else if (focusItem == FocusOk) {
            next = back ? chosen : FocusCancel;
        } else {
            next = back ? FocusOk : chosen;
        }
        MoveFocus(next);
        return;
    }
    case VK_SPACE:
        if (focusItem == FocusOk) {
            Ok(msg);
        } else if (focusItem == FocusCancel) {
            Cancel(msg);
        } else {
            MoveFocus(focusItem);
        }
        return;
    default:
        DefWndProc(msg);
    }
}

void THanCodeDialog::WMSysKeyDown(TMessage& msg) {
    if (msg.WParam == 'O') {
        Ok(msg);
    } else if (msg.WParam == 'C') {
        Cancel(msg);
    } else {
        DefWndProc(msg);
    }
}

void THanCodeDialog::DefChildProc(TMessage& msg) {
    auto* control = dynamic_cast<TColorControl*>(ChildWithId(msg.WParam));
    if (control == nullptr) {
        TDialog::DefChildProc(msg);
        return;
    }
    currentControl->SetColor(control->color);
    for (std::size_t i = 0; i < CodeSelectors.size(); ++i) {
        if (static_cast<WPARAM>(CodeSelectors[i].control) == msg.WParam) {
            MoveFocus(static_cast<int>(i)); // the mark follows the mouse too
        }
    }
    if (msg.LPHi() == ColorDoubleClicked) {
        Ok(msg);
    }
}
