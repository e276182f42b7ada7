/*
 * Builds and removes a private world for each test: a fresh temporary folder whose start, data and
 * config parts become the current directory, the data directory and XDG_CONFIG_HOME. SetUp saves
 * the former values and TearDown puts them back, since these settings belong to the whole process.
 * Between the two a test fills the folders, calls Start to create the application and its frame,
 * and then drives the frame with Command.
 */
#include "FrameTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "codedialog/CodeDialogLayout.h"
#include "editor/EditorResources.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Resources.h"
#include "shell/ProgramResources.h"

void FrameTest::SetUp() {
    previousCwd_ = std::filesystem::current_path();
    previousData_ = GetDataDirectory();
    // mkdtemp replaces the X characters in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/dalmoe-frame-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root = pattern;
    start = root / "start";
    data = root / "data";
    std::filesystem::create_directories(start);
    std::filesystem::create_directories(data);
    for (const char* font : {"ENGLISH.FNT", "HANGUL.FNT", "SPECIAL.FNT"}) {
        InstallData(font);
    }
    std::filesystem::current_path(start);
    SetDataDirectory(data.string());
    // The recent list is kept here, never in the user's own configuration.
    config = root / "config";
    if (const char* previous = std::getenv("XDG_CONFIG_HOME"); previous != nullptr) {
        previousConfig_ = previous;
    }
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    scope = std::make_unique<ScopedModalService>(modal);
    RegisterProgramResources();
    RegisterEditorResources();
    RegisterCodeDialogResource();
    ClearQuitRequest();
}

void FrameTest::TearDown() {
    // Destroying the application ends the frame too, so the raw pointer is cleared next. The
    // scripted service stays until the leftover messages have been handled.
    app.reset();
    frame = nullptr;
    PumpMessages();
    ClearQuitRequest();
    scope.reset();
    SetDataDirectory(previousData_);
    if (previousConfig_) {
        ::setenv("XDG_CONFIG_HOME", previousConfig_->c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
    // The current directory must move out of the tree before the tree is deleted.
    std::filesystem::current_path(previousCwd_);
    std::filesystem::remove_all(root);
}

void FrameTest::InstallData(const char* name) {
    std::filesystem::copy_file(std::filesystem::path(previousData_) / name, data / name,
                               std::filesystem::copy_options::overwrite_existing);
}

void FrameTest::Start() {
    Start({});
}

void FrameTest::Start(std::vector<std::string> files) {
    app = std::make_unique<TMDIFileApp>(ApplicationName, 0, 0, "", SW_SHOWNORMAL);
    app->startFiles = std::move(files);
    app->InitInstance();
    frame = dynamic_cast<THanFrame*>(app->MainWindow);
    ASSERT_NE(frame, nullptr);
}

void FrameTest::Command(UINT command) {
    SendMessage(frame->HWindow, WM_COMMAND, static_cast<WPARAM>(command), 0);
    // Posted messages are handled before returning, so a test can check the results right after
    // the command.
    PumpMessages();
}

std::string FrameTest::Caption(const THangulEditor& editor) const {
    char text[512] = {};
    GetWindowText(editor.HWindow, text, sizeof text);
    return text;
}

std::string FrameTest::Path(std::string_view name) const {
    return (start / name).string();
}

void FrameTest::Write(const std::string& path, std::string_view bytes) const {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string FrameTest::Read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
