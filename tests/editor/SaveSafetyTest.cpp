// What a save must never do to the user's file, each case as a user reaches
// it (F4 on a loaded document): lose the only whole copy, write a shortened
// load over the original unasked, leak a private file, change its owner or
// break its links, report a save that is not on the disk, overwrite another
// program's changes or a read-only file without a word.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "editor/EditorCommands.h"
#include "platform/FileFaults.h"

namespace {

namespace fs = std::filesystem;

// A modal service that runs a check at every message box, while it waits
// for the user.
class WatchingModal : public ScriptedModalService {
public:
    int MessageBox(HWND owner, const char* text, const char* caption, UINT style) override {
        if (watch) {
            watch();
        }
        return ScriptedModalService::MessageBox(owner, text, caption, style);
    }
    std::function<void()> watch;
};

class SaveSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldMask_ = ::umask(022);
        ASSERT_TRUE(frame.Create());
    }
    void TearDown() override {
        ClearFileFaults();
        SetFocus(0);
        ::umask(oldMask_);
    }
    static void Type(THangulEditor& e, std::string_view text) {
        e.buffer->hangulMode = 0;
        for (const char c : text) {
            DeliverChar(e.HWindow, static_cast<unsigned char>(c), 0, 1);
        }
    }
    static void F4(THangulEditor& e) { SendMessage(e.HWindow, WM_COMMAND, CM_SAVEFILE, 0); }
    static std::string DosLines(int count, int width) {
        std::string text;
        for (int n = 0; n < count; ++n) {
            std::string line = std::to_string(n);
            line.resize(static_cast<std::size_t>(width), 'x');
            text += line + "\r\n";
        }
        return text + "\x1A";
    }
    static mode_t Mode(const std::string& path) {
        struct stat st {};
        ::lstat(path.c_str(), &st);
        return st.st_mode & 07777;
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (const MessageBoxCall& call : modal.messageBoxes) {
            captions.push_back(call.caption);
        }
        return captions;
    }

    WatchingModal modal;
    ScopedModalService scope{modal};
    TempFolder folder;
    TestFrame frame;
    mode_t oldMask_ = 0;
};

// A save onto a full disk once cut the file and left the old text only in
// the backup, which the next visit's save then deleted.
TEST_F(SaveSafetyTest, AFullDiskNeverCutsTheFileAndTheNextVisitKeepsTheOriginal) {
    const std::string path = folder.Path("long.txt");
    const std::string original = DosLines(1850, 128); // about 242 000 bytes
    WriteBytes(path, original);
    THangulEditor* e = frame.Open(path.c_str());
    Type(*e, "new ");
    std::vector<std::string> seen;
    modal.watch = [&] { seen.push_back(ReadBytes(path)); };
    {
        ScopedFileFault full(FileOp::Write, 20, ENOSPC); // about 86 000 bytes in
        F4(*e);
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0] == original) << "whole while the first message waits";
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_FALSE(fs::exists(folder.Path("long.BAK")));
    // Close with No, open the file again, F4: the original becomes the backup.
    modal.watch = nullptr;
    modal.QueueMessageBoxAnswer(IDNO);
    e->CloseWindow();
    e = frame.Open(path.c_str());
    Type(*e, "again ");
    F4(*e);
    EXPECT_EQ(e->buffer->modified, 0);
    EXPECT_EQ(ReadBytes(folder.Path("long.BAK")), original);
    EXPECT_EQ(ReadBytes(path).substr(0, 12), "again 0xxxxx") << "the failed save wrote nothing";
}

