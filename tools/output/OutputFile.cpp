/*
 * Carries one output from opening to its final place, either straight to descriptor 1 or through a
 * SafeReplace. Open refuses the run's own inputs and registers the temporary name for removal on a
 * signal; data then goes through Write or the stdio stream, Finish settles the stream, and
 * MoveIntoPlace commits. Failures in the replacement end in Abandon, which resets the object so
 * that Open can be called again.
 */
#include "output/OutputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "output/InterruptCleanup.h"

namespace tools {

namespace {

std::optional<FileId> RegularId(int statResult, const struct stat& st) {
    if (statResult != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    return FileId{st.st_dev, st.st_ino};
}

} // namespace

std::optional<FileId> RegularFileId(const std::string& path) {
    struct stat st {};
    // RegularId takes st by reference, so it reads what the stat call filled in, whichever
    // argument is evaluated first.
    return RegularId(path == "-" ? ::fstat(0, &st) : ::stat(path.c_str(), &st), st);
}

// A short write moves the window on: with size 10 and a return of 4, the next call gets data + 4
// and 6 bytes. Size 0 succeeds without a call.
bool WriteAll(int fd, const BYTE* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool OutputFile::Failed(std::string& error) {
    error = replace_.FailedStep() == SaveStep::ReadOnly
                ? name_ + ": is read-only; --force replaces it"
                : replace_.Message();
    Abandon();
    return false;
}

bool OutputFile::Open(const std::string& path, std::span<const FileId> inputs, bool force,
                      std::string& error) {
    Abandon();
    name_ = path == "-" ? "standard output" : path;
    struct stat st {};
    // Descriptor 1 is checked too, so a shell redirection onto an input is refused. A path that
    // does not exist yet has no id and passes.
    const std::optional<FileId> id =
        RegularId(path == "-" ? ::fstat(1, &st) : ::stat(path.c_str(), &st), st);
    if (id && std::find(inputs.begin(), inputs.end(), *id) != inputs.end()) {
        error = name_ + ": is also an input of this run; write the output to another file";
        return false;
    }
    open_ = true;
    if (path == "-") {
        standardOutput_ = true;
        return true;
    }
    SafeReplaceOptions options;
    options.program = program_;
    options.replaceReadOnly = force;
    options.writeSpecial = true;
    // Written in place, a file would be half new when a signal ends the run;
    // a tool replaces the name, as other tools do.
    options.inPlaceWhenNeeded = false;
    InstallInterruptCleanup();
    {
        // Between the file and its registration no signal may come.
        const InterruptsHeld held;
        if (!replace_.Open(path, options)) {
            return Failed(error);
        }
        temporary_ = replace_.Temporary();
        if (!temporary_.empty() && !RegisterTemporary(temporary_.c_str())) {
            // Cleared before Abandon, so that Release does not unregister a name that was never
            // registered.
            temporary_.clear();
            error = name_ + ": too many files at once";
            Abandon();
            return false;
        }
    }
    return true;
}

bool OutputFile::Write(const BYTE* data, std::size_t size, std::string& error) {
    if (standardOutput_) {
        if (!WriteAll(1, data, size)) {
            error = name_ + ": write error: " + std::strerror(errno);
            return false;
        }
        return true;
    }
    return replace_.Write(data, size) || Failed(error);
}

std::FILE* OutputFile::Stream() {
    if (stream_ == nullptr && open_) {
        if (standardOutput_) {
            stream_ = stdout;
        } else if (const int fd = ::dup(replace_.Descriptor()); fd >= 0) {
            // Its own descriptor, closed by fclose; the replacement keeps its.
            stream_ = ::fdopen(fd, "wb");
            if (stream_ == nullptr) {
                ::close(fd);
            }
        }
    }
    return stream_;
}

bool OutputFile::Finish(std::string& error) {
    if (!open_) {
        error = name_ + ": not open";
        return false;
    }
    if (stream_ == nullptr) {
        return true;
    }
    bool ok = std::fflush(stream_) == 0;
    int reason = errno;
    // The stream is closed even after a failed flush, but the reason kept is that of the first
    // failure. Standard output is only flushed.
    if (!standardOutput_ && std::fclose(stream_) != 0 && ok) {
        ok = false;
        reason = errno;
    }
    // Already closed here; left set, it would be closed a second time by Release through Abandon.
    stream_ = nullptr;
    if (!ok) {
        error = name_ + ": write error: " + std::strerror(reason);
        Abandon();
    }
    return ok;
}

bool OutputFile::MoveIntoPlace(std::string& error) {
    if (standardOutput_) {
        // This clears standardOutput_ and open_, so a second call reports "not open".
        Release();
        return true;
    }
    if (!open_) {
        error = name_ + ": not open";
        return false;
    }
    const bool ok = replace_.Commit();
    if (!ok) {
        error = replace_.Message();
    }
    Abandon();
    return ok;
}

void OutputFile::Release() {
    if (stream_ != nullptr && !standardOutput_) {
        std::fclose(stream_);
    }
    stream_ = nullptr;
    open_ = false;
    standardOutput_ = false;
    if (!temporary_.empty()) {
        UnregisterTemporary(temporary_.c_str());
        temporary_.clear();
    }
}

void OutputFile::Abandon() {
    // The replacement removes its temporary file (a committed one is gone).
    {
        // Removal and unregistering are one step to a signal. Failures inside Open arrive with its
        // own hold still in force, so holds must nest.
        const InterruptsHeld held;
        replace_.Abandon();
        Release();
    }
}

} // namespace tools
