#pragma once
// Where a picture goes. "-" is standard output; a device, a pipe or any other
// file that is not a regular file is written directly; a regular file (or a
// new one) is written into a temporary file beside it, which replaces it only
// when Commit is called, so a failed or interrupted run leaves the old file
// as it was and no partial picture. Through a symbolic link the file it names
// is replaced, not the link.
#include <cstdio>
#include <string>

// Whether path is written directly rather than through a temporary file.
bool IsDirectOutput(const std::string& path);

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile(); // without Commit: the temporary file is removed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // false with error set ("PATH: reason") when it cannot be written.
    bool Open(const std::string& path, std::string& error);
    std::FILE* File() const { return file_; }
    // Whether it goes straight to its place (standard output, a device, a pipe).
    bool Direct() const { return temporary_.empty(); }

    // Everything written: flushes and closes, moving a temporary file into
    // place unless `keepTemporary` (then MoveIntoPlace does it later). false
    // with error set on failure, the temporary file removed.
    bool Close(std::string& error, bool keepTemporary = false);
    bool MoveIntoPlace(std::string& error);

    // Gives up: a temporary file is removed.
    void Abandon();

    const std::string& Name() const { return name_; }

private:
    std::string name_;      // as given, for messages
    std::string target_;    // the file the temporary replaces
    std::string temporary_; // empty when written directly
    std::FILE* file_ = nullptr;
    bool standardOutput_ = false;
};
