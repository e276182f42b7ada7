#pragma once
// The whole program without a display: the application object and its frame,
// started in a folder of its own with a scripted modal service, the data
// (fonts, help text) in a folder the test fills.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/THangulEditor.h"
#include "platform/Host.h"
#include "platform/ModalService.h"
#include "shell/THanFrame.h"
#include "shell/TMDIFileApp.h"

class FrameTest : public ::testing::Test {
protected:
    // A start folder and a data folder holding the three start-up fonts.
    void SetUp() override;
    void TearDown() override;

    // Copies a file of the built data folder into the data folder.
    void InstallData(const char* name);
    // Starts the program (instance initialisation, no message loop).
    void Start();
    // Starts as "dalmoe FILE..." does.
    void Start(std::vector<std::string> files);
    // The recent list's store under the test's configuration folder.
    std::string RecentStore() const { return (config / "dalmoe" / "recent").string(); }
    THanFrame& Frame() { return *frame; }
    std::vector<THangulEditor*> Documents() { return frame->Documents(); }
    // Sends a command to the frame as a menu would.
    void Command(UINT command);
    std::string Caption(const THangulEditor& editor) const;
    // A file in the start folder.
    std::string Path(std::string_view name) const;
    void Write(const std::string& path, std::string_view bytes) const;
    std::string Read(const std::string& path) const;

    ScriptedModalService modal;
    std::unique_ptr<ScopedModalService> scope;
    std::filesystem::path root;
    std::filesystem::path start;
    std::filesystem::path data;
    std::filesystem::path config;
    std::unique_ptr<TMDIFileApp> app;
    THanFrame* frame = nullptr;

private:
    std::filesystem::path previousCwd_;
    std::string previousData_;
    std::optional<std::string> previousConfig_;
};
