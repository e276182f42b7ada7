// The backup moves only a regular file aside, and only the file the name
// stands for: a link keeps its target, a device stays where it is, and a
// bare name is never looked up in the program's data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "EditorTestSupport.h"
#include "platform/Files.h"

namespace {

namespace fs = std::filesystem;
using BackupSafetyTest = EditorTest;

void Modify(THangulEditor& e) {
    e.buffer->hangulMode = 0;
    DeliverChar(e.HWindow, '+', 0, 1);
}

TEST_F(BackupSafetyTest, ALinkIsWrittenThroughAndItsTargetKept) {
    const std::string target = folder.Path("target.txt");
    const std::string link = folder.Path("link.txt");
    WriteBytes(target, "before\r\n\x1A");
    fs::create_symlink(target, link);
    THangulEditor* e = frame.Open(link.c_str());
    Modify(*e);
    ASSERT_TRUE(e->Save());
    EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
    EXPECT_EQ(fs::read_symlink(link), target);
    EXPECT_EQ(ReadBytes(target), "+before\r\n\x1A") << "the save reaches the target";
    const fs::path backup = folder.Root() / "link.BAK";
    ASSERT_TRUE(fs::exists(fs::symlink_status(backup)));
    EXPECT_FALSE(fs::is_symlink(backup)) << "the backup is a copy of the old text";
    EXPECT_EQ(ReadBytes(backup.string()), "before\r\n\x1A");
    EXPECT_FALSE(fs::exists(folder.Root() / "target.BAK"));
}

TEST_F(BackupSafetyTest, TheNewFileKeepsTheOldFilesPermissions) {
    // A private file stays private: the file written after the old one
    // became the backup is no more open than the old one was.
    for (const fs::perms mode :
         {fs::perms::owner_read | fs::perms::owner_write,
          fs::perms::owner_all | fs::perms::group_read,
          fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
              fs::perms::group_write | fs::perms::others_read | fs::perms::others_write,
          // read-only: saved as before, and read-only again
          fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const std::string path = folder.Path("private.txt");
        WriteBytes(path, "secret\r\n\x1A");
        fs::permissions(path, mode);
        THangulEditor* e = frame.Open(path.c_str());
        Modify(*e);
        modal.Clear();
        ASSERT_TRUE(e->Save());
        // A read-only file is replaced only after a question (answered Yes).
        const bool readOnly = (mode & fs::perms::owner_write) == fs::perms::none;
        ASSERT_EQ(modal.messageBoxes.size(), readOnly ? 1u : 0u);
        if (readOnly) {
            EXPECT_EQ(modal.messageBoxes[0].caption, "Read-Only File");
        }
        EXPECT_EQ(ReadBytes(path), "+secret\r\n\x1A");
        EXPECT_EQ(fs::status(path).permissions(), mode);
        EXPECT_EQ(fs::status(folder.Path("private.BAK")).permissions(), mode);
        e->CloseWindow();
    }
}

TEST_F(BackupSafetyTest, ADeviceIsNoDocumentToSaveInto) {
    THangulEditor* e = frame.Open();
    e->SetFileName("/dev/null");
    e->untitled = 0;
    Modify(*e);
    EXPECT_EQ(e->MakeBackup(), "");
    EXPECT_FALSE(e->Save());
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_EQ(modal.messageBoxes[0].text,
              "\"/dev/null\" is a character device, not a regular file: the document cannot be "
              "saved there.");
    EXPECT_EQ(e->buffer->modified, 1);
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    e->buffer->modified = 0;
}

// The current directory for the length of a test.
class InFolder {
public:
    explicit InFolder(const fs::path& dir) : previous_(fs::current_path()) {
        fs::current_path(dir);
    }
    ~InFolder() { fs::current_path(previous_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    fs::path previous_;
};

TEST_F(BackupSafetyTest, ABareNameIsTheFileInTheCurrentFolderOnly) {
    const fs::path data = folder.Root() / "data";
    const fs::path work = folder.Root() / "work";
    fs::create_directories(data);
    fs::create_directories(work);
    WriteBytes((data / "notes.txt").string(), "installed\r\n\x1A");
    WriteBytes((work / "notes.BAK").string(), "older backup\r\n\x1A");
    const std::string previousData = GetDataDirectory();
    SetDataDirectory(data.string());
    {
        InFolder inWork(work);
        THangulEditor* e = frame.Open();
        e->SetFileName("notes.txt");
        e->untitled = 0;
        Modify(*e);
        EXPECT_EQ(e->MakeBackup(), "") << "no notes.txt here: nothing to move aside";
        EXPECT_TRUE(e->Save());
        // Save As of that name asks nothing: no file of that name is here.
        Modify(*e);
        modal.QueueFileDialogAnswer(IDOK, "other.txt");
        EXPECT_TRUE(e->SaveAs());
        EXPECT_TRUE(modal.messageBoxes.empty());
        e->buffer->modified = 0;
        e->CloseWindow();
    }
    SetDataDirectory(previousData);
    EXPECT_EQ(ReadBytes((work / "notes.BAK").string()), "older backup\r\n\x1A");
    EXPECT_EQ(ReadBytes((work / "notes.txt").string()), "+\r\n\x1A");
    EXPECT_EQ(ReadBytes((data / "notes.txt").string()), "installed\r\n\x1A");
}

} // namespace
