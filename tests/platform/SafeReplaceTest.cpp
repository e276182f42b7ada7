// SafeReplace: a file is replaced whole or not at all, never more readable
// than it was, with its owner, links and backup kept; every failing step
// leaves the old text under its name and no stray temporary behind.
#include "platform/SafeReplace.h"
#include "platform/FileFaults.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The tests work on real files and compare texts, modes, inodes and the names left in the folder.
// A save runs Open, Write and Commit in that order; the new text takes the old one's place by a
// rename, or is written in place or directly where a rename would not do. File faults make a
// chosen step fail, and the tests then look for the old text and for leftover temporaries.
class SafeReplaceTest : public ::testing::Test {
protected:
    // A fixed mask makes the mode of a new file the same for whoever runs the tests: 0666 without
    // 022 is 0644.
    void SetUp() override { oldMask_ = ::umask(022); }
    void TearDown() override {
        // The faults and the mask both belong to the process, so the next test would inherit them.
        ClearFileFaults();
        ::umask(oldMask_);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // The mode is set by chmod after the write. At creation the mask would cut it, 0664 to 0644,
    // and a file of mode 0444 could not be opened again for writing by an ordinary user.
    std::string Make(const std::string& name, const std::string& bytes, mode_t mode = 0644) const {
        const std::string path = Path(name);
        WriteBytes(path, bytes);
        ::chmod(path.c_str(), mode);
        return path;
    }
    static std::string Read(const std::string& path) { return ReadBytes(path); }
    static struct stat Stat(const std::string& path) {
        // Zeroed first, so a missing file gives mode and inode 0. lstat describes a link itself
        // and not its target, which the link tests rely on.
        struct stat st {};
        ::lstat(path.c_str(), &st);
        return st;
    }
    // Keeps the permission, setuid, setgid and sticky bits and drops the file type.
    static mode_t Mode(const std::string& path) { return Stat(path).st_mode & 07777; }
    // Hidden names are included, so a temporary left behind shows up when the set is compared.
    // Subfolders are not entered.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    static bool Replace(const std::string& path, const std::string& text,
                        const SafeReplaceOptions& options = {}) {
        // Lives only for this call, so after a failing step its destructor cleans up before the
        // caller looks. Tests that ask for the failed step or the method keep an object of their
        // own.
        SafeReplace out;
        return out.Open(path, options) && out.Write(text.data(), text.size()) && out.Commit();
    }

    TempFolder folder_{"safereplace"};
    // Initialised from folder_, so it must be declared after it: members are built in the order of
    // their declaration.
    const fs::path dir_ = folder_.Root();
    mode_t oldMask_ = 0;
};

TEST_F(SafeReplaceTest, NewFileGetsTheUsualModeAndLeavesNothingElse) {
    const std::string path = Path("new.txt");
    SafeReplace out;
    ASSERT_TRUE(out.Open(path));
    EXPECT_FALSE(out.Existed());
    EXPECT_EQ(out.Method(), ReplaceMethod::Rename);
    // The temporary says what it is and lives beside the target.
    const std::string temp = fs::path(out.Temporary()).filename().string();
    // A rename works only within one file system, which the same folder provides.
    EXPECT_EQ(fs::path(out.Temporary()).parent_path(), dir_);
    EXPECT_TRUE(temp.starts_with(".new.txt.dalmoe-")) << temp;
    EXPECT_EQ(temp.size(), std::string(".new.txt.dalmoe-").size() + 6);
    EXPECT_FALSE(fs::exists(path)); // nothing under the name before the commit
    ASSERT_TRUE(out.Write("abc", 3));
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(Read(path), "abc");
    EXPECT_EQ(Mode(path), 0644u);
    EXPECT_EQ(Names(), std::set<std::string>{"new.txt"});
}

TEST_F(SafeReplaceTest, TheTemporaryIsNeverWiderThanThePrivateOriginal) {
    const std::string path = Make("netrc", "secret", 0600);
    SafeReplace out;
    ASSERT_TRUE(out.Open(path));
    EXPECT_EQ(Mode(out.Temporary()), 0600u); // before any byte of the text
    ASSERT_TRUE(out.Write("new secret", 10));
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(Read(path), "new secret");
    EXPECT_EQ(Mode(path), 0600u);
}

