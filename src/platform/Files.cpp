/*
 * Wraps POSIX file calls behind handle-style functions that report failure as -1 or a similar
 * plain value. Reads go through ResolveBareName, which may turn a bare name into a path in the
 * data directory; writes, creates and deletes take the name as given. Opens, reads, writes,
 * closes, renames and deletes also ask InjectedFileFault, and a non-zero answer makes them fail.
 * The one piece of shared state is the data directory override, which should be set before the
 * first lookup that depends on it.
 */
#include "platform/Files.h"

#include "platform/FileFaults.h"
#include "platform/FileKind.h"
#include "platform/detail/PlatformState.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string& DataDirectoryOverride() {
    return platform_detail::State().files.dataDirectory;
}

// Built from the running executable's path: /opt/x/bin/prog gives /opt/x/bin/../share/dalmoe. When
// the link can't be read, the result is relative to the current directory.
std::string DefaultDataDirectory() {
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) {
        return "../share/dalmoe";
    }
    // readlink writes no terminating zero, so the length has to come from n.
    std::string exe(buffer, static_cast<std::size_t>(n));
    const auto slash = exe.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
    return dir + "/../share/dalmoe";
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsBare(std::string_view name) {
    return name.find('/') == std::string_view::npos;
}

// Makes a relative path absolute with the current directory, then cuts it to the record:
// szPathName has 128 bytes, so at most 127 characters and the zero. If getcwd fails, the relative
// path is stored.
void CopyPath(OFSTRUCT* ofs, const std::string& path) {
    if (ofs == nullptr) {
        return;
    }
    std::string full = path;
    if (!full.empty() && full[0] != '/') {
        char cwd[PATH_MAX];
        if (::getcwd(cwd, sizeof cwd) != nullptr) {
            full = std::string(cwd) + "/" + full;
        }
    }
    const std::size_t n = std::min(full.size(), sizeof ofs->szPathName - 1);
    std::memcpy(ofs->szPathName, full.data(), n);
    ofs->szPathName[n] = '\0';
}

// Only the low two bits choose the access, so sharing bits such as 0x0040 have no effect here.
int OpenFlags(int mode) {
    switch (mode & 3) {
    case WRITE:
        return O_WRONLY;
    case READ_WRITE:
        return O_RDWR;
    default:
        return O_RDONLY;
    }
}

} // namespace

// An empty override means the default, so SetDataDirectory with an empty string brings the default
// back.
std::string GetDataDirectory() {
    const std::string& o = DataDirectoryOverride();
    return o.empty() ? DefaultDataDirectory() : o;
}

void SetDataDirectory(const std::string& directory) {
    DataDirectoryOverride() = directory;
}

std::string ResolveBareName(const char* name) {
    if (name == nullptr) {
        return {};
    }
    std::string n(name);
    // Only a regular file in the current directory ends the search; a folder of the same name does
    // not hide an installed file.
    if (n.empty() || !IsBare(n) || IsRegularFile(n)) {
        return n;
    }
    std::string installed = GetDataDirectory() + "/" + n;
    if (IsRegularFile(installed)) {
        return installed;
    }
    return n;
}

HFILE _lopen(const char* path, int mode) {
    if (path == nullptr) {
        return HFILE_ERROR;
    }
    const int flags = OpenFlags(mode);
    // Only a read may be sent to the data directory; a write to a bare name stays in the current
    // directory.
    const std::string p = flags == O_RDONLY ? ResolveBareName(path) : std::string(path);
    if (InjectedFileFault(FileOp::Open) != 0) {
        return HFILE_ERROR;
    }
    const int fd = ::open(p.c_str(), flags | O_CLOEXEC);
    return fd < 0 ? HFILE_ERROR : fd;
}

HFILE OpenRegularFile(const char* path, std::string* kind) {
    if (kind != nullptr) {
        kind->clear();
    }
    if (path == nullptr || *path == '\0') {
        errno = ENOENT;
        return HFILE_ERROR;
    }
    const std::string p = ResolveBareName(path);
    if (InjectedFileFault(FileOp::Open) != 0) {
        return HFILE_ERROR;
    }
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return HFILE_ERROR;
    }
    struct stat st {};
    // The check is made on the open descriptor, not the path, so it describes the very file that
    // will be read even if the path is replaced meanwhile.
    const bool known = ::fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        // Saved before close, which may overwrite errno; the caller sees EISDIR for a folder and
        // EINVAL for other kinds.
        const int error = known ? (S_ISDIR(st.st_mode) ? EISDIR : EINVAL) : errno;
        if (known && kind != nullptr) {
            *kind = FileKindName(st.st_mode);
        }
        ::close(fd);
        errno = error;
        return HFILE_ERROR;
    }
    // A regular file reads the same either way; later reads may wait as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

HFILE _lcreat(const char* path, int attribute) {
    (void)attribute;
    if (path == nullptr || InjectedFileFault(FileOp::Open) != 0) {
        return HFILE_ERROR;
    }
    // An existing file is emptied at once. The handle can also read, and the umask trims the 0666
    // permissions.
    const int fd = ::open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd < 0 ? HFILE_ERROR : fd;
}

