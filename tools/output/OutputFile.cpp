#include "output/OutputFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "output/InterruptCleanup.h"

namespace tools {

namespace {

// The longest name a folder entry may have on the usual file systems.
constexpr std::size_t MaxNameLength = NAME_MAX;

// ".NAME.program-XXXXXX" in the folder of target, NAME shortened when the
// whole would be too long a name.
std::string TemporaryName(const std::string& target, const std::string& program) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string suffix = "." + program + "-XXXXXX";
    const std::size_t room = MaxNameLength - 1 - std::min(suffix.size(), MaxNameLength - 1);
    return folder + "." + name.substr(0, room) + suffix;
}

// The folder a file is in, for syncing it after a rename.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    const int reason = errno;
    ::close(fd);
    errno = reason;
    return ok;
}

// A file the user may not write, or one with no write permission at all
// (which the superuser could write, and is asked not to all the same).
bool IsReadOnly(const std::string& path, const struct stat& st) {
    return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

} // namespace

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
    return RegularId(path == "-" ? ::fstat(0, &st) : ::stat(path.c_str(), &st), st);
}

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

bool OutputFile::Fail(std::string& error, const std::string& what, int reason) {
    error = name_ + ": " + what + std::strerror(reason);
    Abandon();
    return false;
}

bool OutputFile::Open(const std::string& path, std::span<const FileId> inputs, bool force,
                      std::string& error) {
    Abandon();
    name_ = path == "-" ? "standard output" : path;
    struct stat st {};
    const int found = path == "-" ? ::fstat(1, &st) : ::stat(path.c_str(), &st);
    const std::optional<FileId> id = RegularId(found, st);
    if (id && std::find(inputs.begin(), inputs.end(), *id) != inputs.end()) {
        error = name_ + ": is also an input of this run; write the output to another file";
        return false;
    }
    if (path == "-") {
        standardOutput_ = true;
        fd_ = 1;
        return true;
    }
    const bool exists = found == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a pipe: replacing it would replace the node itself.
        fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        return fd_ >= 0 || Fail(error, "", errno);
    }
    if (exists && !force && IsReadOnly(path, st)) {
        error = name_ + ": is read-only; --force replaces it";
        return false;
    }
    target_ = path;
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        target_ = real;
        std::free(real);
    }
    if (!OpenTemporary(error)) {
        return false;
    }
    // mkstemp made the file private; it gets the old file's owner and
    // permissions, or those a new file gets, before anything is written.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode_t mode = exists ? (st.st_mode & 07777) : (0666 & ~mask);
    if (exists && ::fchown(fd_, st.st_uid, st.st_gid) != 0) {
        // Not the owner: the new file is the user's own, and no one the old
        // file's group did not let in may read it through another group.
        mode &= static_cast<mode_t>(~S_ISUID);
        if (::fchown(fd_, static_cast<uid_t>(-1), st.st_gid) != 0) {
            mode &= static_cast<mode_t>(~(S_ISGID | S_IRWXG));
        }
    }
    ::fchmod(fd_, mode);
    return true;
}

bool OutputFile::OpenTemporary(std::string& error) {
    InstallInterruptCleanup();
    temporary_ = TemporaryName(target_, program_);
    int reason = 0;
    bool registered = false;
    {
        // An interrupt between creating and registering would leave the file.
        const InterruptsHeld held;
        fd_ = ::mkstemp(temporary_.data());
        reason = errno;
        registered = fd_ >= 0 && RegisterTemporary(temporary_.c_str());
        if (fd_ >= 0 && !registered) {
            ::unlink(temporary_.c_str());
        }
    }
    if (fd_ < 0 || !registered) {
        error = name_ + ": " + (fd_ < 0 ? std::strerror(reason) : "too many files at once");
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
        temporary_.clear();
        return false;
    }
    return true;
}

bool OutputFile::Write(const BYTE* data, std::size_t size, std::string& error) {
    if (size > 0 && !WriteAll(fd_, data, size)) {
        return Fail(error, "write error: ", errno);
    }
    return true;
}

std::FILE* OutputFile::Stream() {
    if (stream_ == nullptr && fd_ >= 0) {
        stream_ = standardOutput_ ? stdout : ::fdopen(fd_, "wb");
    }
    return stream_;
}

bool OutputFile::Finish(std::string& error) {
    if (fd_ < 0) {
        error = name_ + ": not open";
        return false;
    }
    bool ok = stream_ == nullptr || std::fflush(stream_) == 0;
    int reason = errno;
    if (ok && !Direct() && ::fsync(fd_) != 0 && errno != EINVAL) {
        ok = false;
        reason = errno;
    }
    if (!standardOutput_) {
        const int closed = stream_ != nullptr ? std::fclose(stream_) : ::close(fd_);
        if (closed != 0 && ok) {
            ok = false;
            reason = errno;
        }
    }
    stream_ = nullptr;
    fd_ = -1;
    return ok || Fail(error, "write error: ", reason);
}

bool OutputFile::MoveIntoPlace(std::string& error) {
    if (Direct()) {
        return true;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        return Fail(error, "", errno);
    }
    UnregisterTemporary(temporary_.c_str());
    temporary_.clear();
    if (!SyncFolder(FolderOf(target_))) {
        error = name_ + ": written, but its folder could not be synced: " + std::strerror(errno);
        return false;
    }
    return true;
}

void OutputFile::Abandon() {
    if (fd_ >= 0 && !standardOutput_) {
        if (stream_ != nullptr) {
            std::fclose(stream_);
        } else {
            ::close(fd_);
        }
    }
    stream_ = nullptr;
    fd_ = -1;
    standardOutput_ = false;
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        UnregisterTemporary(temporary_.c_str());
        temporary_.clear();
    }
}

} // namespace tools
