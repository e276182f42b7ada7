#pragma once
// The application object: makes the frame and loads the accelerators.
#include <string>
#include <vector>

#include "platform/Application.h"

inline constexpr const char* ApplicationName = "MDIFileApp";

class TMDIFileApp : public TApplication {
public:
    using TApplication::TApplication;

    // The frame "Dalmoe Editor" with the menu "HanMenu"; its window list is
    // the sixth popup of the menu bar.
    void InitMainWindow() override;
    // The platform's part, then the accelerator table "MFileAcc"; without it
    // the status is EM_INVALIDWINDOW and the program ends.
    void InitInstance() override;

    // The files named on the command line; each opens in its own window
    // instead of the help text.
    std::vector<std::string> startFiles;
};
