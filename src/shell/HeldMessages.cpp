/*
 * Takes the modal service's place from construction until Release, collecting plain OK boxes in
 * held and forwarding the rest to the service it replaced, which must outlive it.
 */
#include "shell/HeldMessages.h"

HeldMessages::HeldMessages() : previous_(&GetModalService()) {
    SetModalService(this);
}

HeldMessages::~HeldMessages() {
    Release();
}

void HeldMessages::Release() {
    // The destructor calls Release again; without this flag it could overwrite a service installed
    // since.
    if (installed_) {
        SetModalService(previous_);
        installed_ = false;
    }
}

int HeldMessages::MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
    // Only the button bits count, so an OK box with an icon is held too.
    if ((style & MB_TYPEMASK) != MB_OK) {
        return previous_->MessageBox(owner, text, caption, style);
    }
    held.push_back(MakeMessageBoxCall(owner, text, caption, style));
    return IDOK;
}

void HeldMessages::MessageBeep(UINT type) {
    previous_->MessageBeep(type);
}

int HeldMessages::RunDialog(TDialog& dialog) {
    return previous_->RunDialog(dialog);
}

void HeldMessages::DialogEnded(TDialog& dialog) {
    previous_->DialogEnded(dialog);
}

int HeldMessages::FileDialog(HWND owner, int mode, std::string& path) {
    return previous_->FileDialog(owner, mode, path);
}

int HeldMessages::FileOpenDialog(HWND owner, std::string& path,
                                 const std::vector<std::string>& choices, int& choice) {
    return previous_->FileOpenDialog(owner, path, choices, choice);
}
