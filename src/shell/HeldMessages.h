#pragma once
// Message boxes held back while one command runs, so that the command can
// show one message for all of them (a restore of many windows shows one,
// not one per file that failed to open). Only boxes that merely inform (an
// OK button) are held; a question, and every dialog, still reaches the
// user through the service that was installed before.
#include <string>
#include <vector>

#include "platform/ModalService.h"

class HeldMessages : public ModalService {
public:
    // Installs itself for as long as it lives (or until Release).
    HeldMessages();
    ~HeldMessages() override;
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    // Puts the previous service back; the held messages stay readable.
    void Release();

    int MessageBox(HWND owner, const char* text, const char* caption, UINT style) override;
    void MessageBeep(UINT type) override;
    int RunDialog(TDialog& dialog) override;
    void DialogEnded(TDialog& dialog) override;
    int FileDialog(HWND owner, int mode, std::string& path) override;
    int FileOpenDialog(HWND owner, std::string& path, const std::vector<std::string>& choices,
                       int& choice) override;

    std::vector<MessageBoxCall> held;

private:
    ModalService* previous_;
    bool installed_ = true;
};
