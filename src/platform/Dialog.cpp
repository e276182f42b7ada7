/*
 * Builds dialogs from templates, runs them and draws their controls. Create takes place, size and
 * style from the template and matches its entries to child objects by id, making a plain TControl
 * where there is none. Execute shows the dialog and hands it to the modal service; CloseWindow
 * records the result that Execute returns. A clicked button sends WM_COMMAND to its parent, and
 * the dialog's constructor maps IDOK to Ok and IDCANCEL to Cancel.
 */
#include "platform/Dialog.h"

#include "platform/ButtonLabel.h"
#include "platform/Gdi.h"
#include "platform/Resources.h"

#include <algorithm>

// ---- TDialog ----

TDialog::TDialog(TWindow* parent, const char* resourceName)
    : TWindow(parent, nullptr), resourceName_(resourceName != nullptr ? resourceName : "") {
    SetObjectKind(ObjectKind::Dialog);
    DisableAutoCreate();
    SetFlags(WB_MDICHILD, false);
    Attr.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    MapChild(IDOK, &TDialog::Ok);
    MapChild(IDCANCEL, &TDialog::Cancel);
    MapCommand(IDOK, &TDialog::Ok);
    MapCommand(IDCANCEL, &TDialog::Cancel);
}

TDialog::~TDialog() = default;

int TDialog::Execute() {
    // Set before Create, because the dialog may already be closed while it is being set up.
    // CloseWindow must then record a result instead of destroying the window. The resets let the
    // same object be run again.
    modal_ = true;
    ended_ = false;
    result_ = 0;
    // Noted before the dialog takes the focus, and given back at the end if that window still
    // exists.
    const HWND previousFocus = GetFocus();
    if (!Create()) {
        modal_ = false;
        return -1;
    }
    Show(SW_SHOW);
    SetFocus(HWindow);
    PumpMessages();
    const int serviceResult = GetModalService().RunDialog(*this);
    // A result from CloseWindow wins; the service's own value counts only when it returned without
    // one. With ended_ set and modal_ kept until Destroy is done, a CloseWindow arriving meanwhile
    // does nothing.
    if (!ended_) {
        ended_ = true;
        result_ = serviceResult;
    }
    const int result = result_;
    Destroy();
    modal_ = false;
    if (IsWindow(previousFocus)) {
        SetFocus(previousFocus);
    }
    return result;
}

BOOL TDialog::Create() {
    const DialogTemplate* t = FindDialogResource(resourceName_.c_str());
    if (t == nullptr) {
        return FALSE;
    }
    if (HWindow != 0) {
        return TRUE;
    }
    // The dialog is created hidden, and Execute shows it once Create has succeeded with all
    // controls in place.
    Attr.Style = t->style & ~WS_VISIBLE;
    // Template measures are in dialog units and become pixels by one fixed factor for each
    // direction.
    Attr.X = t->x * kDialogUnitPixelsX;
    Attr.Y = t->y * kDialogUnitPixelsY;
    Attr.W = t->cx * kDialogUnitPixelsX;
    Attr.H = t->cy * kDialogUnitPixelsY;
    // A title the program has set goes before the template's caption.
    if (Title.empty()) {
        Title = t->caption;
    }
    // Controls the program made take their template entry; the others are
    // made as generic controls of the template's class.
    for (const DialogControl& c : t->controls) {
        if (TWindow* child = ChildWithId(c.id)) {
            if (auto* control = dynamic_cast<TControl*>(child)) {
                control->ApplyTemplate(c);
            } else {
                child->Attr.X = c.x * kDialogUnitPixelsX;
                child->Attr.Y = c.y * kDialogUnitPixelsY;
                child->Attr.W = c.cx * kDialogUnitPixelsX;
                child->Attr.H = c.cy * kDialogUnitPixelsY;
            }
            child->EnableAutoCreate();
        } else {
            MakeWindow<TControl>(this, c);
        }
    }
    return TWindow::Create();
}

