/*
 * Carries a program from start to message loop, with Status as the gate: each step of Run goes
 * ahead only while it is 0. The latest application object made is the current one, kept in the
 * shared platform state where free functions can reach it. The main window is owned through a
 * private pointer, and MainWindow is the plain pointer the rest of the code uses.
 */
#include "platform/Application.h"

#include "platform/Dialog.h"
#include "platform/Host.h"
#include "platform/ModalService.h"
#include "platform/detail/PlatformState.h"

#include <cstdio>

namespace {

TApplication*& Current() {
    return platform_detail::State().application.current;
}

bool& LowMemoryFlag() {
    return platform_detail::State().application.lowMemory;
}

} // namespace

TApplication::TApplication(const char* name, HINSTANCE instance, HINSTANCE prevInstance,
                           const char* cmdLine, int cmdShow)
    : Name(name != nullptr ? name : ""), hInstance(instance), hPrevInstance(prevInstance),
      CmdLine(cmdLine != nullptr ? cmdLine : ""), nCmdShow(cmdShow) {
    Current() = this;
}

// The window goes first, while the accelerator table and the current application are still there
// for its destructor. A newer application object stays current.
TApplication::~TApplication() {
    if (mainWindow_) {
        mainWindow_.reset();
    }
    MainWindow = nullptr;
    if (HAccTable != 0) {
        DestroyAcceleratorTable(HAccTable);
    }
    if (Current() == this) {
        Current() = nullptr;
    }
}

// A failed InitInstance leaves Status at -3, so the loop is skipped and Error shows "Error code =
// -3".
void TApplication::Run() {
    if (hPrevInstance == 0) {
        InitApplication();
    }
    if (Status == 0) {
        InitInstance();
    }
    if (Status == 0) {
        MessageLoop();
    } else {
        Error(Status);
    }
}

void TApplication::InitInstance() {
    InitMainWindow();
    if (MainWindow != nullptr && MakeWindow(MainWindow) != nullptr) {
        MainWindow->Show(nCmdShow);
    } else {
        Status = EM_INVALIDMAINWINDOW;
    }
}

// A window set beforehand is kept.
void TApplication::InitMainWindow() {
    if (MainWindow == nullptr) {
        SetMainWindow(std::make_unique<TWindow>(nullptr, Name.c_str()));
    }
}

int TApplication::MessageLoop() {
    return GetHost().RunMessageLoop();
}

// Without a created main window there is nothing to ask, so closing is allowed.
BOOL TApplication::CanClose() {
    return MainWindow == nullptr || MainWindow->HWindow == 0 ? TRUE : MainWindow->CanClose();
}

void TApplication::Error(int errorCode) {
    char text[64];
    std::snprintf(text, sizeof text, "Error code = %d", errorCode);
    ::MessageBox(0, text, "Application Error", MB_OK | MB_ICONHAND);
}

int TApplication::ExecDialog(TDialog* dialog) {
    return dialog == nullptr ? IDCANCEL : dialog->Execute();
}

TWindow* TApplication::MakeWindow(TWindow* window) {
    if (window == nullptr) {
        return nullptr;
    }
    return window->Create() ? window : nullptr;
}

bool TApplication::LowMemory() const {
    return LowMemoryFlag();
}

void TApplication::SetMainWindow(std::unique_ptr<TWindow> window) {
    mainWindow_ = std::move(window);
    MainWindow = mainWindow_.get();
}

TApplication* GetApplicationObject() {
    return Current();
}

void SetLowMemoryForTests(bool low) {
    LowMemoryFlag() = low;
}