// Repeats read until count bytes are in or the file ends, so a result below count means end of
// file. An error part way gives (UINT)-1, not the bytes read so far.
UINT _lread(HFILE file, void* buffer, UINT count) {
    if (file < 0 || (buffer == nullptr && count > 0)) {
        return static_cast<UINT>(-1);
    }
    UINT done = 0;
    auto* out = static_cast<char*>(buffer);
    while (done < count) {
        if (InjectedFileFault(FileOp::Read) != 0) {
            return static_cast<UINT>(-1);
        }
        const ssize_t n = ::read(file, out + done, count - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return static_cast<UINT>(-1);
        }
        if (n == 0) {
            break;
        }
        done += static_cast<UINT>(n);
    }
    return done;
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
    if (file < 0 || (buffer == nullptr && count > 0)) {
        return static_cast<UINT>(-1);
    }
    UINT done = 0;
    const auto* in = static_cast<const char*>(buffer);
    while (done < count) {
        if (InjectedFileFault(FileOp::Write) != 0) {
            return static_cast<UINT>(-1);
        }
        // write may take fewer bytes than asked, so the next round goes on from in + done.
        const ssize_t n = ::write(file, in + done, count - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return static_cast<UINT>(-1);
        }
        done += static_cast<UINT>(n);
    }
    return done;
}

// An origin other than 1 or 2 counts from the start. A position above INT32_MAX does not fit the
// result and comes back as -1, although the file position has moved.
LONG _llseek(HFILE file, LONG offset, int origin) {
    const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    const off_t r = ::lseek(file, offset, whence);
    return r < 0 || r > INT32_MAX ? -1 : static_cast<LONG>(r);
}

HFILE _lclose(HFILE file) {
    if (file < 0) {
        return HFILE_ERROR;
    }
    // A refused close still releases the handle.
    const bool refused = InjectedFileFault(FileOp::Close) != 0;
    // close stands first in the condition so that it runs even when a fault was injected.
    return ::close(file) == 0 && !refused ? 0 : HFILE_ERROR;
}

// The style bits are tested in a fixed order: delete, parse, create, then a plain open, so the
// first match wins when several are set.
HFILE OpenFile(const char* path, OFSTRUCT* ofs, UINT style) {
    if (ofs != nullptr) {
        ofs->cBytes = static_cast<BYTE>(sizeof(OFSTRUCT));
        ofs->nErrCode = 0;
    }
    auto fail = [ofs](int err) {
        if (ofs != nullptr) {
            // ENOENT is stored as 2 and EACCES as 5; other errno values go in unchanged.
            ofs->nErrCode = static_cast<WORD>(err == ENOENT ? 2 : err == EACCES ? 5 : err);
        }
        return HFILE_ERROR;
    };
    if (path == nullptr || *path == '\0') {
        return fail(ENOENT);
    }
    if ((style & OF_DELETE) != 0) {
        CopyPath(ofs, path);
        if (InjectedFileFault(FileOp::Delete) != 0) {
            return fail(errno);
        }
        return ::unlink(path) == 0 ? 1 : fail(errno);
    }
    if ((style & OF_PARSE) != 0) {
        CopyPath(ofs, path);
        return 0;
    }
    if ((style & OF_CREATE) != 0) {
        // Done before the create, since the getcwd inside could overwrite the errno that fail
        // reads.
        CopyPath(ofs, path);
        const HFILE fd = _lcreat(path, 0);
        return fd < 0 ? fail(errno) : fd;
    }
    const int mode = static_cast<int>(style & 3);
    const std::string p = mode == READ ? ResolveBareName(path) : std::string(path);
    if (InjectedFileFault(FileOp::Open) != 0) {
        return fail(errno);
    }
    const int fd = ::open(p.c_str(), OpenFlags(mode) | O_CLOEXEC);
    if (fd < 0) {
        return fail(errno);
    }
    // Records the path after lookup, so the caller learns whether the installed file was the one
    // opened.
    CopyPath(ofs, p);
    if ((style & OF_EXIST) != 0) {
        ::close(fd);
        // The descriptor is already closed, so the number only signals success and must not be
        // used as a handle.
        return fd > 0 ? fd : 1;
    }
    return fd;
}

int DosRename(const char* oldPath, const char* newPath) {
    if (oldPath == nullptr || newPath == nullptr || InjectedFileFault(FileOp::Rename) != 0) {
        return -1;
    }
    // rename replaces an existing file at newPath.
    return std::rename(oldPath, newPath) == 0 ? 0 : -1;
}

int DosRemove(const char* path) {
    if (path == nullptr || InjectedFileFault(FileOp::Delete) != 0) {
        return -1;
    }
    return ::unlink(path) == 0 ? 0 : -1;
}

bool FileExists(const char* path) {
    if (path == nullptr || *path == '\0') {
        return false;
    }
    // ResolveBareName also returns names it found nowhere, so the result still has to be tested.
    return IsRegularFile(ResolveBareName(path));
}

char* DosGetCwd(char* buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return nullptr;
    }
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) {
        return nullptr;
    }
    const std::size_t n = std::strlen(cwd);
    // The terminating zero counts: a 10-character path needs a size of at least 11.
    if (n + 1 > static_cast<std::size_t>(size)) {
        return nullptr;
    }
    std::memcpy(buffer, cwd, n + 1);
    return buffer;
}
