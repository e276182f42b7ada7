/*
 * Builds the frame with its menu position and start files, and loads the accelerator table once
 * the platform's own start-up has left Status at zero.
 */
#include "shell/TMDIFileApp.h"

#include <memory>

#include "platform/Resources.h"
#include "shell/Accelerators.h"
#include "shell/MenuTable.h"
#include "shell/THanFrame.h"

void TMDIFileApp::InitMainWindow() {
    auto frame = std::make_unique<THanFrame>(FrameTitle, FrameMenuName);
    frame->ChildMenuPos = WindowListPopup;
    // Has to come before SetMainWindow, because the move leaves frame empty.
    frame->startFiles = startFiles;
    SetMainWindow(std::move(frame));
}

void TMDIFileApp::InitInstance() {
    TApplication::InitInstance();
    if (Status != 0) {
        return;
    }
    HAccTable = LoadAccelerators(hInstance, AcceleratorTableName);
    if (HAccTable == 0) {
        Status = EM_INVALIDWINDOW;
    }
}
