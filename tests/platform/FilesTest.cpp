// Raw files, existence, deletion, rename and bare-name lookup.
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs the raw, text and binary file calls on real files in a scratch tree with two directories,
// cwd and data. SetUp makes one the current directory of the process and the other the data
// directory, and keeps the old settings; TearDown restores them before it deletes the tree. The
// tests place files with Write and then check which directory a bare name reached. Both settings
// are global, so tests in one process cannot overlap.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::path(::testing::TempDir()) / ("dalmoe_files_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "cwd");
        fs::create_directories(root_ / "data");
        oldCwd_ = fs::current_path();
        fs::current_path(root_ / "cwd");
        oldData_ = GetDataDirectory();
        SetDataDirectory((root_ / "data").string());
    }
    void TearDown() override {
        fs::current_path(oldCwd_);
        SetDataDirectory(oldData_);
        fs::remove_all(root_);
    }
    static void Write(const fs::path& p, const std::string& s) { std::ofstream(p) << s; }
    static std::string ReadAll(const char* name) {
        const HFILE f = _lopen(name, READ);
        if (f == HFILE_ERROR) {
            return "<none>";
        }
        char buf[64] = {};
        // The string is built from the count n, so bytes after a short read are left out. At most
        // 63 bytes come back, enough for the short texts used here.
        const UINT n = _lread(f, buf, sizeof buf - 1);
        _lclose(f);
        return std::string(buf, n);
    }
    fs::path root_;
    fs::path oldCwd_;
    std::string oldData_;
};

TEST_F(FilesTest, BareNamesLookInTheCurrentDirectoryThenTheDataDirectory) {
    Write(root_ / "data" / "FONT.FNT", "installed");
    EXPECT_EQ(ReadAll("FONT.FNT"), "installed");
    Write(root_ / "cwd" / "FONT.FNT", "local");
    // Both directories now hold the name, and the current one wins.
    EXPECT_EQ(ReadAll("FONT.FNT"), "local");
    EXPECT_EQ(ReadAll("MISSING.FNT"), "<none>");
    // A name with a directory part is taken as it stands.
    Write(root_ / "data" / "ONLY.TXT", "x");
    EXPECT_EQ(ReadAll("./ONLY.TXT"), "<none>");
    // The bare name finds the copy in the data directory that the same name with ./ did not.
    EXPECT_TRUE(FileExists("ONLY.TXT"));
    TextStreamPtr s = DosOpenScoped("ONLY.TXT", "rt");
    EXPECT_TRUE(s);
}

TEST_F(FilesTest, WritingABareNameStaysInTheCurrentDirectory) {
    Write(root_ / "data" / "OUT.TXT", "installed");
    // Opening for writing skips the data directory, so a new file is made in cwd although an
    // installed copy of that name exists.
    TextStream* s = DosOpen("OUT.TXT", "wt");
    ASSERT_NE(s, nullptr);
    DosPuts("new\n", s);
    DosClose(s);
    EXPECT_TRUE(fs::exists(root_ / "cwd" / "OUT.TXT"));
    std::ifstream in(root_ / "data" / "OUT.TXT");
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "installed");
}

TEST_F(FilesTest, OpenFileTestsExistenceAndDeletes) {
    OFSTRUCT ofs;
    EXPECT_EQ(OpenFile("A.TXT", &ofs, OF_EXIST), HFILE_ERROR);
    Write(root_ / "cwd" / "A.TXT", "a");
    EXPECT_GE(OpenFile("A.TXT", &ofs, OF_EXIST), 0);
    // The name passed in was bare; szPathName gives back the full path of the file that was found.
    EXPECT_EQ(std::string(ofs.szPathName), (root_ / "cwd" / "A.TXT").string());
    // A data-directory file is never deleted through a bare name.
    Write(root_ / "data" / "B.TXT", "b");
    EXPECT_EQ(OpenFile("B.TXT", &ofs, OF_DELETE), HFILE_ERROR);
    EXPECT_TRUE(fs::exists(root_ / "data" / "B.TXT"));
    EXPECT_GE(OpenFile("A.TXT", &ofs, OF_DELETE), 0);
    EXPECT_FALSE(fs::exists(root_ / "cwd" / "A.TXT"));
    // The file has just been deleted, and deleting a missing one is an error.
    EXPECT_EQ(OpenFile("A.TXT", &ofs, OF_DELETE), HFILE_ERROR);
}

