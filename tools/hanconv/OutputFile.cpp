/*
 * Writes output so that a regular file changes only when the whole run has succeeded. Open picks
 * standard output, an existing device or pipe, or a temporary file beside the target; Write fills
 * it, and then either Commit renames it over the target or Abandon removes it. While the temporary
 * file exists, signal handlers share its path through globals, so an interrupt removes it too.
 */
#include "hanconv/OutputFile.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hanconv {

namespace {

// The temporary file an interrupting signal must remove, kept where a signal
// handler may read it: a fixed buffer and a flag.
constexpr std::size_t TempPathCapacity = 4096;
// There is one buffer, so only one guarded file may exist at a time.
char gTempPath[TempPathCapacity];
volatile std::sig_atomic_t gTempActive = 0;

constexpr std::array<int, 3> kCleanupSignals = {SIGINT, SIGTERM, SIGHUP};
// Same order as kCleanupSignals, for putting the earlier actions back.
std::array<struct sigaction, 3> gPreviousActions{};

extern "C" void RemoveTempAndDie(int signal) {
    if (gTempActive) {
        ::unlink(gTempPath);
        gTempActive = 0;
    }
    // Die of the same signal, so the caller sees what happened.
    struct sigaction dfl {};
    // The signal is blocked while its handler runs, so the raise below takes effect on return,
    // with the default action then in place.
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(signal, &dfl, nullptr);
    ::raise(signal);
}

// Makes the temporary file from its template and guards it with the signal
// handlers while it exists; the signals wait while the two are tied, so none
// can come between the file and its name. The descriptor, or -1 (errno).
int MakeGuardedTemp(std::string& path) {
    // The terminator needs a byte too, so 4095 characters is the longest path that fits.
    if (path.size() >= TempPathCapacity) {
        errno = ENAMETOOLONG;
        return -1;
    }
    struct sigaction action {};
    action.sa_handler = RemoveTempAndDie;
    sigemptyset(&action.sa_mask);
    sigset_t blocked;
    sigset_t previous;
    sigemptyset(&blocked);
    for (std::size_t k = 0; k < kCleanupSignals.size(); ++k) {
        ::sigaction(kCleanupSignals[k], &action, &gPreviousActions[k]);
        sigaddset(&blocked, kCleanupSignals[k]);
    }
    ::sigprocmask(SIG_BLOCK, &blocked, &previous);
    // mkstemp writes the real name over the X's in path, so the caller's string names the file
    // made.
    const int fd = ::mkstemp(path.data());
    // Kept because the calls below may change errno before the caller reads it.
    const int error = errno;
    if (fd >= 0) {
        std::memcpy(gTempPath, path.c_str(), path.size() + 1);
        gTempActive = 1;
    }
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (fd < 0) {
        for (std::size_t k = 0; k < kCleanupSignals.size(); ++k) {
            ::sigaction(kCleanupSignals[k], &gPreviousActions[k], nullptr);
        }
    }
    errno = error;
    return fd;
}

void ReleaseTemp() {
    for (std::size_t k = 0; k < kCleanupSignals.size(); ++k) {
        ::sigaction(kCleanupSignals[k], &gPreviousActions[k], nullptr);
    }
    gTempActive = 0;
}

} // namespace

// A write may take only a part: of 100 bytes with 60 taken, the loop sends the other 40.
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

// The error number is passed in because cleanup before this call may change errno. Returning false
// lets callers fail in one statement.
bool OutputFile::Fail(const std::string& what, int error) {
    error_ = name_ + ": " + what + std::strerror(error);
    return false;
}

bool OutputFile::Open(const char* path) {
    if (path == nullptr || std::strcmp(path, "-") == 0) {
        fd_ = 1;
        name_ = "standard output";
        return true;
    }
    name_ = path;
    struct stat st {};
    const bool exists = ::stat(path, &st) == 0;
    // Renaming over a device or pipe would replace it with a plain file, so it is opened and
    // written directly.
    if (exists && !S_ISREG(st.st_mode)) {
        fd_ = ::open(path, O_WRONLY | O_CLOEXEC);
        if (fd_ < 0) {
            return Fail("", errno);
        }
        owned_ = true;
        return true;
    }
    // Through a symbolic link the file it names is replaced, not the link.
    std::string target = path;
    // For a file that does not exist yet realpath fails, and the path is used as given.
    if (char* real = ::realpath(path, nullptr)) {
        target = real;
        std::free(real);
    }
    const std::size_t slash = target.rfind('/');
    // The same directory means the same file system, which rename needs: "out/a.txt" gives
    // "out/.hanconv-XXXXXX".
    temp_ = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) +
            ".hanconv-XXXXXX";
    fd_ = MakeGuardedTemp(temp_);
    if (fd_ < 0) {
        temp_.clear();
        return Fail("", errno);
    }
    // The mask can be read only by setting it, so it is put back at once. mkstemp creates files as
    // 0600; with mask 022 a new file becomes 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, exists ? (st.st_mode & 07777) : (0666 & ~mask));
    target_ = target;
    owned_ = true;
    return true;
}

bool OutputFile::Write(const BYTE* data, std::size_t size) {
    if (size > 0 && !WriteAll(fd_, data, size)) {
        return Fail("write error: ", errno);
    }
    return true;
}

bool OutputFile::Commit() {
    if (fd_ == 1) {
        return true;
    }
    if (!owned_) {
        return false;
    }
    // Cleared first, so a later Abandon does not close the descriptor again.
    owned_ = false;
    const int fd = fd_;
    fd_ = -1;
    // Data must reach the disk before the rename, or a crash could leave the target's name on an
    // incomplete file. EINVAL means the file cannot be synced.
    if (!temp_.empty() && ::fsync(fd) != 0 && errno != EINVAL) {
        const int error = errno;
        ::close(fd);
        Remove();
        return Fail("write error: ", error);
    }
    // Some file systems report a failed write only at close, so the target is left alone until
    // this succeeds.
    if (::close(fd) != 0) {
        const int error = errno;
        Remove();
        return Fail("write error: ", error);
    }
    if (!temp_.empty()) {
        if (::rename(temp_.c_str(), target_.c_str()) != 0) {
            const int error = errno;
            Remove();
            return Fail("", error);
        }
        temp_.clear();
        ReleaseTemp();
    }
    return true;
}

// Does nothing for standard output. A device or pipe is closed, but what was written to it stays.
void OutputFile::Abandon() {
    if (owned_) {
        ::close(fd_);
        owned_ = false;
        fd_ = -1;
    }
    Remove();
}

void OutputFile::Remove() {
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
        ReleaseTemp();
    }
}

} // namespace hanconv
