/*
 * Sends message boxes, beeps and file dialogs to the service currently installed, and implements
 * the scripted service that stands in when there is none. The scripted service and the installed
 * pointer both live in the shared platform state. Each scripted call that asks something is
 * recorded first and then answered from the front of its queue, or with a default when that queue
 * is empty.
 */
#include "platform/ModalService.h"

#include "platform/Dialog.h"
#include "platform/detail/PlatformState.h"

#include <cstring>

namespace {

ScriptedModalService& DefaultService() {
    return platform_detail::State().modal.scripted;
}

// Returns the slot itself by reference, so SetModalService can assign through it. A null slot
// means the scripted default answers.
ModalService*& Installed() {
    return platform_detail::State().modal.installed;
}

// The first button of a message box style: what Enter would choose.
int FirstButton(UINT style) {
    // The mask drops the icon and default-button bits: MB_YESNO | MB_ICONQUESTION is 0x0024, masks
    // to 0x0004 and gives IDYES. MB_DEFBUTTON2 therefore does not change the answer.
    switch (style & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDYES;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    case MB_RETRYCANCEL:
        return IDRETRY;
    default:
        return IDOK;
    }
}

// Presses a dialog button as a click on it would.
void PressButton(TDialog& dialog, int id) {
    const HWND button = GetDlgItem(dialog.HWindow, id);
    if (button != 0) {
        // The low word carries the button's handle and the high word the notification code.
        // Without such a button the command is still sent, with an lParam of 0.
        SendMessage(dialog.HWindow, WM_COMMAND, static_cast<WPARAM>(id),
                    MAKELONG(static_cast<WORD>(button), BN_CLICKED));
    } else {
        SendMessage(dialog.HWindow, WM_COMMAND, static_cast<WPARAM>(id), 0);
    }
}

} // namespace

ModalService& GetModalService() {
    ModalService* s = Installed();
    return s != nullptr ? *s : DefaultService();
}

ModalService* SetModalService(ModalService* service) {
    ModalService* previous = Installed();
    Installed() = service;
    return previous;
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
    // Text is made non-null here, as the interface promises its services; a null caption passes
    // through so that the service can tell none was given.
    return GetModalService().MessageBox(owner, text != nullptr ? text : "", caption, style);
}

BOOL MessageBeep(UINT type) {
    GetModalService().MessageBeep(type);
    return TRUE;
}

int RunFileDialog(HWND owner, int mode, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return IDCANCEL;
    }
    // strnlen keeps the scan inside the buffer even when no terminating zero is found within size
    // bytes.
    std::string path(buffer, strnlen(buffer, static_cast<std::size_t>(size)));
    const int r = GetModalService().FileDialog(owner, mode, path);
    if (r != IDOK) {
        return IDCANCEL;
    }
    // The extra 1 is the terminating zero: a 12-character path fits a size of 13, a 13-character
    // one does not.
    if (path.size() + 1 > static_cast<std::size_t>(size)) {
        return IDCANCEL; // a cut path would name another file
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return IDOK;
}

MessageBoxCall MakeMessageBoxCall(HWND owner, const char* text, const char* caption, UINT style) {
    MessageBoxCall call;
    call.owner = owner;
    call.text = text != nullptr ? text : "";
    call.captionGiven = caption != nullptr;
    call.caption = caption != nullptr ? caption : "Error";
    call.style = style;
    return call;
}

int ScriptedModalService::MessageBox(HWND owner, const char* text, const char* caption,
                                     UINT style) {
    messageBoxes.push_back(MakeMessageBoxCall(owner, text, caption, style));
    if (!messageBoxAnswers.empty()) {
        const int answer = messageBoxAnswers.front();
        messageBoxAnswers.pop_front();
        return answer;
    }
    return FirstButton(style);
}

void ScriptedModalService::MessageBeep(UINT type) {
    beeps.push_back(type);
}

void ScriptedModalService::QueueDialogAnswer(int answer) {
    // Other answers press nothing here; RunDialog closes the dialog with them.
    dialogActions.push_back([answer](TDialog& dialog) {
        if (answer == IDOK || answer == IDCANCEL) {
            PressButton(dialog, answer);
        }
        return answer;
    });
}

void ScriptedModalService::QueueFileDialogAnswer(int answer, std::string path) {
    fileDialogAnswers.emplace_back(answer, std::move(path));
}

int ScriptedModalService::RunDialog(TDialog& dialog) {
    DialogCall call;
    call.parent = dialog.Parent != nullptr ? dialog.Parent->HWindow : 0;
    call.resourceName = dialog.ResourceName();
    const char* cn = dialog.GetClassName();
    call.className = cn != nullptr ? cn : "";
    dialogs.push_back(call);
    // An index, not a reference: an action may run another dialog, and the growing vector could
    // move its records.
    const std::size_t index = dialogs.size() - 1;

    int result = IDOK;
    if (!dialogActions.empty()) {
        // The action leaves the queue before it runs, so a dialog it opens takes the next one.
        DialogAction action = std::move(dialogActions.front());
        dialogActions.pop_front();
        result = action(dialog);
        if (!dialog.IsModalEnded() && (result == IDOK || result == IDCANCEL)) {
            PressButton(dialog, result);
        }
    } else {
        PressButton(dialog, IDOK);
    }
    // A press need not end the dialog, so one still open is closed with the result.
    if (!dialog.IsModalEnded()) {
        dialog.CloseWindow(result);
    }
    // The dialog's own result counts, which may differ from what the action returned.
    dialogs[index].result = dialog.ModalResult();
    return dialog.ModalResult();
}

int ScriptedModalService::FileDialog(HWND owner, int mode, std::string& path) {
    fileDialogs.push_back(FileDialogCall{owner, mode, path, {}, 0});
    if (!fileDialogAnswers.empty()) {
        auto [answer, chosen] = std::move(fileDialogAnswers.front());
        fileDialogAnswers.pop_front();
        // IDOK with an empty queued path keeps the proposed one.
        if (answer == IDOK && !chosen.empty()) {
            path = chosen;
        }
        return answer;
    }
    return IDOK;
}

int ScriptedModalService::FileOpenDialog(HWND owner, std::string& path,
                                         const std::vector<std::string>& choices, int& choice) {
    const int answer = FileDialog(owner, SD_FILEOPEN, path);
    // FileDialog has just added this call's record, so back() is the one to complete.
    fileDialogs.back().choices = choices;
    fileDialogs.back().choice = choice;
    if (!fileChoiceAnswers.empty()) {
        if (answer == IDOK) {
            choice = fileChoiceAnswers.front();
        }
        // A queued choice is used up even on a cancel, which keeps it paired with its file dialog
        // answer.
        fileChoiceAnswers.pop_front();
    }
    return answer;
}

void ScriptedModalService::Clear() {
    messageBoxes.clear();
    beeps.clear();
    dialogs.clear();
    fileDialogs.clear();
    messageBoxAnswers.clear();
    dialogActions.clear();
    fileDialogAnswers.clear();
    fileChoiceAnswers.clear();
}