void TDialog::SetupWindow() {
    TWindow::SetupWindow();
    // The transfer follows the base class's setup, since the controls' windows must exist before
    // data can be put into them.
    TransferData(TF_SETDATA);
}

const char* TDialog::GetClassName() {
    return "TDialog";
}

void TDialog::GetWindowClass(WNDCLASS& wc) {
    TWindow::GetWindowClass(wc);
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
}

void TDialog::DefWndProc(TMessage& msg) {
    if (msg.Message == WM_CLOSE) {
        // Closing the window counts as Cancel, so a modal run ends with a result and not merely
        // with a lost window.
        CloseWindow(IDCANCEL);
        return;
    }
    TWindow::DefWndProc(msg);
}

void TDialog::Ok(TMessage& msg) {
    (void)msg;
    // A refusal by CanClose keeps the dialog open and transfers nothing. The data must be fetched
    // before CloseWindow, which destroys a modeless dialog and its controls at once.
    if (CanClose()) {
        TransferData(TF_GETDATA);
        CloseWindow(IDOK);
    }
}

void TDialog::Cancel(TMessage& msg) {
    (void)msg;
    CloseWindow(IDCANCEL);
}

void TDialog::CloseWindow(int result) {
    // A modal dialog is only marked as ended, because Execute is still using it and destroys it
    // after RunDialog returns. The first result stands: a Cancel that follows Ok still leaves
    // IDOK.
    if (modal_) {
        if (!ended_) {
            ended_ = true;
            result_ = result;
            GetModalService().DialogEnded(*this);
        }
        return;
    }
    result_ = result;
    Destroy();
}

BOOL IsModalDialog(HWND dialog) {
    // Only TDialog makes the dialog role.
    const auto* d = GetWindowRole(dialog) == WindowRole::Dialog
                        ? static_cast<TDialog*>(GetObjectPtr(dialog))
                        : nullptr;
    return d != nullptr && d->IsModal() ? TRUE : FALSE;
}

BOOL EndDialog(HWND dialog, int result) {
    // dynamic_cast passes a null pointer through as null, so a window without an object is refused
    // like one of another type.
    auto* d = dynamic_cast<TDialog*>(GetObjectPtr(dialog));
    if (d == nullptr) {
        return FALSE;
    }
    d->CloseWindow(result);
    return TRUE;
}

// ---- TControl ----

TControl::TControl(TWindow* parent, int resourceId) : TWindow(parent, nullptr) {
    SetFlags(WB_MDICHILD, false);
    Attr.Id = resourceId;
    Attr.Style = WS_CHILD | WS_VISIBLE;
    // Place and size stay 0 until a template entry or the longer constructor fills them in.
    Attr.X = 0;
    Attr.Y = 0;
    Attr.W = 0;
    Attr.H = 0;
}

TControl::TControl(TWindow* parent, const DialogControl& info) : TControl(parent, info.id) {
    ApplyTemplate(info);
}

TControl::TControl(TWindow* parent, int id, const char* className, const char* text, int x, int y,
                   int w, int h)
    : TControl(parent, id) {
    ClassName = className != nullptr ? className : "";
    Title = text != nullptr ? text : "";
    Attr.X = x;
    Attr.Y = y;
    Attr.W = w;
    Attr.H = h;
}

void TControl::ApplyTemplate(const DialogControl& info) {
    ClassName = info.className;
    Title = info.text;
    // Kept whole because Attr.Style drops the low 16 bits, which hold flags of the control's own
    // kind; Paint reads SS_ICON from them.
    ControlStyle = info.style;
    Attr.Id = info.id;
    // Template controls are shown; a 0 x 0 one is there but never seen.
    Attr.Style = (info.style & ~0xFFFFu) | WS_CHILD | WS_VISIBLE;
    Attr.X = info.x * kDialogUnitPixelsX;
    Attr.Y = info.y * kDialogUnitPixelsY;
    Attr.W = info.cx * kDialogUnitPixelsX;
    Attr.H = info.cy * kDialogUnitPixelsY;
}