TEST_F(SafeReplaceTest, ModeOfTheOriginalIsKeptAlsoWhenWider) {
    const std::string path = Make("shared.txt", "old", 0664);
    // 0664 is wider than the 0644 that the mask leaves to a new file, so the mode has to be set
    // explicitly.
    ASSERT_TRUE(Replace(path, "new"));
    EXPECT_EQ(Mode(path), 0664u);
}

// A failing step anywhere leaves the old text under its name and removes
// the temporary (and the backup's).
struct FailingStep {
    const char* name;
    FileOp op;
    // Which call of this kind fails, counted from zero; other kinds do not count.
    int n;
    // The step reported to the caller. It need not be named after the operation: a failing close
    // counts as Write, since the text may not have arrived.
    SaveStep step;
};

TEST_F(SafeReplaceTest, EveryFailingStepLeavesTheOldFileAndNoTemporary) {
    // With a backup there are two renames: number 0 puts the backup under its name and number 1
    // the new text, so the same operation is reported as Backup or as Rename.
    const FailingStep cases[] = {
        {"create", FileOp::Open, 0, SaveStep::Create},
        {"write", FileOp::Write, 0, SaveStep::Write},
        {"sync", FileOp::Sync, 0, SaveStep::Sync},
        {"close", FileOp::Close, 0, SaveStep::Write},
        {"backup rename", FileOp::Rename, 0, SaveStep::Backup},
        {"rename", FileOp::Rename, 1, SaveStep::Rename},
    };
    for (const FailingStep& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty folder, so that a temporary left by one case is not
        // blamed on the next.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const std::string path = Make("doc.txt", "old text", 0640);
        const std::string backup = Make("doc.BAK", "older text", 0640);
        SafeReplaceOptions options;
        options.backupPath = backup;
        // Needed for the backup case: a backup that is not required may fail and the save would go
        // on.
        options.backupRequired = true;
        {
            // Set after both files are made, so their own writes are not hit. It outlives the
            // SafeReplace below, whose cleanup therefore also runs with the hook in place.
            ScopedFileFault fault(c.op, c.n, ENOSPC);
            SafeReplace out;
            const bool done = out.Open(path, options) && out.Write("new text", 8) && out.Commit();
            EXPECT_FALSE(done);
            EXPECT_EQ(out.FailedStep(), c.step);
            EXPECT_EQ(out.Error(), ENOSPC);
            EXPECT_NE(out.Message().find(path), std::string::npos);
        }
        EXPECT_EQ(Read(path), "old text");
        EXPECT_EQ(Mode(path), 0640u);
        const std::set<std::string> expected{"doc.BAK", "doc.txt"};
        EXPECT_EQ(Names(), expected);
        // The backup was either left alone or refreshed with the same old text.
        const std::string kept = Read(backup);
        // In the last case the backup's rename has already happened when the second one fails, so
        // there the backup holds "old text".
        EXPECT_TRUE(kept == "older text" || kept == "old text") << kept;
    }
}

TEST_F(SafeReplaceTest, UnsyncedFolderIsReportedAfterTheRename) {
    const std::string path = Make("doc.txt", "old");
    ScopedFileFault fault(FileOp::Sync, 1, EIO); // 0: the file, 1: its folder
    SafeReplace out;
    ASSERT_TRUE(out.Open(path));
    ASSERT_TRUE(out.Write("new", 3));
    // False here does not mean that the old file is still in place: the rename is done and the new
    // text stays. Only FailedStep tells this case from the others.
    EXPECT_FALSE(out.Commit());
    EXPECT_EQ(out.FailedStep(), SaveStep::SyncFolder);
    EXPECT_EQ(Read(path), "new");
}

TEST_F(SafeReplaceTest, AbandonedOrDestroyedOutputLeavesNothing) {
    const std::string path = Make("doc.txt", "old");
    {
        SafeReplace out;
        ASSERT_TRUE(out.Open(path));
        // No commit follows, so the destructor at the end of the block has to remove the
        // temporary.
        ASSERT_TRUE(out.Write("half", 4));
    }
    SafeReplace out;
    ASSERT_TRUE(out.Open(path));
    ASSERT_TRUE(out.Write("half", 4));
    // Does the same without waiting for the destructor; the folder is checked while the object is
    // still alive.
    out.Abandon();
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(Names(), std::set<std::string>{"doc.txt"});
}