TEST_F(FilesTest, RenameAndRemove) {
    Write(root_ / "cwd" / "F.TXT", "f");
    EXPECT_EQ(DosRename("F.TXT", "F.BAK"), 0);
    EXPECT_TRUE(fs::exists(root_ / "cwd" / "F.BAK"));
    // F.TXT has already moved away, and a missing source gives -1.
    EXPECT_EQ(DosRename("F.TXT", "G.BAK"), -1);
    EXPECT_EQ(DosRemove("F.BAK"), 0);
    EXPECT_EQ(DosRemove("F.BAK"), -1);
}

TEST_F(FilesTest, RawReadsInPieces) {
    Write(root_ / "cwd" / "R.BIN", "0123456789");
    const HFILE f = _lopen("R.BIN", READ);
    ASSERT_NE(f, HFILE_ERROR);
    char buf[4];
    EXPECT_EQ(_lread(f, buf, 4), 4u);
    EXPECT_EQ(std::string(buf, 4), "0123");
    EXPECT_EQ(_lread(f, buf, 4), 4u);
    // Ten bytes read in fours come as 4, 4 and 2. A short count is no error, and the next read
    // gives 0 for the end of the file.
    EXPECT_EQ(_lread(f, buf, 4), 2u);
    EXPECT_EQ(_lread(f, buf, 4), 0u);
    EXPECT_EQ(_lclose(f), 0);
    // A bad handle gives -1 cast to UINT, which keeps it apart from the 0 at the end of a file.
    EXPECT_EQ(_lread(HFILE_ERROR, buf, 4), static_cast<UINT>(-1));
}

TEST_F(FilesTest, CurrentDirectoryOnlyWhenItFits) {
    const std::string cwd = fs::current_path().string();
    char small[8] = "keep";
    // Eight bytes cannot hold the path and its zero, so the call returns null and leaves the
    // buffer as it was.
    EXPECT_EQ(DosGetCwd(small, sizeof small), nullptr);
    EXPECT_STREQ(small, "keep");
    // One byte more than the path, for the terminating zero, is the smallest size that must work.
    std::string big(cwd.size() + 1, '\0');
    EXPECT_NE(DosGetCwd(big.data(), static_cast<int>(big.size())), nullptr);
    EXPECT_EQ(std::string(big.c_str()), cwd);
}

TEST_F(FilesTest, BinaryFileReportsShortReadsAndWriteErrors) {
    {
        BinaryFile out((root_ / "cwd" / "D.DSK").c_str(), BinaryFile::Out);
        EXPECT_TRUE(out.WriteWord(0x1234));
        EXPECT_TRUE(out.Write("ab", 2));
        EXPECT_TRUE(out.Close());
    }
    BinaryFile in("D.DSK", BinaryFile::In);
    WORD w = 0;
    EXPECT_TRUE(in.ReadWord(w));
    EXPECT_EQ(w, 0x1234);
    char two[3] = {};
    // The file holds a two-byte word and two characters. After the word two bytes are left, so
    // asking for three fails and marks the stream bad.
    EXPECT_FALSE(in.Read(two, 3));
    EXPECT_TRUE(in.Bad());
    // On Linux this device can be opened, but each write to it fails for lack of space.
    BinaryFile full("/dev/full", BinaryFile::Out);
    const std::string chunk(10000, 'x');
    // The result is ignored on purpose: whether or not the failure shows here, Close has to report
    // it.
    full.Write(chunk.data(), chunk.size());
    EXPECT_FALSE(full.Close());
    BinaryFile missing("NOPE.DSK", BinaryFile::In);
    EXPECT_FALSE(missing.Good());
}

} // namespace