const char* TControl::GetClassName() {
    return ClassName.empty() ? "TControl" : ClassName.c_str();
}

void TControl::GetWindowClass(WNDCLASS& wc) {
    TWindow::GetWindowClass(wc);
    wc.hbrBackground =
        ClassName == "BUTTON" ? GetSysColorBrush(COLOR_BTNFACE) : GetSysColorBrush(COLOR_WINDOW);
}

namespace {

bool IsButton(const std::string& name) {
    return name == "BUTTON" || name == "Button";
}

} // namespace

void TControl::Paint(HDC dc, PAINTSTRUCT& ps) {
    (void)ps;
    const int w = ClientWidth();
    const int h = ClientHeight();
    if (w <= 0 || h <= 0) {
        return;
    }
    if (IsButton(ClassName)) {
        const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
        const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
        Rectangle(dc, 0, 0, w, h);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        SetBkMode(dc, TRANSPARENT);
        const ButtonLabel label = ParseButtonLabel(Title);
        // Counts only drawn letters: "&Save" is parsed to "Save" with underlined 0, so 4 cells are
        // centred and the first is underlined.
        const int len = static_cast<int>(label.text.size());
        // A label too wide for the button starts at 0, so its beginning shows and its end is cut
        // off.
        const int x = std::max(0, (w - len * kSystemFontWidth) / 2);
        const int y = std::max(0, (h - kSystemFontHeight) / 2);
        TextOut(dc, x, y, label.text.c_str(), len);
        if (label.underlined >= 0) {
            // The mnemonic letter is underlined along the cell's last row.
            const int left = x + label.underlined * kSystemFontWidth;
            const int bottom = y + kSystemFontHeight - 1;
            const HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
            MoveTo(dc, left, bottom);
            // LineTo leaves out its end point, so the line is exactly one cell wide.
            LineTo(dc, left + kSystemFontWidth, bottom);
            SelectObject(dc, pen);
        }
        return;
    }
    if ((ControlStyle & 0x0F) == SS_ICON) {
        // An icon control's text names its icon. The picture is not scaled but cut to the smaller
        // of icon and control, and without a picture nothing is drawn.
        if (const Surface* icon = GetIconPicture(LoadIcon(0, Title.c_str()))) {
            for (int y = 0; y < std::min(h, icon->Height()); ++y) {
                for (int x = 0; x < std::min(w, icon->Width()); ++x) {
                    SetPixel(dc, x, y, ColorFromPixel(icon->At(x, y)));
                }
            }
        }
        return;
    }
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 0, 0, Title.c_str(), static_cast<int>(Title.size()));
}

void TControl::DefWndProc(TMessage& msg) {
    // A button without a parent has nobody to tell, so its messages take the default path.
    if (IsButton(ClassName) && Parent != nullptr) {
        if (msg.Message == WM_LBUTTONUP) {
            // Read as signed 16-bit values, so a release left of or above the button is negative:
            // 0xFFFF becomes -1 and fails the test below, which lets the user drag off the button
            // to call off the click.
            const int x = static_cast<std::int16_t>(msg.LPLo());
            const int y = static_cast<std::int16_t>(msg.LPHi());
            if (x >= 0 && y >= 0 && x < ClientWidth() && y < ClientHeight()) {
                // The parent may close the dialog while handling this and so destroy the button's
                // window, which is why nothing but the return follows.
                SendMessage(Parent->HWindow, WM_COMMAND, static_cast<WPARAM>(Attr.Id),
                            MAKELONG(static_cast<WORD>(HWindow), BN_CLICKED));
            }
            return;
        }
        // The space bar sends the same command as a click, so the parent cannot tell the two
        // apart.
        if (msg.Message == WM_KEYDOWN && msg.WParam == VK_SPACE) {
            SendMessage(Parent->HWindow, WM_COMMAND, static_cast<WPARAM>(Attr.Id),
                        MAKELONG(static_cast<WORD>(HWindow), BN_CLICKED));
            return;
        }
    }
    TWindow::DefWndProc(msg);
}