// The same for a file written in place (it has another hard link), of a
// size no memory copy was kept for: the old text is back at once.
TEST_F(SaveSafetyTest, AFailedWriteInPlacePutsABigFileBackBeforeAnyMessage) {
    const std::string path = folder.Path("big.txt");
    const std::string original = DosLines(5000, 3400); // 17 MB, over 4998 lines
    WriteBytes(path, original);
    fs::create_hard_link(path, folder.Path("other-name.txt"));
    THangulEditor* e = frame.Open(path.c_str());
    modal.Clear(); // the load's warning
    Type(*e, "new ");
    std::vector<bool> whole;
    modal.watch = [&] { whole.push_back(ReadBytes(path) == original); };
    bool copied = false;
    bool failed = false;
    {
        // The first write after the copy of the old text was synced fails.
        ScopedFileFault full([&](FileOp op, int) {
            if (op == FileOp::Sync) {
                copied = true;
            } else if (op == FileOp::Write && copied && !failed) {
                failed = true;
                return ENOSPC;
            }
            return 0;
        });
        F4(*e);
    }
    ASSERT_TRUE(failed);
    // The question about the shortened load, then the two failure messages.
    ASSERT_EQ(Captions(),
              (std::vector<std::string>{"Save Over Original", "Error", "File Not Saved"}));
    EXPECT_TRUE(whole[1]) << "put back before the failure is shown";
    EXPECT_NE(modal.messageBoxes[2].text.find("put back"), std::string::npos)
        << modal.messageBoxes[2].text;
    EXPECT_TRUE(ReadBytes(folder.Path("other-name.txt")) == original);
    // The verified copy became the backup before the file was touched.
    EXPECT_TRUE(ReadBytes(folder.Path("big.BAK")) == original);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Root()), fs::directory_iterator()), 3)
        << "no temporary file is left behind";
    e->buffer->modified = 0;
}

// A file cut on loading was once cut for good after two saves.
TEST_F(SaveSafetyTest, ALoadThatLostTextAsksFirstAndItsFirstBackupIsKept) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* said; // what the question names
    };
    const Case cases[] = {
        {"6000 lines", DosLines(6000, 10), "more than 4998 lines"},
        {"a long line", std::string(200, 'l') + "\r\n\x1A", "split into several lines"},
        {"text after Ctrl-Z",
         "text\r\n\x1A"
         "after the mark",
         "after its end-of-text mark"},
        // Once read as the end of the chunk, and gone without a word.
        {"zero bytes ending the last line", std::string("first\r\nlast\0\0", 13),
         "holding a zero byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path("lossy.txt");
        const std::string backup = folder.Path("lossy.BAK");
        fs::remove(backup);
        WriteBytes(path, c.bytes);
        modal.Clear();
        THangulEditor* e = frame.Open(path.c_str());
        ASSERT_EQ(Captions(), std::vector<std::string>{"Warning!"});
        Type(*e, "+");
        modal.Clear();
        modal.QueueMessageBoxAnswer(IDNO);
        F4(*e);
        ASSERT_EQ(modal.messageBoxes.size(), 1u);
        EXPECT_EQ(modal.messageBoxes[0].caption, "Save Over Original");
        const std::string& question = modal.messageBoxes[0].text;
        EXPECT_NE(question.find(c.said), std::string::npos) << question;
        EXPECT_NE(question.find(std::to_string(c.bytes.size()) + " bytes"), std::string::npos)
            << question;
        EXPECT_EQ(ReadBytes(path), c.bytes) << "No writes nothing";
        EXPECT_EQ(e->buffer->modified, 1);
        modal.Clear();
        modal.QueueMessageBoxAnswer(IDYES);
        F4(*e);
        EXPECT_EQ(e->buffer->modified, 0);
        EXPECT_EQ(ReadBytes(backup), c.bytes);
        // The second save may not replace that backup with the shortened text.
        Type(*e, "+");
        modal.Clear();
        F4(*e);
        EXPECT_TRUE(modal.messageBoxes.empty()) << "asked once: the file holds the document now";
        EXPECT_EQ(e->buffer->modified, 0);
        EXPECT_TRUE(ReadBytes(path).starts_with("++"));
        EXPECT_EQ(ReadBytes(backup), c.bytes);
        e->CloseWindow();
    }
}