TEST_F(SafeReplaceTest, SignalCleanupRemovesOpenTemporaries) {
    const std::string path = Make("doc.txt", "old");
    SafeReplace out;
    ASSERT_TRUE(out.Open(path));
    const std::string temp = out.Temporary();
    ASSERT_TRUE(fs::exists(temp));
    // Called without an object, so it has to find the open temporaries through state that the
    // SafeReplace objects share. The object is still open here, and its destructor later meets a
    // temporary that is already gone.
    SafeReplace::RemoveTemporariesNow();
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(Read(path), "old");
}

TEST_F(SafeReplaceTest, BackupIsTheOldFileItselfAndReplacesAPlantedLink) {
    const std::string path = Make("doc.txt", "old", 0600);
    const std::string victim = Make("victim.txt", "victim");
    const std::string backup = Path("doc.BAK");
    // The backup's name leads to another file. Writing through the link would overwrite
    // victim.txt, so the link itself has to be replaced.
    fs::create_symlink(victim, backup);
    // Remembered to show that the backup is the old file under a new name: a copy would have
    // another inode.
    const ino_t oldInode = Stat(path).st_ino;
    SafeReplaceOptions options;
    options.backupPath = backup;
    SafeReplace out;
    ASSERT_TRUE(out.Open(path, options));
    ASSERT_TRUE(out.Write("new", 3));
    ASSERT_TRUE(out.Commit());
    EXPECT_TRUE(out.BackedUp());
    EXPECT_EQ(Read(path), "new");
    EXPECT_TRUE(S_ISREG(Stat(backup).st_mode));
    EXPECT_EQ(Read(backup), "old");
    EXPECT_EQ(Stat(backup).st_ino, oldInode);
    EXPECT_EQ(Mode(backup), 0600u);
    EXPECT_EQ(Read(victim), "victim");
    EXPECT_EQ(Names(), (std::set<std::string>{"doc.BAK", "doc.txt", "victim.txt"}));
}

TEST_F(SafeReplaceTest, ABackupNotRequiredMayFailAndTheSaveGoesOn) {
    const std::string path = Make("doc.txt", "old");
    // A file cannot be renamed over a folder, so this backup fails for root as well.
    fs::create_directories(dir_ / "doc.BAK" / "inside"); // a folder holds the name
    SafeReplaceOptions options;
    options.backupPath = Path("doc.BAK");
    SafeReplace out;
    ASSERT_TRUE(out.Open(path, options));
    ASSERT_TRUE(out.Write("new", 3));
    ASSERT_TRUE(out.Commit());
    // The commit succeeded, so only BackedUp tells that there is no backup.
    EXPECT_FALSE(out.BackedUp());
    EXPECT_EQ(Read(path), "new");
    EXPECT_TRUE(fs::is_directory(dir_ / "doc.BAK" / "inside"));
    EXPECT_EQ(Names(), (std::set<std::string>{"doc.BAK", "doc.txt"}));
}

TEST_F(SafeReplaceTest, BackupIsAVerifiedCopyWhereNoHardLinkCanBeMade) {
    const std::string path = Make("doc.txt", "old", 0640);
    const std::string backup = Path("doc.BAK");
    // EXDEV is the error of a link across file systems. All link calls fail until the teardown
    // clears them, which leaves copying as the way to make the backup.
    FailAllFileOps(FileOp::Link, EXDEV);
    SafeReplaceOptions options;
    options.backupPath = backup;
    ASSERT_TRUE(Replace(path, "new", options));
    EXPECT_EQ(Read(backup), "old");
    // A hard link would carry the mode along by itself; a copy has to be given it.
    EXPECT_EQ(Mode(backup), 0640u);
    EXPECT_NE(Stat(backup).st_ino, Stat(path).st_ino);
    EXPECT_EQ(Names(), (std::set<std::string>{"doc.BAK", "doc.txt"}));
}

