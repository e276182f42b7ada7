#pragma once
// The platform's modal services with Qt's own dialogs: message boxes, the
// beep, file dialogs, and the modal run of the program's dialogs (shown as
// the surfaces of their windows in a Qt dialog).
#include <QMessageBox>
#include <QString>
#include <string>
#include <vector>

#include "platform/ModalService.h"

namespace qthost {

class QtHost;

// The buttons, icon and default button of a message box style.
struct MessageBoxLayout {
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
};
MessageBoxLayout LayoutOfStyle(UINT style);
// The program's answer for a pressed button (IDOK, IDYES, ...).
int AnswerOfButton(QMessageBox::StandardButton button);

class QtModalService : public ModalService {
public:
    explicit QtModalService(QtHost& host) : host_(host) {}

    int MessageBox(HWND owner, const char* text, const char* caption, UINT style) override;
    void MessageBeep(UINT type) override;
    int RunDialog(TDialog& dialog) override;
    void DialogEnded(TDialog& dialog) override;
    int FileDialog(HWND owner, int mode, std::string& path) override;
    int FileOpenDialog(HWND owner, std::string& path, const std::vector<std::string>& choices,
                       int& choice) override;

private:
    int RunFileDialog(HWND owner, int mode, std::string& path,
                      const std::vector<std::string>* choices, int* choice);
    QtHost& host_;
    // The folder of the file last chosen in a file dialog, also in an
    // earlier run: a dialog whose proposal names no folder (an untitled
    // document's name) starts there.
    QString LastFolder();
    void RememberFolder(const QString& folder);
    QString lastFolder_;
    bool folderLoaded_ = false;
};

} // namespace qthost
