#pragma once
// The application object: makes the main window, runs the message loop
// through the host, and keeps the accelerator table translated before
// dispatch for the main window.
#include "platform/Window.h"

#include <memory>
#include <string>

class TDialog;

inline constexpr int EM_INVALIDCHILD = -1;
inline constexpr int EM_INVALIDCLIENT = -2;
inline constexpr int EM_INVALIDMAINWINDOW = -3;
inline constexpr int EM_INVALIDMODULE = -4;
inline constexpr int EM_INVALIDWINDOW = -5;
inline constexpr int EM_OUTOFMEMORY = -6;

class TApplication {
public:
    TApplication(const char* name, HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine,
                 int cmdShow);
    virtual ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // InitApplication (first instance), InitInstance, then the message loop
    // when Status is 0; a non-zero Status is reported with Error.
    virtual void Run();
    virtual void InitApplication() {}
    // InitMainWindow, MainWindow->Create(), Show(nCmdShow); Status
    // EM_INVALIDMAINWINDOW when that fails.
    virtual void InitInstance();
    // Makes MainWindow (the base: a plain TWindow).
    virtual void InitMainWindow();
    virtual int MessageLoop();
    virtual BOOL CanClose();
    // Shows the error code in a message box.
    virtual void Error(int errorCode);
    // Runs a dialog modally; returns its result.
    int ExecDialog(TDialog* dialog);
    // Creates a window object's window; returns it, nullptr on failure.
    TWindow* MakeWindow(TWindow* window);
    // The application's reserve for emergencies has been used.
    bool LowMemory() const;
    // Sets the main window (owned by the application from now on).
    void SetMainWindow(std::unique_ptr<TWindow> window);

    std::string Name;
    HINSTANCE hInstance = 0;
    HINSTANCE hPrevInstance = 0;
    std::string CmdLine;
    int nCmdShow = SW_SHOWNORMAL;
    TWindow* MainWindow = nullptr;
    HACCEL HAccTable = 0;
    int Status = 0;

private:
    std::unique_ptr<TWindow> mainWindow_;
};

// The running application object (nullptr when none).
TApplication* GetApplicationObject();
// Tests: pretend the reserve is used up (or not).
void SetLowMemoryForTests(bool low);