TEST_F(SafeReplaceTest, AFollowedLinkStaysAndItsTargetIsSavedInItsOwnFolder) {
    fs::create_directories(dir_ / "dotfiles");
    const std::string target = Make("dotfiles/netrc", "old", 0600);
    const std::string link = Path(".netrc");
    // A relative link is resolved from the folder it stands in, not from the working directory of
    // the process.
    fs::create_symlink("dotfiles/netrc", link);
    SafeReplace out;
    ASSERT_TRUE(out.Open(link));
    // The rename goes over the target and not over the link, so the temporary has to be in the
    // target's folder.
    EXPECT_EQ(fs::path(out.Temporary()).parent_path(), dir_ / "dotfiles");
    ASSERT_TRUE(out.Write("new", 3));
    ASSERT_TRUE(out.Commit());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(target), "new");
    EXPECT_EQ(Mode(target), 0600u);
}

TEST_F(SafeReplaceTest, ALinkNotFollowedIsReplacedAndItsTargetNeverTouched) {
    const std::string victim = Make("victim.txt", "victim", 0600);
    const std::string own = Path("MHANFILE.DSK");
    fs::create_symlink("victim.txt", own);
    SafeReplaceOptions options;
    // The name itself is now what gets replaced: a regular file takes the place of the link, and
    // victim.txt is neither read for its mode nor written.
    options.followLink = false;
    ASSERT_TRUE(Replace(own, "desktop", options));
    EXPECT_FALSE(fs::is_symlink(own));
    EXPECT_EQ(Read(own), "desktop");
    EXPECT_EQ(Mode(own), 0644u); // a new file, not the link target's mode
    EXPECT_EQ(Read(victim), "victim");
}

TEST_F(SafeReplaceTest, HardLinkedFileIsWrittenInPlaceAfterACopy) {
    const std::string path = Make("doc.txt", "old text", 0640);
    const std::string other = Path("other-name.txt");
    // A second name for the same inode. A rename would give the new text to doc.txt alone and part
    // the two names, so the file has to be written where it stands.
    fs::create_hard_link(path, other);
    const ino_t inode = Stat(path).st_ino;
    const std::string backup = Path("doc.BAK");
    SafeReplaceOptions options;
    options.backupPath = backup;
    SafeReplace out;
    ASSERT_TRUE(out.Open(path, options));
    EXPECT_EQ(out.Method(), ReplaceMethod::InPlace);
    ASSERT_TRUE(out.Write("new", 3));
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(Stat(path).st_ino, inode);
    EXPECT_EQ(Read(other), "new"); // cut to the new length
    // Here the backup cannot be the old inode, because that one receives the new text; it has to
    // be a copy made before.
    EXPECT_EQ(Read(backup), "old text");
    EXPECT_EQ(Mode(backup), 0640u);
    EXPECT_EQ(Names(), (std::set<std::string>{"doc.BAK", "doc.txt", "other-name.txt"}));
}

TEST_F(SafeReplaceTest, FailedInPlaceWritePutsTheOldTextBackAtOnce) {
    const std::string path = Make("doc.txt", "old text that is longer", 0640);
    fs::create_hard_link(path, Path("other.txt"));
    // Both rounds use the same file, so the second also starts from what the first has put back.
    for (const FileOp op : {FileOp::Write, FileOp::Sync}) {
        SafeReplace out;
        ASSERT_TRUE(out.Open(path));
        // Had the fault been set before Open, index 0 could have hit the making of the copy
        // instead of the new text.
        ScopedFileFault fault(op, 0, ENOSPC); // after the copy was made
        const int fd = out.Descriptor();
        // The text arrives through the descriptor, as a stream writes it.
        ASSERT_EQ(::write(fd, "NEW", 3), 3);
        // A failed write puts the old text back at once, without a Commit; a failed sync comes to
        // light only in Commit.
        if (op == FileOp::Write) {
            EXPECT_FALSE(out.Write("more", 4));
        } else {
            EXPECT_FALSE(out.Commit());
        }
        // Put back before anyone is told.
        EXPECT_EQ(Read(path), "old text that is longer");
        EXPECT_TRUE(out.KeptCopy().empty());
        EXPECT_EQ(Names(), (std::set<std::string>{"doc.txt", "other.txt"}));
    }
}