// The backup that holds the whole of a file that lost text on loading is
// the only whole copy. Another window on the same file, or on a file of the
// same backup name, once replaced it with its own save.
TEST_F(SaveSafetyTest, AKeptBackupIsReplacedByNoOtherWindow) {
    const std::string whole = DosLines(6000, 10);
    for (const char* other : {"lossy.txt", "lossy.doc"}) {
        SCOPED_TRACE(other);
        const std::string path = folder.Path("lossy.txt");
        const std::string otherPath = folder.Path(other);
        const std::string backup = folder.Path("lossy.BAK");
        fs::remove(backup);
        WriteBytes(path, whole);
        if (otherPath != path) {
            WriteBytes(otherPath, "another\r\n\x1A");
        }
        THangulEditor* first = frame.Open(path.c_str());
        THangulEditor* second = frame.Open(otherPath.c_str(), "#2");
        Type(*first, "1");
        Type(*second, "2");
        modal.Clear();
        F4(*first); // the load lost text: Yes to the question
        ASSERT_EQ(first->buffer->modified, 0);
        ASSERT_TRUE(ReadBytes(backup) == whole);
        F4(*second); // every question answered Yes
        EXPECT_EQ(second->buffer->modified, 0);
        EXPECT_TRUE(ReadBytes(otherPath).starts_with("2"));
        EXPECT_TRUE(ReadBytes(backup) == whole) << "the only whole copy";
        // Once the window that keeps it is closed, backups are made again.
        first->CloseWindow();
        Type(*second, "2");
        F4(*second);
        EXPECT_FALSE(ReadBytes(backup) == whole);
        second->CloseWindow();
    }
}

// Every regular file in the folders, at every file operation of a save, is
// no more open than mode allows.
void ExpectNeverWiderThan(const std::vector<fs::path>& folders, mode_t mode,
                          std::vector<std::string>& wide) {
    for (const fs::path& dir : folders) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            struct stat st {};
            if (::lstat(entry.path().c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                (st.st_mode & 0777 & ~mode) != 0) {
                wide.push_back(entry.path().filename().string());
            }
        }
    }
}

// Editing a link to a private file once left a world-readable backup, and
// every save made the new file 0644 before narrowing it.
TEST_F(SaveSafetyTest, BackupsAndNewFilesAreNeverWiderThanThePrivateOriginal) {
    const fs::path dotfiles = folder.Root() / "dotfiles";
    fs::create_directories(dotfiles);
    const std::string target = (dotfiles / "netrc").string();
    WriteBytes(target, "machine example login me password secret\r\n\x1A");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    const std::string link = folder.Path(".netrc");
    fs::create_symlink("dotfiles/netrc", link);
    const std::string plain = folder.Path("private.txt");
    WriteBytes(plain, "secret\r\n\x1A");
    fs::permissions(plain, fs::perms::owner_read | fs::perms::owner_write);
    for (const std::string& path : {link, plain}) {
        SCOPED_TRACE(path);
        THangulEditor* e = frame.Open(path.c_str());
        Type(*e, "+");
        std::vector<std::string> wide;
        {
            ScopedFileFault watching([&](FileOp, int) {
                ExpectNeverWiderThan({folder.Root(), dotfiles}, 0600, wide);
                return 0;
            });
            F4(*e);
        }
        EXPECT_EQ(e->buffer->modified, 0);
        EXPECT_TRUE(wide.empty()) << wide.front();
        wide.clear();
        ExpectNeverWiderThan({folder.Root(), dotfiles}, 0600, wide);
        EXPECT_TRUE(wide.empty()) << wide.front();
        e->CloseWindow();
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Mode(folder.Path(".netrc.BAK")), 0600u);
    EXPECT_EQ(Mode(target), 0600u);
    EXPECT_EQ(Mode(folder.Path("private.BAK")), 0600u);
}

// Owner, group and hard links stay.
TEST_F(SaveSafetyTest, HardLinksStayOneFileAndTheBackupIsACopy) {
    const std::string path = folder.Path("linked.txt");
    const std::string other = folder.Path("other-name.txt");
    WriteBytes(path, "old\r\n\x1A");
    fs::create_hard_link(path, other);
    struct stat before {};
    ::stat(path.c_str(), &before);
    THangulEditor* e = frame.Open(path.c_str());
    Type(*e, "+");
    F4(*e);
    EXPECT_EQ(e->buffer->modified, 0);
    struct stat after {};
    ::stat(path.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(ReadBytes(other), "+old\r\n\x1A");
    EXPECT_EQ(ReadBytes(folder.Path("linked.BAK")), "old\r\n\x1A");
}

TEST_F(SaveSafetyTest, AnotherUsersFileKeepsItsOwnerGroupAndMode) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to save another user's file";
    }
    const std::string path = folder.Path("theirs.txt");
    WriteBytes(path, "old\r\n\x1A");
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ::chmod(path.c_str(), 0664);
    THangulEditor* e = frame.Open(path.c_str());
    Type(*e, "+");
    F4(*e);
    EXPECT_EQ(e->buffer->modified, 0);
    for (const std::string& name : {path, folder.Path("theirs.BAK")}) {
        struct stat st {};
        ASSERT_EQ(::stat(name.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u) << name;
        EXPECT_EQ(st.st_gid, 65534u) << name;
        EXPECT_EQ(st.st_mode & 07777, 0664u) << name;
    }
}

