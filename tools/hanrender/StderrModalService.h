#pragma once
// The modal service of a command-line tool: a message box becomes one line
// on standard error ("hanrender: TEXT: CAPTION"), a beep nothing, and every
// dialog is cancelled.
#include <string>

#include "platform/ModalService.h"

class StderrModalService : public ModalService {
public:
    explicit StderrModalService(std::string program) : program_(std::move(program)) {}

    int MessageBox(HWND owner, const char* text, const char* caption, UINT style) override;
    void MessageBeep(UINT type) override;
    int RunDialog(TDialog& dialog) override;
    int FileDialog(HWND owner, int mode, std::string& path) override;

private:
    std::string program_;
};
