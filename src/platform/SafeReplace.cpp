#include "platform/SafeReplace.h"

#include "platform/FileFaults.h"
#include "platform/FileKind.h"

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Temporaries a signal handler must remove, kept where it may read them: a
// fixed table of fixed buffers and flags.
constexpr std::size_t GuardSlots = 8;
constexpr std::size_t GuardPathSize = PATH_MAX;
struct GuardSlot {
    volatile std::sig_atomic_t used = 0;
    char path[GuardPathSize] = {};
};
std::array<GuardSlot, GuardSlots> gGuards;

// All signals wait while a temporary and its guard are tied or untied, so
// none comes between the file and its entry.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &previous_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_;
};

void Guard(const std::string& path) {
    if (path.size() >= GuardPathSize) {
        return;
    }
    for (GuardSlot& slot : gGuards) {
        if (slot.used == 0) {
            std::memcpy(slot.path, path.c_str(), path.size() + 1);
            slot.used = 1;
            return;
        }
    }
}

void Unguard(const std::string& path) {
    for (GuardSlot& slot : gGuards) {
        if (slot.used != 0 && path == slot.path) {
            slot.used = 0;
            return;
        }
    }
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a chain of symbolic links at path ends in (path itself when it is
// none); the last link's target need not exist. False on a loop.
bool FollowLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return true;
        }
        std::array<char, PATH_MAX> buffer{};
        const ssize_t n = ::readlink(target.c_str(), buffer.data(), buffer.size() - 1);
        if (n < 0) {
            return true;
        }
        const std::string link(buffer.data(), static_cast<std::size_t>(n));
        target = link.starts_with('/') ? link : FolderOf(target) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

// ".NAME.PROGRAM-" in the folder, the name shortened (at a character
// boundary) so the whole fits in one path component.
std::string TempPrefix(const std::string& folder, const std::string& name,
                       const std::string& program) {
    constexpr std::size_t ComponentMax = NAME_MAX;
    const std::size_t room = ComponentMax - program.size() - 9; // ". . - XXXXXX"
    std::string shown = name;
    if (shown.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        shown.resize(cut);
    }
    return folder + "/." + shown + "." + program + "-";
}

// A new file "prefixXXXXXX", 0600 from its first byte, guarded for the signal
// handler when guarded is set. The descriptor or -1 (errno).
int CreateTemp(const std::string& prefix, std::string& path, bool guarded) {
    if (InjectedFileFault(FileOp::Open) != 0) {
        return -1;
    }
    path = prefix + "XXXXXX";
    SignalsHeld held;
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        path.clear();
        errno = error;
        return -1;
    }
    if (guarded) {
        Guard(path);
    }
    return fd;
}

void RemoveTemp(std::string& path) {
    if (path.empty()) {
        return;
    }
    SignalsHeld held;
    ::unlink(path.c_str());
    Unguard(path);
    path.clear();
}