// A save is not done before it is on the disk: a power cut after it must
// not bring the old file back.
TEST_F(SaveSafetyTest, ASaveIsDoneOnlyWhenFileAndFolderAreSynced) {
    const std::string path = folder.Path("durable.txt");
    WriteBytes(path, "old\r\n\x1A");
    THangulEditor* e = frame.Open(path.c_str());
    Type(*e, "+");
    {
        ScopedFileFault counting([](FileOp, int) { return 0; });
        F4(*e);
        EXPECT_GE(FileOpCalls(FileOp::Sync), 2) << "the file, then its folder";
    }
    EXPECT_EQ(e->buffer->modified, 0);
    Type(*e, "+");
    {
        ScopedFileFault failing(FileOp::Sync, 0, EIO);
        F4(*e);
    }
    EXPECT_EQ(e->buffer->modified, 1) << "a file not on the disk is not saved";
    EXPECT_EQ(ReadBytes(path), "+old\r\n\x1A");
    ASSERT_EQ(modal.messageBoxes.size(), 2u);
    EXPECT_NE(modal.messageBoxes[1].text.find("left as it was"), std::string::npos);
    e->buffer->modified = 0;
}

// A file another program changed is not overwritten without a question.
TEST_F(SaveSafetyTest, AFileChangedOnTheDiskIsNotOverwrittenUnasked) {
    const std::string path = folder.Path("shared.txt");
    WriteBytes(path, "mine\r\n\x1A");
    THangulEditor* e = frame.Open(path.c_str());
    WriteBytes(path, "theirs, longer\r\n\x1A");
    Type(*e, "+");
    modal.QueueMessageBoxAnswer(IDNO);
    F4(*e);
    ASSERT_EQ(Captions(), std::vector<std::string>{"File Changed on Disk"});
    EXPECT_EQ(ReadBytes(path), "theirs, longer\r\n\x1A");
    EXPECT_EQ(e->buffer->modified, 1);
    modal.Clear();
    modal.QueueMessageBoxAnswer(IDYES);
    F4(*e);
    EXPECT_EQ(ReadBytes(path), "+mine\r\n\x1A");
    EXPECT_EQ(ReadBytes(folder.Path("shared.BAK")), "theirs, longer\r\n\x1A");
    // After its own save the file is the editor's again: no question.
    Type(*e, "+");
    modal.Clear();
    F4(*e);
    EXPECT_TRUE(modal.messageBoxes.empty());
    // A file deleted since is simply written again.
    fs::remove(path);
    Type(*e, "+");
    F4(*e);
    EXPECT_TRUE(modal.messageBoxes.empty());
    EXPECT_EQ(ReadBytes(path), "+++mine\r\n\x1A");
}

// A read-only file is not replaced without a question.
TEST_F(SaveSafetyTest, AReadOnlyFileIsReplacedOnlyWhenTheUserSaysSo) {
    const std::string path = folder.Path("ro.txt");
    WriteBytes(path, "old\r\n\x1A");
    ::chmod(path.c_str(), 0444);
    THangulEditor* e = frame.Open(path.c_str());
    Type(*e, "+");
    modal.QueueMessageBoxAnswer(IDNO);
    F4(*e);
    ASSERT_EQ(Captions(), std::vector<std::string>{"Read-Only File"});
    EXPECT_EQ(modal.messageBoxes[0].text, "\"" + path + "\" is read-only.\nSave over it anyway?");
    EXPECT_EQ(ReadBytes(path), "old\r\n\x1A");
    EXPECT_EQ(e->buffer->modified, 1);
    modal.Clear();
    modal.QueueMessageBoxAnswer(IDYES);
    F4(*e);
    EXPECT_EQ(e->buffer->modified, 0);
    EXPECT_EQ(ReadBytes(path), "+old\r\n\x1A");
    EXPECT_EQ(Mode(path), 0444u);
}

} // namespace
