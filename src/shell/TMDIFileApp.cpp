/*
 * Creates the main frame and decides which accelerator table is in use. InitInstance loads the
 * classic table and builds a second one from its entries with the desktop keys appended. Three
 * separate flags, set through UseKeys, QuoteNextKey and SpecialKeys, meet in SelectTable, which
 * puts one of the two tables in HAccTable.
 */
#include "shell/TMDIFileApp.h"

#include <memory>
#include <vector>

#include "platform/Resources.h"
#include "shell/Accelerators.h"
#include "shell/MenuTable.h"
#include "shell/THanFrame.h"

void TMDIFileApp::InitMainWindow() {
    auto frame = std::make_unique<THanFrame>(FrameTitle, FrameMenuName);
    frame->ChildMenuPos = WindowListPopup;
    // Must be set before the window is set up, since SetupWindow opens these files.
    frame->startFiles = startFiles;
    SetMainWindow(std::move(frame));
}

TMDIFileApp::~TMDIFileApp() {
    // The base class destroys the table in use: the other one goes here.
    if (desktopTable_ != 0) {
        HAccTable = classicTable_;
        DestroyAcceleratorTable(desktopTable_);
    }
}

void TMDIFileApp::InitInstance() {
    TApplication::InitInstance();
    if (Status != 0) {
        return;
    }
    HAccTable = LoadAccelerators(hInstance, AcceleratorTableName);
    if (HAccTable == 0) {
        Status = EM_INVALIDWINDOW;
        return;
    }
    classicTable_ = HAccTable;
    std::vector<ACCEL> entries(GetAcceleratorEntries(classicTable_).begin(),
                               GetAcceleratorEntries(classicTable_).end());
    entries.insert(entries.end(), DesktopAccelerators.begin(), DesktopAccelerators.end());
    desktopTable_ = CreateAcceleratorTable(entries);
    const auto* frame = dynamic_cast<THanFrame*>(MainWindow);
    UseKeys(frame != nullptr && frame->classicKeys);
}

void TMDIFileApp::UseKeys(bool classic) {
    classic_ = classic;
    quote_ = false;
    SelectTable();
}

void TMDIFileApp::QuoteNextKey(bool quote) {
    quote_ = quote;
    SelectTable();
}

void TMDIFileApp::SpecialKeys(bool on) {
    special_ = on;
    SelectTable();
}

void TMDIFileApp::SelectTable() {
    // Calls made before the tables are loaded just record their flag; UseKeys in InitInstance
    // applies it later.
    if (classicTable_ == 0) {
        return;
    }
    // One flag is enough for the classic table, so ending a quote keeps it while special-character
    // mode lasts.
    const bool classic = classic_ || quote_ || special_ || desktopTable_ == 0;
    HAccTable = classic ? classicTable_ : desktopTable_;
}