bool WriteAllAt(int fd, const char* data, std::size_t size, off_t at) {
    while (size > 0) {
        if (InjectedFileFault(FileOp::Write) != 0) {
            return false;
        }
        const ssize_t n = ::pwrite(fd, data, size, at);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Reads up to size bytes at an offset; the count, or -1.
ssize_t ReadAt(int fd, char* data, std::size_t size, off_t at) {
    for (;;) {
        if (InjectedFileFault(FileOp::Read) != 0) {
            return -1;
        }
        const ssize_t n = ::pread(fd, data, size, at);
        if (n >= 0 || errno != EINTR) {
            return n;
        }
    }
}

bool SyncFile(int fd) {
    if (InjectedFileFault(FileOp::Sync) != 0) {
        return false;
    }
    while (::fsync(fd) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool SyncFolder(const std::string& folder) {
    if (InjectedFileFault(FileOp::Sync) != 0) {
        return false;
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // Some file systems cannot sync a folder at all; there nothing more can be done.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

constexpr std::size_t ChunkSize = 1u << 16;

// Copies all of from into to (both from offset 0); the bytes copied, or -1.
off_t CopyAll(int from, int to) {
    std::array<char, ChunkSize> chunk{};
    off_t at = 0;
    for (;;) {
        const ssize_t n = ReadAt(from, chunk.data(), chunk.size(), at);
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            return at;
        }
        if (!WriteAllAt(to, chunk.data(), static_cast<std::size_t>(n), at)) {
            return -1;
        }
        at += n;
    }
}

// Whether the two files hold the same bytes (read back from the disk's cache
// of them, after the copy's sync).
bool SameBytes(int a, int b) {
    std::array<char, ChunkSize> left{};
    std::array<char, ChunkSize> right{};
    off_t at = 0;
    for (;;) {
        const ssize_t n = ReadAt(a, left.data(), left.size(), at);
        if (n < 0) {
            return false;
        }
        std::size_t got = 0;
        while (got < static_cast<std::size_t>(n)) {
            const ssize_t m = ReadAt(b, right.data() + got, static_cast<std::size_t>(n) - got,
                                     at + static_cast<off_t>(got));
            if (m <= 0) {
                return false;
            }
            got += static_cast<std::size_t>(m);
        }
        if (std::memcmp(left.data(), right.data(), got) != 0) {
            return false;
        }
        if (n == 0) {
            char extra = 0;
            return ReadAt(b, &extra, 1, at) == 0;
        }
        at += n;
    }
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Gives a file made by this program the owner and group of the old one
// where the system allows, and a mode never wider than the old one's for
// those it now reaches: without the group the group's bits go. Returns
// whether owner and group were both kept.
bool TakeOwnerAndMode(int fd, const struct stat& old) {
    bool ownerKept = old.st_uid == ::geteuid();
    bool groupKept = old.st_gid == ::getegid();
    if (!ownerKept || !groupKept) {
        if (::fchown(fd, old.st_uid, old.st_gid) == 0) {
            ownerKept = groupKept = true;
        } else if (!groupKept && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0) {
            groupKept = true;
        }
    }
    mode_t mode = old.st_mode & 07777;
    if (!groupKept) {
        mode &= ~static_cast<mode_t>(070 | S_ISGID);
    }
    if (!ownerKept) {
        mode &= ~static_cast<mode_t>(S_ISUID);
    }
    ::fchmod(fd, mode);
    return ownerKept && groupKept;
}

bool Writable(const struct stat& st, const std::string& path) {
    return (st.st_mode & 0222) != 0 && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// A hard link to target under a fresh name beginning with prefix; the name,
// or "" (errno).
std::string LinkAside(const std::string& target, const std::string& prefix) {
    static constexpr char Letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        for (int k = 0; k < 6; ++k) {
            name += Letters[pick(device)];
        }
        if (InjectedFileFault(FileOp::Link) != 0) {
            return {};
        }
        SignalsHeld held;
        if (::link(target.c_str(), name.c_str()) == 0) {
            Guard(name);
            return name;
        }
        if (errno != EEXIST) {
            return {};
        }
    }
    errno = EEXIST;
    return {};
}

} // namespace

SafeReplace::~SafeReplace() {
    Abandon();
}

void SafeReplace::RemoveTemporariesNow() noexcept {
    for (GuardSlot& slot : gGuards) {
        if (slot.used != 0) {
            ::unlink(slot.path);
            slot.used = 0;
        }
    }
}

bool SafeReplace::Fail(SaveStep step, int error) {
    step_ = step;
    error_ = error;
    return false;
}

std::string SafeReplace::Message() const {
    const std::string reason = error_ != 0 ? std::strerror(error_) : std::string("failed");
    switch (step_) {
    case SaveStep::None:
        return {};
    case SaveStep::Target:
        return path_ + ": " + reason;
    case SaveStep::ReadOnly:
        return path_ + ": the file is read-only";
    case SaveStep::NotRegular:
        return path_ + ": this is " + kind_ + ", not a regular file";
    case SaveStep::Create:
        return path_ + ": no file can be made in its folder: " + reason;
    case SaveStep::Backup:
        return path_ + ": its previous version cannot be kept: " + reason;
    case SaveStep::Write:
        return path_ + ": write error: " + reason;
    case SaveStep::Sync:
        return path_ + ": cannot be written to the disk: " + reason;
    case SaveStep::Rename:
        return path_ + ": cannot be replaced: " + reason;
    case SaveStep::SyncFolder:
        return path_ + ": its folder cannot be written to the disk: " + reason;
    }
    return path_ + ": " + reason;
}

void SafeReplace::Forget() {
    fd_ = -1;
    copyFd_ = -1;
    method_ = ReplaceMethod::Rename;
    target_.clear();
    temp_.clear();
    copy_.clear();
    keptCopy_.clear();
    kind_.clear();
    existed_ = false;
    hasOld_ = false;
    backedUp_ = false;
    written_ = false;
    step_ = SaveStep::None;
    error_ = 0;
}

bool SafeReplace::Open(const std::string& path, const SafeReplaceOptions& options) {
    Abandon();
    Forget();
    options_ = options;
    path_ = path;
    if (path.empty()) {
        return Fail(SaveStep::Target, ENOENT);
    }
    if (!options.followLink) {
        target_ = path;
    } else if (!FollowLinks(path, target_)) {
        return Fail(SaveStep::Target, errno);
    }
    struct stat st {};
    if (::lstat(target_.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            return Fail(SaveStep::Target, errno);
        }
        return OpenRenamed();
    }
    existed_ = true;
    if (S_ISLNK(st.st_mode)) {
        // Only a link that is not followed comes here: the name is replaced
        // by a new file and the link's target is never looked at.
        return OpenRenamed();
    }
    if (!S_ISREG(st.st_mode)) {
        kind_ = FileKindName(st.st_mode);
        if (!options.writeSpecial || S_ISDIR(st.st_mode)) {
            return Fail(SaveStep::NotRegular, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        }
        if (InjectedFileFault(FileOp::Open) != 0) {
            return Fail(SaveStep::Create, errno);
        }
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd_ < 0) {
            return Fail(SaveStep::Create, errno);
        }
        method_ = ReplaceMethod::Direct;
        return true;
    }
    old_ = st;
    hasOld_ = true;
    if (!options.replaceReadOnly && !Writable(st, target_)) {
        return Fail(SaveStep::ReadOnly, EACCES);
    }
    if (options.inPlaceWhenNeeded && st.st_nlink > 1) {
        return OpenInPlace();
    }
    return OpenRenamed();
}

bool SafeReplace::OpenRenamed() {
    const std::string prefix = TempPrefix(FolderOf(target_), BaseOf(target_), options_.program);
    fd_ = CreateTemp(prefix, temp_, true);
    if (fd_ < 0) {
        const int error = errno;
        // A folder this program may not write in, holding a file it may:
        // the file is written where it stands.
        if (hasOld_ && options_.inPlaceWhenNeeded && (error == EACCES || error == EPERM) &&
            Writable(old_, target_)) {
            return OpenInPlace();
        }
        return Fail(SaveStep::Create, error);
    }
    method_ = ReplaceMethod::Rename;
    if (!hasOld_) {
        if (::fchmod(fd_, NewFileMode()) != 0) {
            const int error = errno;
            ::close(fd_);
            fd_ = -1;
            RemoveTemp(temp_);
            return Fail(SaveStep::Create, error);
        }
        return true;
    }
    if (!TakeOwnerAndMode(fd_, old_) && options_.inPlaceWhenNeeded && Writable(old_, target_)) {
        // A new file would change who owns the text: write in place instead.
        ::close(fd_);
        fd_ = -1;
        RemoveTemp(temp_);
        return OpenInPlace();
    }
    return true;
}

bool SafeReplace::OpenInPlace() {
    method_ = ReplaceMethod::InPlace;
    const std::string near = options_.backupPath.empty() ? target_ : options_.backupPath;
    const std::string prefix = TempPrefix(FolderOf(near), BaseOf(near), options_.program);
    copyFd_ = CreateTemp(prefix, copy_, true);
    if (copyFd_ < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        // A folder this program may not write in: the copy goes to the
        // temporary folder, where only its owner can read it.
        const char* tmp = std::getenv("TMPDIR");
        const std::string folder = tmp != nullptr && *tmp == '/' ? tmp : "/tmp";
        copyFd_ = CreateTemp(TempPrefix(folder, BaseOf(near), options_.program), copy_, true);
    }
    if (copyFd_ < 0) {
        return Fail(SaveStep::Backup, errno);
    }
    auto dropCopy = [this] {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
        ::close(copyFd_);
        copyFd_ = -1;
        RemoveTemp(copy_);
    };
    auto fail = [this, &dropCopy](SaveStep step, int error) {
        dropCopy();
        return Fail(step, error);
    };
    TakeOwnerAndMode(copyFd_, old_);
    if (InjectedFileFault(FileOp::Open) != 0) {
        return fail(SaveStep::Create, errno);
    }
    fd_ = ::open(target_.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0 && errno == EACCES && options_.replaceReadOnly && !Writable(old_, target_)) {
        // A read-only file the user agreed to replace cannot be written
        // where it stands: it is replaced as a file of its own.
        dropCopy();
        return OpenRenamed();
    }
    if (fd_ < 0) {
        return fail(SaveStep::Create, errno);
    }
    struct stat now {};
    if (::fstat(fd_, &now) != 0 || now.st_dev != old_.st_dev || now.st_ino != old_.st_ino) {
        return fail(SaveStep::Target, ESTALE); // replaced while we looked
    }
    if (CopyAll(fd_, copyFd_) < 0 || !SyncFile(copyFd_)) {
        return fail(SaveStep::Backup, errno);
    }
    if (!SameBytes(fd_, copyFd_)) {
        return fail(SaveStep::Backup, errno != 0 ? errno : EIO);
    }
    // From the first write on, the copy may be the only whole old text: no
    // signal handler may remove it. The text may be written through another
    // descriptor, so the old text is put back on any failure from now on.
    Unguard(copy_);
    written_ = true;
    // The copy takes the backup's name before the file is touched, so that
    // whatever a power cut leaves of the file, the backup holds its old
    // text; and its folder is synced, so that its name survives too.
    const std::string& backup = options_.backupPath;
    struct stat there {};
    const bool backupIsFile = ::lstat(backup.c_str(), &there) == 0 && there.st_dev == old_.st_dev &&
                              there.st_ino == old_.st_ino;
    if (!backup.empty() && !backupIsFile && InjectedFileFault(FileOp::Rename) == 0 &&
        ::rename(copy_.c_str(), backup.c_str()) == 0) {
        copy_ = backup;
        backedUp_ = true;
    }
    if (!SyncFolder(FolderOf(copy_))) {
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        ::close(copyFd_);
        copyFd_ = -1;
        if (!backedUp_) {
            RemoveTemp(copy_);
        }
        written_ = false;
        return Fail(SaveStep::Backup, error);
    }
    return true;
}

bool SafeReplace::Write(const void* data, std::size_t size) {
    if (fd_ < 0) {
        return Fail(SaveStep::Write, EBADF);
    }
    written_ = true;
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        if (InjectedFileFault(FileOp::Write) != 0) {
            const int error = errno;
            Abandon();
            return Fail(SaveStep::Write, error);
        }
        const ssize_t n = ::write(fd_, bytes, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            Abandon();
            return Fail(SaveStep::Write, error);
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool SafeReplace::MakeBackup() {
    const std::string& backup = options_.backupPath;
    struct stat there {};
    if (::lstat(backup.c_str(), &there) == 0 && there.st_dev == old_.st_dev &&
        there.st_ino == old_.st_ino) {
        return true; // the backup name is the file itself
    }
    const std::string prefix = TempPrefix(FolderOf(backup), BaseOf(backup), options_.program);
    std::string aside = LinkAside(target_, prefix);
    if (aside.empty()) {
        // No hard link here (another file system, or none at all): a copy.
        const int from = InjectedFileFault(FileOp::Open) != 0
                             ? -1
                             : ::open(target_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (from < 0) {
            return false;
        }
        const int to = CreateTemp(prefix, aside, true);
        bool copied = to >= 0;
        if (copied) {
            TakeOwnerAndMode(to, old_);
            copied = CopyAll(from, to) >= 0 && SyncFile(to) && SameBytes(from, to);
            const int error = errno;
            ::close(to);
            errno = error;
        }
        const int error = errno;
        ::close(from);
        if (!copied) {
            RemoveTemp(aside);
            errno = error;
            return false;
        }
    }
    if (InjectedFileFault(FileOp::Rename) != 0 || ::rename(aside.c_str(), backup.c_str()) != 0) {
        const int error = errno;
        RemoveTemp(aside);
        errno = error;
        return false;
    }
    {
        SignalsHeld held;
        Unguard(aside);
    }
    backedUp_ = true;
    return true;
}

bool SafeReplace::PutBackOldText() {
    if (copyFd_ < 0) {
        return true;
    }
    bool back = false;
    const int fd = fd_ >= 0 ? fd_ : ::open(target_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        const off_t length = CopyAll(copyFd_, fd);
        back = length >= 0 && InjectedFileFault(FileOp::Write) == 0 &&
               ::ftruncate(fd, length) == 0 && SyncFile(fd);
        if (fd != fd_) {
            ::close(fd);
        }
    }
    ::close(copyFd_);
    copyFd_ = -1;
    if (back && backedUp_) {
        copy_.clear(); // the backup, with the same text as the file again
    } else if (back) {
        RemoveTemp(copy_);
    } else {
        keptCopy_ = copy_; // the one whole copy of the old text: it stays
        copy_.clear();
    }
    return back;
}

bool SafeReplace::Commit() {
    if (fd_ < 0) {
        return step_ == SaveStep::None ? Fail(SaveStep::Write, EBADF) : false;
    }
    switch (method_) {
    case ReplaceMethod::Direct: {
        const bool synced = SyncFile(fd_) || errno == EINVAL || errno == EROFS;
        const int error = errno;
        const bool closed = ::close(fd_) == 0;
        fd_ = -1;
        return synced && closed ? true : Fail(SaveStep::Write, synced ? errno : error);
    }
    case ReplaceMethod::InPlace: {
        // The text may have come through another descriptor of the same
        // open file: where it stands is where the new text ends.
        const off_t length = ::lseek(fd_, 0, SEEK_CUR);
        if (length < 0 || InjectedFileFault(FileOp::Write) != 0 || ::ftruncate(fd_, length) != 0) {
            const int error = errno;
            Abandon();
            return Fail(SaveStep::Write, error);
        }
        if (!SyncFile(fd_)) {
            const int error = errno;
            Abandon();
            return Fail(SaveStep::Sync, error);
        }
        ::close(fd_);
        fd_ = -1;
        ::close(copyFd_);
        copyFd_ = -1;
        // The copy is the backup now, or (no backup asked for, or its name
        // refused) it goes: the file is saved, as a rename would have it.
        if (backedUp_) {
            copy_.clear();
        } else {
            RemoveTemp(copy_);
        }
        return true;
    }
    case ReplaceMethod::Rename:
        break;
    }
    // Rename: the file whole on the disk first, then its name.
    const bool synced = SyncFile(fd_);
    int error = errno;
    const bool closeRefused = InjectedFileFault(FileOp::Close) != 0;
    const bool closed = ::close(fd_) == 0 && !closeRefused;
    fd_ = -1;
    if (!synced || !closed) {
        error = synced ? errno : error;
        RemoveTemp(temp_);
        return Fail(synced ? SaveStep::Write : SaveStep::Sync, error);
    }
    if (hasOld_ && !options_.backupPath.empty() && !MakeBackup() && options_.backupRequired) {
        error = errno;
        RemoveTemp(temp_);
        return Fail(SaveStep::Backup, error);
    }
    {
        SignalsHeld held;
        if (InjectedFileFault(FileOp::Rename) != 0 ||
            ::rename(temp_.c_str(), target_.c_str()) != 0) {
            error = errno;
            ::unlink(temp_.c_str());
            Unguard(temp_);
            temp_.clear();
            return Fail(SaveStep::Rename, error);
        }
        Unguard(temp_);
        temp_.clear();
    }
    const std::string folder = FolderOf(target_);
    bool durable = SyncFolder(folder);
    error = errno;
    if (durable && backedUp_ && FolderOf(options_.backupPath) != folder) {
        durable = SyncFolder(FolderOf(options_.backupPath));
        error = errno;
    }
    return durable ? true : Fail(SaveStep::SyncFolder, error);
}

void SafeReplace::Abandon(int writeError) {
    if (writeError != 0 && step_ == SaveStep::None) {
        Fail(SaveStep::Write, writeError);
    }
    switch (method_) {
    case ReplaceMethod::InPlace:
        if (written_) {
            PutBackOldText();
            written_ = false;
        } else if (copyFd_ >= 0) {
            ::close(copyFd_);
            copyFd_ = -1;
            RemoveTemp(copy_);
        }
        break;
    case ReplaceMethod::Rename:
        RemoveTemp(temp_);
        break;
    case ReplaceMethod::Direct:
        break;
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}
