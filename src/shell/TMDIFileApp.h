#pragma once
// The application object: makes the frame and loads the accelerators.
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Keyboard.h"

inline constexpr const char* ApplicationName = "MDIFileApp";

class TMDIFileApp : public TApplication {
public:
    using TApplication::TApplication;
    ~TMDIFileApp() override;
    TMDIFileApp(const TMDIFileApp&) = delete;
    TMDIFileApp& operator=(const TMDIFileApp&) = delete;

    // The frame "Dalmoe Editor" with the menu "HanMenu"; its window list is
    // the sixth popup of the menu bar.
    void InitMainWindow() override;
    // The platform's part, then the accelerator table "MFileAcc"; without it
    // the status is EM_INVALIDWINDOW and the program ends.
    void InitInstance() override;

    // The keys in use: the description's alone (classic) or the desktop
    // editors' keys on top of them.
    void UseKeys(bool classic);
    // While a key is quoted (Ctrl+Q), only the description's keys: the next
    // Ctrl+S is typed, not a command.
    void QuoteNextKey(bool quote);
    // While the active document types special characters (F9), Ctrl and a
    // consonant key types a circled jamo, as the description has it.
    void SpecialKeys(bool on);
    bool ClassicKeys() const { return classic_; }

    // The files named on the command line; each opens in its own window
    // instead of the help text.
    std::vector<std::string> startFiles;

private:
    HACCEL classicTable_ = 0; // "MFileAcc"
    HACCEL desktopTable_ = 0; // "MFileAcc" and the desktop keys
    bool classic_ = false;
    bool quote_ = false;
    bool special_ = false;
    void SelectTable();
};