TEST_F(SafeReplaceTest, WhenEvenThePutBackFailsTheCopyStaysAndIsNamed) {
    const std::string path = Make("doc.txt", "old text", 0600);
    fs::create_hard_link(path, Path("other.txt"));
    SafeReplace out;
    ASSERT_TRUE(out.Open(path));
    ASSERT_TRUE(out.Write("NEW", 3));
    // The file already holds new text. From here on every write fails, so the old text cannot be
    // put back either.
    FailAllFileOps(FileOp::Write, EIO);
    EXPECT_FALSE(out.Commit());
    // The copy is now the only place that holds the old text, so it must stay on disk and its name
    // must be available to the caller.
    ASSERT_FALSE(out.KeptCopy().empty());
    EXPECT_EQ(Read(out.KeptCopy()), "old text");
    EXPECT_EQ(Mode(out.KeptCopy()), 0600u);
    EXPECT_NE(out.KeptCopy().find(".doc.txt.dalmoe-"), std::string::npos);
}

TEST_F(SafeReplaceTest, ReadOnlyFileIsRefusedUnlessAllowed) {
    const std::string path = Make("ro.txt", "old", 0444);
    SafeReplace out;
    // Root could write this file in spite of its mode. The test is not skipped for root, so the
    // refusal has to rest on the mode bits and not on a trial open.
    EXPECT_FALSE(out.Open(path));
    EXPECT_EQ(out.FailedStep(), SaveStep::ReadOnly);
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(Names(), std::set<std::string>{"ro.txt"});
    SafeReplaceOptions force;
    force.replaceReadOnly = true;
    ASSERT_TRUE(Replace(path, "new", force));
    EXPECT_EQ(Read(path), "new");
    // The permission is overridden for this one save; the file is read-only again afterwards.
    EXPECT_EQ(Mode(path), 0444u);
}

TEST_F(SafeReplaceTest, NoRegularFileIsNamedAndRefusedOrWrittenDirectlyWhenAllowed) {
    const std::string fifo = Path("pipe");
    // Opening a FIFO for writing waits for a reader, and there is none here. The type must be
    // found out before such an open, or the test would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    SafeReplace out;
    EXPECT_FALSE(out.Open(fifo));
    EXPECT_EQ(out.FailedStep(), SaveStep::NotRegular);
    EXPECT_NE(out.Message().find("a FIFO"), std::string::npos) << out.Message();
    // The same object takes another Open after a refused one, and its message then describes the
    // new path.
    EXPECT_FALSE(out.Open(dir_.string()));
    EXPECT_NE(out.Message().find("a folder"), std::string::npos) << out.Message();
    SafeReplaceOptions special;
    special.writeSpecial = true;
    SafeReplace device;
    // A rename would put a regular file in the place of the device, so the text goes straight into
    // it.
    ASSERT_TRUE(device.Open("/dev/null", special));
    EXPECT_EQ(device.Method(), ReplaceMethod::Direct);
    EXPECT_TRUE(device.Write("x", 1));
    EXPECT_TRUE(device.Commit());
}

TEST_F(SafeReplaceTest, OwnerAndGroupOfAnotherUsersFileAreKeptWhereAllowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a file to another user";
    }
    const std::string path = Make("theirs.txt", "old", 0664);
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    // The save is made by root, so a file put in place of the old one would be root's unless owner
    // and group are set on it.
    ASSERT_TRUE(Replace(path, "new"));
    EXPECT_EQ(Stat(path).st_uid, 65534u);
    EXPECT_EQ(Stat(path).st_gid, 65534u);
    EXPECT_EQ(Mode(path), 0664u);
}

// Runs body as the user nobody in a child process; its exit code (0 = all
// went as expected).
int AsNobody(const std::function<int()>& body) {
    const pid_t child = ::fork();
    // Only the child gives up its rights; the test process stays root for the checks and the
    // cleaning up. The child leaves through _exit, so it neither runs the teardown nor goes on
    // with other tests. Its failed expectations would not be seen by the parent, so the bodies
    // report by exit code.
    if (child == 0) {
        // The group has to change first: once the user is changed, the process may no longer
        // change its group. Code 10 means that the rights could not be dropped.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(10);
        }
        ::_exit(body());
    }
    int status = 0;
    // -1 stands for a failed fork or wait or a child ended by a signal. WEXITSTATUS gives 0 to
    // 255, so the two cannot be confused.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// A file of another user that this one may write (0666): a new file could
