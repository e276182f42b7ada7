#pragma once
// Where a tool writes its output. "-" is standard output; a device, a pipe or
// any other file that is not a regular file is written directly; a regular
// file (or a new one) is replaced as the editor replaces one (SafeReplace):
// through a temporary file in its folder, named .NAME.PROGRAM-XXXXXX, that
// takes its place only once everything was written and synced to the disk,
// and the folder after it. A failed or interrupted run (SIGINT, SIGTERM,
// SIGHUP) removes the temporary file and leaves the old file as it was.
// Through a symbolic link the file it names is replaced, not the link.
//
// A file is not replaced when it is one of the run's inputs (the same file,
// through any name or link), nor a read-only one unless the user forces it,
// as a shell's ">" does.
#include <cstddef>
#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include <sys/types.h>

#include "platform/SafeReplace.h"
#include "platform/Types.h"

namespace tools {

// Which file a name stands for: its device and inode.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
};

// The regular file path names, links followed ("-" is standard input);
// nothing for anything else or a name that does not exist.
std::optional<FileId> RegularFileId(const std::string& path);

// Writes all of data to fd, going on after interruptions; false on error
// (errno tells why).
bool WriteAll(int fd, const BYTE* data, std::size_t size);

class OutputFile {
public:
    // program names the temporary files: .NAME.program-XXXXXX.
    explicit OutputFile(std::string program) : program_(std::move(program)) {}
    ~OutputFile() { Abandon(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens path for writing, refusing one of inputs and, unless force, a
    // read-only file. false with error set ("PATH: reason").
    bool Open(const std::string& path, std::span<const FileId> inputs, bool force,
              std::string& error);

    // Written either through Write or through Stream, not both.
    bool Write(const BYTE* data, std::size_t size, std::string& error);
    std::FILE* Stream();

    // Whether it goes straight to its place (standard output, a device, a pipe).
    bool Direct() const { return standardOutput_ || replace_.Method() == ReplaceMethod::Direct; }

    // Everything written: Finish flushes what Stream holds, the temporary
    // file kept until MoveIntoPlace syncs it, puts it in place and syncs its
    // folder. Commit does both. false with error set on failure, the
    // temporary file removed.
    bool Finish(std::string& error);
    bool MoveIntoPlace(std::string& error);
    bool Commit(std::string& error) { return Finish(error) && MoveIntoPlace(error); }

    // Gives up: a temporary file is removed.
    void Abandon();

    const std::string& Name() const { return name_; }

private:
    bool Failed(std::string& error);
    void Release();

    std::string program_;
    std::string name_; // as given, for messages
    SafeReplace replace_;
    // The temporary file, as the signal handler knows it.
    std::string temporary_;
    bool standardOutput_ = false;
    bool open_ = false;
    std::FILE* stream_ = nullptr;
};

} // namespace tools
