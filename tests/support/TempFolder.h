#pragma once
// A folder of its own under the system's temporary directory for one test,
// removed with its content when the test is done, and whole-file reads and
// writes for the files a test puts there.
#include <filesystem>
#include <string>
#include <string_view>

class TempFolder {
public:
    // The folder is named dalmoe-<tag>-XXXXXX, so one left behind says whose it was.
    explicit TempFolder(std::string_view tag = "test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::string Path(std::string_view name) const;
    // Writes bytes to the file name in the folder and returns its path.
    std::string Write(std::string_view name, std::string_view bytes) const;

private:
    std::filesystem::path root_;
};

// The whole file, "" when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
