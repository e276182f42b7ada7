/*
 * Opens, finishes or gives up the place a picture is written to. For a regular or new file, Open
 * creates a temporary file in the target's folder and registers it for removal on an interrupt;
 * Close flushes it to disk, and MoveIntoPlace renames it over the target. An empty temporary_
 * marks direct output, for which the sync and the rename are skipped. Failures after the temporary
 * file is set up go through Abandon, which removes it.
 */
#include "OutputFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "InterruptCleanup.h"

namespace {

std::string Reason(const std::string& name, int error) {
    return name + ": " + std::strerror(error);
}

} // namespace

// A path that stat cannot find, such as a new file, counts as not direct.
bool IsDirectOutput(const std::string& path) {
    struct stat st {};
    return path == "-" || (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode));
}

OutputFile::~OutputFile() {
    Abandon();
}

bool OutputFile::Open(const std::string& path, std::string& error) {
    Abandon();
    name_ = path;
    if (path == "-") {
        standardOutput_ = true;
        file_ = stdout;
        return true;
    }
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a pipe: replacing it would replace the node itself.
        file_ = std::fopen(path.c_str(), "wb");
        if (file_ == nullptr) {
            error = Reason(path, errno);
            return false;
        }
        return true;
    }
    target_ = path;
    // rename would replace a symbolic link itself, so the link is resolved first. For a file that
    // does not exist yet realpath fails, and the path stays as given.
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        target_ = real;
        std::free(real);
    }
    // rename cannot cross file systems, so the temporary shares the target's folder: out/a.png
    // gives out/.hanrender-XXXXXX, and a.png gives .hanrender-XXXXXX in the current folder.
    const std::size_t slash = target_.rfind('/');
    const std::string dir =
        slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
    temporary_ = dir + ".hanrender-XXXXXX";
    int fd = -1;
    int reason = 0;
    bool registered = false;
    {
        // An interrupt between creating and registering would leave the file.
        const InterruptsHeld held;
        fd = ::mkstemp(temporary_.data());
        // Saved at once, because later calls may change errno before the message is built.
        reason = errno;
        registered = fd >= 0 && RegisterTemporary(temporary_.c_str());
        if (fd >= 0 && !registered) {
            ::unlink(temporary_.c_str());
        }
    }
    if (fd < 0 || !registered) {
        error = fd < 0 ? Reason(path, reason) : path + ": too many pictures at once";
        if (fd >= 0) {
            ::close(fd);
        }
        // No file is left under this name, so Abandon must not try to remove it later.
        temporary_.clear();
        return false;
    }
    // mkstemp makes the file private: give it the old file's permissions, or
    // those a new file gets.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, exists ? (st.st_mode & 07777) : (0666 & ~mask));
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
        error = Reason(path, errno);
        ::close(fd);
        // file_ is null here, so Abandon only removes and unregisters the temporary; the
        // descriptor has to be closed separately.
        Abandon();
        return false;
    }
    return true;
}

bool OutputFile::Close(std::string& error, bool keepTemporary) {
    if (file_ == nullptr) {
        error = name_ + ": not open";
        return false;
    }
    std::FILE* file = file_;
    // Cleared first, so that Abandon on the failure path does not close the stream a second time.
    file_ = nullptr;
    bool ok = std::fflush(file) == 0;
    int reason = errno;
    if (ok && !Direct() && ::fsync(fileno(file)) != 0) {
        ok = false;
        reason = errno;
    }
    // The stream is closed even after an earlier failure, but the first error is the one reported.
    // Standard output is flushed and left open.
    if (!standardOutput_ && std::fclose(file) != 0 && ok) {
        ok = false;
        reason = errno;
    }
    if (!ok) {
        error = Reason(name_, reason);
        Abandon();
        return false;
    }
    return keepTemporary || MoveIntoPlace(error);
}

bool OutputFile::MoveIntoPlace(std::string& error) {
    if (Direct()) {
        return true;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error = Reason(name_, errno);
        Abandon();
        return false;
    }
    // Unregistered only after the rename, so an interrupt before it still removes the file; just
    // after it, the handler finds nothing under the old name.
    UnregisterTemporary(temporary_.c_str());
    temporary_.clear();
    return true;
}

void OutputFile::Abandon() {
    if (file_ != nullptr) {
        if (!standardOutput_) {
            std::fclose(file_);
        }
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        // The registered pointer is this string's own buffer, so it must be unregistered before
        // the string is cleared.
        UnregisterTemporary(temporary_.c_str());
        temporary_.clear();
    }
}
