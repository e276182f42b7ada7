#pragma once
// Replacing a file so that it is never lost, cut, leaked or mixed: the one
// way the editor, its desktop file and the tools write a file.
//
// Rename (the usual way). The new text goes into a temporary file in the
// target's own folder, ".NAME.PROGRAM-XXXXXX", created 0600 and given the
// old file's owner, group and mode (a new file: 0666 less the umask) before
// a byte is written. Commit syncs it, keeps the old file under the backup
// name when one is asked for (a hard link renamed over the backup, else a
// verified copy, so the backup name is replaced in one step), renames the
// temporary over the target and syncs the folder; only then does it report
// success. A failure at any step removes the temporary and leaves the target
// as it was.
//
// InPlace, for a file that a rename would change for other people: one with
// other hard links, or whose owner or group cannot be given to a new file
// (Vim's backupcopy=auto), and one in a folder this program may not write
// in. The old text is first copied (beside the file, or in $TMPDIR or /tmp
// when its folder is closed), synced and read back to verify it; then the
// file itself is written, cut to its new length and synced. When a backup
// is asked for, the copy takes its name (and its folder is synced) before
// the file is touched, so a power cut at any point leaves the old text
// there. A failure puts the old text back at once; if even that fails, the
// copy stays (KeptCopy()) and the caller tells the user where it is. A copy
// that is no backup is removed after success.
//
// Direct: a device or FIFO written as it stands, when the caller allows it.
//
// Links. With followLink (a document) the file a symbolic link leads to is
// the one saved, as editors do: the temporary and the copy live in its
// folder and the link stays. Without it (a file the program owns) the name
// itself is replaced: a link planted there is replaced by the new file and
// what it pointed to is never touched.
//
// Every step asks the fault hook of FileFaults.h: Open (creating the
// temporary, the copy or opening the target), Read and Write (each chunk),
// Sync (each fsync of a file or a folder), Link, Rename, Close.
#include <cstddef>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

enum class ReplaceMethod { Rename, InPlace, Direct };

// The step that failed.
enum class SaveStep {
    None,
    Target,     // the path or its folder cannot be looked at
    ReadOnly,   // the file has no write permission and may not be replaced
    NotRegular, // a folder, device, FIFO or socket is there
    Create,     // no temporary file (or the target itself, in place)
    Backup,     // the copy of the old text or the backup name
    Write,      // writing, or closing after it
    Sync,       // syncing the new file
    Rename,     // putting the new file under its name
    SyncFolder, // syncing the folder: the new file is in place but may not survive a power cut
};

struct SafeReplaceOptions {
    // The temporaries are named ".NAME.PROGRAM-XXXXXX".
    std::string program = "dalmoe";
    // At a symbolic link: save the file it leads to (true) or replace the
    // link itself (false).
    bool followLink = true;
    // Where the previous version is kept, "" for nowhere. Replaced in one
    // step; the file there is never followed.
    std::string backupPath;
    // Whether a backup that cannot be made fails the whole replacement; when
    // clear the file is replaced without it (BackedUp() tells).
    bool backupRequired = false;
    // A file without write permission is refused unless this is set.
    bool replaceReadOnly = false;
    // A device or FIFO is written directly when set, else refused.
    bool writeSpecial = false;
    // Write in place when a rename would lose hard links, owner or group.
    // When clear, such a file is replaced by rename all the same.
    bool inPlaceWhenNeeded = true;
};

class SafeReplace {
public:
    SafeReplace() = default;
    // An output not committed is abandoned.
    ~SafeReplace();
    SafeReplace(const SafeReplace&) = delete;
    SafeReplace& operator=(const SafeReplace&) = delete;

    // Prepares the output (the temporary file, or the verified copy). False
    // on failure: nothing was changed and FailedStep()/Error() say why.
    bool Open(const std::string& path, const SafeReplaceOptions& options = {});
    // Where the text is written; -1 when not open.
    int Descriptor() const { return fd_; }
    // Writes all of data, going on after interruptions.
    bool Write(const void* data, std::size_t size);
    // Everything written: make it the file. True only when the new text is
    // under the name and synced with its folder. On failure the target holds
    // its old text (but see SaveStep::SyncFolder, and KeptCopy()).
    bool Commit();
    // Gives the output up: the temporary is removed, a file written in place
    // gets its old text back. writeError, when not 0, is the error a write
    // through Descriptor() met (FailedStep() becomes Write unless a step of
    // its own failed first).
    void Abandon(int writeError = 0);

    ReplaceMethod Method() const { return method_; }
    // The file written: the path, or the file a followed link leads to.
    const std::string& Target() const { return target_; }
    // The temporary file while it exists, "" otherwise.
    const std::string& Temporary() const { return temp_; }
    // After an in-place failure whose put-back failed too: the copy that
    // holds the whole old text. "" otherwise.
    const std::string& KeptCopy() const { return keptCopy_; }
    // Whether a file was there when the output was opened.
    bool Existed() const { return existed_; }
    // Whether the old version went to the backup name.
    bool BackedUp() const { return backedUp_; }
    SaveStep FailedStep() const { return step_; }
    int Error() const { return error_; }
    // "NAME: what went wrong", for a message box or standard error.
    std::string Message() const;

    // For a signal handler about to end the program: removes every
    // temporary file still open. Uses only async-signal-safe calls.
    static void RemoveTemporariesNow() noexcept;

private:
    bool Fail(SaveStep step, int error);
    bool OpenRenamed();
    bool OpenInPlace();
    bool MakeBackup();
    bool PutBackOldText();
    void Forget();

    int fd_ = -1;
    int copyFd_ = -1; // in place: the verified copy of the old text
    ReplaceMethod method_ = ReplaceMethod::Rename;
    SafeReplaceOptions options_;
    std::string path_;
    std::string target_;
    std::string temp_;
    std::string copy_;
    std::string keptCopy_;
    std::string kind_;   // what stands at the path when it is no regular file
    struct stat old_ {}; // the regular file that was there
    bool hasOld_ = false;
    bool existed_ = false;
    bool backedUp_ = false;
    bool written_ = false;
    SaveStep step_ = SaveStep::None;
    int error_ = 0;
};
