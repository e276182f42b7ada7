#pragma once
// Dialogs and controls.
//
// A TDialog is built from a named dialog template (Resources.h). Execute()
// makes its window and one control window per template control (attached to
// a child object of that id when the program made one, else a generic
// control of the template's class), copies TransferBuffer into the
// WB_TRANSFER children (TF_SETDATA), and runs it through the modal service.
// OK (IDOK: button 1, Enter) asks CanClose, reads the controls back into the
// buffer (TF_GETDATA) and ends with IDOK; Cancel (IDCANCEL: button 2, Escape)
// ends with IDCANCEL and reads nothing back. Execute returns the result, or
// -1 when the template is missing.
#include "platform/ModalService.h"
#include "platform/Resources.h"
#include "platform/Window.h"

#include <string>

class TDialog : public TWindow {
public:
    TDialog(TWindow* parent, const char* resourceName);
    ~TDialog() override;

    // Runs modally and returns IDOK, IDCANCEL or what EndDialog gave; the
    // window is destroyed again before it returns.
    virtual int Execute();
    BOOL Create() override;
    void SetupWindow() override;
    const char* GetClassName() override;
    void GetWindowClass(WNDCLASS& wc) override;
    void DefWndProc(TMessage& msg) override;

    // Responses of the OK and Cancel buttons.
    virtual void Ok(TMessage& msg);
    virtual void Cancel(TMessage& msg);
    // Ends the modal run with the result.
    void CloseWindow(int result);
    void CloseWindow() override { CloseWindow(IDCANCEL); }

    bool IsModal() const { return modal_; }
    bool IsModalEnded() const { return ended_; }
    int ModalResult() const { return result_; }
    const std::string& ResourceName() const { return resourceName_; }

private:
    std::string resourceName_;
    bool modal_ = false;
    bool ended_ = false;
    int result_ = 0;
};

// Ends a running dialog by handle.
BOOL EndDialog(HWND dialog, int result);
// Whether the handle is a dialog run by Execute.
BOOL IsModalDialog(HWND dialog);

// A control of a dialog (or any child window placed by id).
class TControl : public TWindow {
public:
    // A control made by the program before its dialog runs; its window is
    // made from the template entry with that id.
    TControl(TWindow* parent, int resourceId);
    // A control made from a template entry with no program object.
    TControl(TWindow* parent, const DialogControl& info);
    // A control placed by the program itself (pixels in the parent's client).
    TControl(TWindow* parent, int id, const char* className, const char* text, int x, int y, int w,
             int h);
    const char* GetClassName() override;
    void GetWindowClass(WNDCLASS& wc) override;
    void Paint(HDC dc, PAINTSTRUCT& ps) override;
    void DefWndProc(TMessage& msg) override;

    // Takes the class, text, style and place of a template entry (dialog
    // units turned into pixels).
    void ApplyTemplate(const DialogControl& info);

    std::string ClassName; // "BUTTON", "STATIC", a program class, or "" until placed
    DWORD ControlStyle = 0;
    // Generic buttons send BN_CLICKED on a release over them and paint a
    // raised face with their text; generic statics paint their text or icon.
};
