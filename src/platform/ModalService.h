#pragma once
// Modal services: message boxes, beeps, running a modal dialog and the file
// dialogs, all through one interface. The global calls forward to the
// installed service; the Qt host installs real dialogs, tests a
// ScriptedModalService that records every call and answers from queues.
#include "platform/Types.h"

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TDialog;

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_RETRYCANCEL = 0x0005;
inline constexpr UINT MB_TYPEMASK = 0x000F;
inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONASTERISK = 0x0040;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0x00F0;
inline constexpr UINT MB_DEFBUTTON1 = 0x0000;
inline constexpr UINT MB_DEFBUTTON2 = 0x0100;
inline constexpr UINT MB_DEFBUTTON3 = 0x0200;
inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// File dialog modes.
inline constexpr int SD_FILEOPEN = 32512;
inline constexpr int SD_FILESAVE = 32513;

class ModalService {
public:
    virtual ~ModalService() = default;
    // text is never nullptr (the platform passes "" for none); caption may be:
    // nullptr means none, and the box shows "Error". Returns IDOK, IDYES, ...
    virtual int MessageBox(HWND owner, const char* text, const char* caption, UINT style) = 0;
    virtual void MessageBeep(UINT type) = 0;
    // The dialog's window exists and is set up; run it until it ends (its
    // IsModalEnded() turns true) and return its result, or end it yourself.
    virtual int RunDialog(TDialog& dialog) = 0;
    // Called by the platform when a running dialog ends (a host may leave its loop).
    virtual void DialogEnded(TDialog& dialog) { (void)dialog; }
    // mode SD_FILEOPEN / SD_FILESAVE; path holds the proposed name or pattern
    // on entry and the chosen path on IDOK. Returns IDOK or IDCANCEL.
    virtual int FileDialog(HWND owner, int mode, std::string& path) = 0;
    // The open dialog with a list of ways to read the file beside the names:
    // `choice` is the one selected on entry and the one picked on IDOK. A
    // host without such a list shows the plain open dialog (choice stays).
    virtual int FileOpenDialog(HWND owner, std::string& path,
                               const std::vector<std::string>& choices, int& choice) {
        (void)choices;
        (void)choice;
        return FileDialog(owner, SD_FILEOPEN, path);
    }
};

// The installed service (a scripted one that answers IDOK when none was installed).
ModalService& GetModalService();
// Installs service (not owned; nullptr restores the default); returns the previous one.
ModalService* SetModalService(ModalService* service);

// No caption (nullptr) shows "Error".
int MessageBox(HWND owner, const char* text, const char* caption, UINT style);
BOOL MessageBeep(UINT type);
// Runs the file dialog into buffer (size bytes with the terminating zero):
// IDOK with the chosen path, IDCANCEL otherwise. A chosen path that does not
// fit is refused (IDCANCEL, buffer untouched).
int RunFileDialog(HWND owner, int mode, char* buffer, int size);

struct MessageBoxCall {
    HWND owner = 0;
    std::string text;
    std::string caption; // as shown: "Error" when none was given
    bool captionGiven = false;
    UINT style = 0;
};

// The record of a message box call, as a service that keeps them stores it.
MessageBoxCall MakeMessageBoxCall(HWND owner, const char* text, const char* caption, UINT style);

struct DialogCall {
    HWND parent = 0;
    std::string resourceName;
    std::string className;
    int result = 0;
};

struct FileDialogCall {
    HWND owner = 0;
    int mode = 0;
    std::string proposed;
    std::vector<std::string> choices; // FileOpenDialog's
    int choice = 0;                   // selected on entry
};

class ScriptedModalService : public ModalService {
public:
    // A dialog action may work the dialog (send it clicks, keys...); when
    // the dialog has not ended by itself, the result it returns ends it:
    // IDOK and IDCANCEL press those buttons (OK reads the controls back),
    // anything else ends the run with that result as it stands.
    using DialogAction = std::function<int(TDialog&)>;

    int MessageBox(HWND owner, const char* text, const char* caption, UINT style) override;
    void MessageBeep(UINT type) override;
    int RunDialog(TDialog& dialog) override;
    int FileDialog(HWND owner, int mode, std::string& path) override;
    int FileOpenDialog(HWND owner, std::string& path, const std::vector<std::string>& choices,
                       int& choice) override;

    // Answers, first in first out; when a queue is empty the answer is IDOK
    // (file dialogs: IDOK with the proposed path).
    void QueueMessageBoxAnswer(int answer) { messageBoxAnswers.push_back(answer); }
    // IDOK presses the dialog's OK (transfer back included), IDCANCEL its Cancel.
    void QueueDialogAnswer(int answer);
    void QueueDialogAction(DialogAction action) { dialogActions.push_back(std::move(action)); }
    void QueueFileDialogAnswer(int answer, std::string path = {});
    // The choice a FileOpenDialog picks (none queued: it keeps the selected one).
    void QueueFileChoice(int choice) { fileChoiceAnswers.push_back(choice); }

    void Clear();

    std::vector<MessageBoxCall> messageBoxes;
    std::vector<UINT> beeps;
    std::vector<DialogCall> dialogs;
    std::vector<FileDialogCall> fileDialogs;

    std::deque<int> messageBoxAnswers;
    std::deque<DialogAction> dialogActions;
    std::deque<std::pair<int, std::string>> fileDialogAnswers;
    std::deque<int> fileChoiceAnswers;
};

// Installs a service for one scope.
class ScopedModalService {
public:
    explicit ScopedModalService(ModalService& service) : previous_(SetModalService(&service)) {}
    ~ScopedModalService() { SetModalService(previous_); }
    ScopedModalService(const ScopedModalService&) = delete;
    ScopedModalService& operator=(const ScopedModalService&) = delete;

private:
    ModalService* previous_;
};