// not be given its owner, so it is written in place and stays theirs.
TEST_F(SafeReplaceTest, AFileWhoseOwnerANewFileCannotGetIsWrittenInPlace) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to become another user";
    }
    // The other user may create files here, so the owner is the only reason left to write in
    // place.
    fs::permissions(dir_, fs::perms::all);
    const std::string path = Make("shared.txt", "old text", 0666);
    ::chmod(path.c_str(), 0666);
    // The exit code names the step: 11 for the open, 12 for the wrong method, 13 for the write or
    // the commit.
    const int code = AsNobody([&] {
        SafeReplace out;
        if (!out.Open(path)) {
            return 11;
        }
        if (out.Method() != ReplaceMethod::InPlace) {
            return 12;
        }
        return out.Write("new", 3) && out.Commit() ? 0 : 13;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(Stat(path).st_uid, 0u);
    EXPECT_EQ(Mode(path), 0666u);
    EXPECT_EQ(Names(), std::set<std::string>{"shared.txt"});
}

// A read-only file with a second name, which its owner agreed to replace:
// it cannot be written where it stands, so it is replaced by a new file.
TEST_F(SafeReplaceTest, AReadOnlyLinkedFileTheUserAgreedToReplaceIsReplaced) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to become another user";
    }
    fs::permissions(dir_, fs::perms::all);
    const std::string path = Make("ro.txt", "old", 0444);
    // The child owns this file, yet mode 0444 denies writing to the owner too.
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    fs::create_hard_link(path, Path("other.txt"));
    const int code = AsNobody([&] {
        SafeReplace refused;
        // The first attempt is made without permission to replace, and must be refused for exactly
        // this reason.
        if (refused.Open(path) || refused.FailedStep() != SaveStep::ReadOnly) {
            return 11;
        }
        SafeReplaceOptions force;
        force.replaceReadOnly = true;
        SafeReplace out;
        if (!out.Open(path, force) || out.Method() != ReplaceMethod::Rename) {
            return 12;
        }
        return out.Write("new", 3) && out.Commit() ? 0 : 13;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(Mode(path), 0444u);
    // The price of the rename: the second name keeps the old inode with the old text, and the two
    // names are no longer linked.
    EXPECT_EQ(Read(Path("other.txt")), "old");
}

// As another user, in a child process: the file may be written, its folder
// may not. The file is written in place after a copy in the temporary
// folder, and a failing write puts the old text back.
TEST_F(SafeReplaceTest, AFileInAFolderThatCannotBeWrittenIsWrittenInPlace) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to become another user";
    }
    // Root owns the folder, and others may only list and enter it. The child can therefore create
    // no temporary beside the file.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    const std::string path = Make("closed.txt", "old text", 0644);
    // The child becomes the owner of the file, so it may write the text although it may not write
    // in the folder.
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    const int code = AsNobody([&] {
        {
            SafeReplace out;
            if (!out.Open(path) || out.Method() != ReplaceMethod::InPlace) {
                return 11;
            }
            if (!out.Write("new", 3) || !out.Commit()) {
                return 12;
            }
        }
        if (Read(path) != "new") {
            return 13;
        }
        SafeReplace failing;
        if (!failing.Open(path)) {
            return 15;
        }
        // Set after Open, so that no sync made while opening can use up the count. Only one sync
        // fails, which lets the put-back succeed.
        FailNthFileOp(FileOp::Sync, 0, EIO); // the new text's sync, not the put-back's
        const bool committed = failing.Write("newer", 5) && failing.Commit();
        ClearFileFaults();
        // The old text is "new" here, from the first save. 14 means that the commit went through,
        // that this text is not back, or that a copy was kept although the put-back worked.
        return committed || Read(path) != "new" || !failing.KeptCopy().empty() ? 14 : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(Stat(path).st_uid, 65534u);
    EXPECT_EQ(Names(), std::set<std::string>{"closed.txt"});
}

TEST_F(SafeReplaceTest, TooLongANameIsShortenedInTheTemporary) {
    // 250 characters are allowed in a name, but the dot, the ".dalmoe-" and the six characters
    // after it would make 265, over the usual limit of 255.
    const std::string name = std::string(250, 'a');
    SafeReplace out;
    ASSERT_TRUE(out.Open(Path(name)));
    EXPECT_LE(fs::path(out.Temporary()).filename().string().size(), 255u);
    ASSERT_TRUE(out.Write("x", 1));
    ASSERT_TRUE(out.Commit());
    // Only the temporary's name is cut; the file itself gets its full name.
    EXPECT_EQ(Read(Path(name)), "x");
}

} // namespace
