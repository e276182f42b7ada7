#pragma once
// Where hanconv writes: standard output, a device or pipe written directly,
// or a regular file written through a temporary file beside it that replaces
// it only once everything was written. No failed run leaves a partial file:
// on failure, and when the program is interrupted (SIGINT, SIGTERM, SIGHUP),
// the temporary file is removed.
#include <cstddef>
#include <string>

#include "platform/Types.h"

namespace hanconv {

// Writes all of data to fd, going on after interruptions; false on error
// (errno tells why).
bool WriteAll(int fd, const BYTE* data, std::size_t size);

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() { Abandon(); }

    // path nullptr or "-": standard output. On failure the message is in error().
    bool Open(const char* path);
    bool Write(const BYTE* data, std::size_t size);
    // Everything written: close, and put a temporary file in place.
    bool Commit();
    // A failed run: nothing replaces the output file.
    void Abandon();

    const std::string& name() const { return name_; }
    const std::string& error() const { return error_; }

private:
    bool Fail(const std::string& what, int error);
    void Remove();

    int fd_ = -1;
    bool owned_ = false;
    std::string name_;
    std::string temp_;
    std::string target_;
    std::string error_;
};

} // namespace hanconv
