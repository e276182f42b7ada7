// The I/O fault hook: each kind of file operation fails when told to, with
// the error asked for, as a real failure would, and only that call.
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Open descriptors of this process: a refused close must still release one.
int OpenDescriptors() {
    // The directory iterator holds a descriptor of its own while it counts, so the result is
    // higher by one than what is open otherwise. Use only the difference between two calls, where
    // that one cancels out.
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        ++n;
    }
    return n;
}

class FileFaultsTest : public ::testing::Test {
protected:
    // Runs also when a failed ASSERT has left a test early, so a fault set by one test cannot
    // reach the next.
    void TearDown() override { ClearFileFaults(); }
    std::string Path(const std::string& name) const { return folder_.Path(name); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        return folder_.Write(name, bytes);
    }
    static std::string Read(const std::string& path) { return ReadBytes(path); }

    TempFolder folder_{"filefaults"};
};

TEST_F(FileFaultsTest, OnlyTheNthCallOfItsKindFailsAndErrnoTellsWhy) {
    const std::string path = Write("a.txt", "abc");
    // The index counts from zero: 1 lets the first open through, refuses the second and lets the
    // third through again.
    ScopedFileFault fault(FileOp::Open, 1, EACCES);
    TextStream* first = DosOpen(path.c_str(), "rt");
    ASSERT_NE(first, nullptr);
    // Cleared so that the EACCES below can only come from the refused open.
    errno = 0;
    EXPECT_EQ(DosOpen(path.c_str(), "rt"), nullptr);
    EXPECT_EQ(errno, EACCES);
    TextStream* third = DosOpen(path.c_str(), "rt");
    EXPECT_NE(third, nullptr);
    // The refused call is counted too, so two opens that worked and one that did not give 3. Each
    // kind has its own count, hence 0 closes so far.
    EXPECT_EQ(FileOpCalls(FileOp::Open), 3);
    EXPECT_EQ(FileOpCalls(FileOp::Close), 0);
    EXPECT_EQ(DosClose(first), 0);
    EXPECT_EQ(DosClose(third), 0);
    EXPECT_EQ(FileOpCalls(FileOp::Close), 2);
}

TEST_F(FileFaultsTest, AFailedReadIsAnErrorNotAnEndOfFile) {
    // 5000 bytes do not fit in one buffer of 4096, so reading the file takes a second fill, which
    // the last block needs.
    const std::string path = Write("long.txt", std::string(5000, 'x'));
    char buffer[8] = {};
    {
        ScopedFileFault fault(FileOp::Read, 0, EIO);
        TextStream* stream = DosOpen(path.c_str(), "rb");
        ASSERT_NE(stream, nullptr);
        // The first fill fails, so there is nothing to hand out. A null alone could also mean the
        // end of the file; only the two flags below tell the cases apart.
        EXPECT_EQ(DosGets(buffer, sizeof buffer, stream), nullptr);
        EXPECT_EQ(DosError(stream), 1);
        EXPECT_EQ(DosEof(stream), 0);
        DosClose(stream);
    }
    {
        // The second buffer fill fails: the first 4096 bytes arrive, then the error.
        ScopedFileFault fault(FileOp::Read, 1, EIO);
        TextStream* stream = DosOpen(path.c_str(), "rb");
        int got = 0;
        // DOS_EOF ends the loop for an error as well as for the end of the file, so the count and
        // the error flag must decide which one it was.
        while (DosGetc(stream) != DOS_EOF) {
            ++got;
        }
        EXPECT_EQ(got, 4096);
        EXPECT_EQ(DosError(stream), 1);
        DosClose(stream);
    }
}

TEST_F(FileFaultsTest, AFailedWriteSticksAndTheCloseReportsIt) {
    const std::string path = Path("out.txt");
    ScopedFileFault fault(FileOp::Write, 0, ENOSPC);
    TextStream* stream = DosOpen(path.c_str(), "wt");
    ASSERT_NE(stream, nullptr);
    // The line is shorter than the buffer, so it is only stored and the call succeeds. The fault
    // waits for the first real write, which the flush makes.
    EXPECT_GE(DosPuts("buffered, not yet written\n", stream), 0);
    EXPECT_EQ(DosFlush(stream), DOS_EOF);
    EXPECT_EQ(DosError(stream), 1);
    // Only write 0 was told to fail, yet the stream keeps its error: later output is refused and
    // the close fails as well.
    EXPECT_EQ(DosPuts("more", stream), DOS_EOF);
    EXPECT_EQ(DosClose(stream), DOS_EOF);
    EXPECT_EQ(Read(path), "");
}

TEST_F(FileFaultsTest, AFullBufferFailsWhileWriting) {
    const std::string path = Path("big.txt");
    ScopedFileFault fault(FileOp::Write, 1, ENOSPC);
    TextStream* stream = DosOpen(path.c_str(), "wb");
    // No newline and a binary stream, so 100 characters are exactly 100 bytes and the count below
    // can be worked out.
    const std::string line(100, 'y');
    int failedAt = -1;
    for (int n = 0; n < 100 && failedAt < 0; ++n) {
        if (DosPuts(line.c_str(), stream) == DOS_EOF) {
            failedAt = n;
        }
    }
    // The puts with n = 0 to 80 bring 8100 bytes. The one with n = 81 would make 8200, more than
    // the 8192 of two buffers, so it has to flush the second buffer and meets the fault.
    EXPECT_EQ(failedAt, 81); // the second flush: bytes 4096 to 8191
    EXPECT_EQ(DosClose(stream), DOS_EOF);
    // Only the first buffer reached the file; the close does not write the refused one after all.
    EXPECT_EQ(Read(path).size(), 4096u);
}

TEST_F(FileFaultsTest, ARefusedCloseStillReleasesTheFile) {
    const std::string path = Write("c.txt", "abc");
    const int before = OpenDescriptors();
    {
        ScopedFileFault fault(FileOp::Close, 0, EIO);
        TextStream* stream = DosOpen(path.c_str(), "wt");
        EXPECT_GE(DosPuts("new", stream), 0);
        // The close still has buffered text to write. That write succeeds and only the closing
        // itself is refused.
        EXPECT_EQ(DosClose(stream), DOS_EOF);
    }
    EXPECT_EQ(Read(path), "new"); // written, but the close said it failed
    {
        ScopedFileFault fault(FileOp::Close, 0, EIO);
        const HFILE file = _lopen(path.c_str(), READ);
        ASSERT_NE(file, HFILE_ERROR);
        EXPECT_EQ(_lclose(file), HFILE_ERROR);
    }
    // Neither refused close kept its descriptor, so an error from a close does not mean that the
    // file is still open.
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(FileFaultsTest, RawReadsAndWritesFail) {
    const std::string path = Write("raw.bin", "0123456789");
    char buffer[16] = {};
    {
        ScopedFileFault fault(FileOp::Read, 0, EIO);
        const HFILE file = _lopen(path.c_str(), READ);
        // The failure value is -1 turned into an unsigned number, so a check for less than zero
        // would never notice it.
        EXPECT_EQ(_lread(file, buffer, 4), static_cast<UINT>(-1));
        // The refused read did not move the file position: this one starts at the first byte and
        // gets "0123", not "4567".
        EXPECT_EQ(_lread(file, buffer, 4), 4u);
        EXPECT_EQ(std::string(buffer, 4), "0123");
        _lclose(file);
    }
    {
        ScopedFileFault fault(FileOp::Write, 0, ENOSPC);
        // Opening with WRITE does not cut the file, so all ten old bytes must still be there after
        // the refused write.
        const HFILE file = _lopen(path.c_str(), WRITE);
        EXPECT_EQ(_lwrite(file, "ab", 2), static_cast<UINT>(-1));
        _lclose(file);
        EXPECT_EQ(Read(path), "0123456789");
    }
    {
        // The function form returns the errno value to fail with, or 0 to let the call through.
        // This one refuses every open, not just one by its count.
        ScopedFileFault fault([](FileOp op, int) { return op == FileOp::Open ? EACCES : 0; });
        EXPECT_EQ(_lcreat(Path("new.bin").c_str(), 0), HFILE_ERROR);
        EXPECT_FALSE(fs::exists(Path("new.bin")));
        OFSTRUCT ofs;
        EXPECT_EQ(OpenFile(path.c_str(), &ofs, OF_EXIST), HFILE_ERROR);
        // The code is translated: EACCES itself is 13 on Linux.
        EXPECT_EQ(ofs.nErrCode, 5); // access denied
    }
}

TEST_F(FileFaultsTest, ARefusedRenameOrDeleteLeavesTheFilesAsTheyWere) {
    const std::string a = Write("a.txt", "A");
    const std::string b = Write("b.txt", "B");
    {
        ScopedFileFault fault([](FileOp op, int) { return op == FileOp::Rename ? EACCES : 0; });
        // The target exists already, so a rename that went only half way could lose either text.
        // Both are read again at the end.
        EXPECT_EQ(DosRename(a.c_str(), b.c_str()), -1);
        EXPECT_EQ(errno, EACCES);
    }
    {
        ScopedFileFault fault([](FileOp op, int) { return op == FileOp::Delete ? EIO : 0; });
        EXPECT_EQ(DosRemove(a.c_str()), -1);
        OFSTRUCT ofs;
        // OF_DELETE passes the same Delete hook as DosRemove, so one fault refuses both ways to
        // delete.
        EXPECT_EQ(OpenFile(b.c_str(), &ofs, OF_DELETE), HFILE_ERROR);
        EXPECT_EQ(ofs.nErrCode, EIO);
    }
    EXPECT_EQ(Read(a), "A");
    EXPECT_EQ(Read(b), "B");
    // Without the hook the same calls work.
    EXPECT_EQ(DosRename(a.c_str(), b.c_str()), 0);
    // A rename that is let through replaces an existing target.
    EXPECT_EQ(Read(b), "A");
    EXPECT_EQ(DosRemove(b.c_str()), 0);
    EXPECT_FALSE(fs::exists(b));
}

TEST_F(FileFaultsTest, BinaryFilesFailOnEachKind) {
    const std::string path = Path("d.bin");
    {
        // Each word reaches the hook as one write, so index 1 is the second word.
        ScopedFileFault fault(FileOp::Write, 1, ENOSPC);
        BinaryFile out(path.c_str(), BinaryFile::Out);
        EXPECT_TRUE(out.WriteWord(1));
        EXPECT_FALSE(out.WriteWord(2));
        EXPECT_TRUE(out.Bad());
        // The earlier write error makes the close fail too, so a caller that looks only at Close
        // still learns of it.
        EXPECT_FALSE(out.Close());
    }
    {
        ScopedFileFault fault(FileOp::Close, 0, EIO);
        // Opening for output starts the file afresh. The 7 written here is what the end of the
        // test reads back.
        BinaryFile out(path.c_str(), BinaryFile::Out);
        EXPECT_TRUE(out.WriteWord(7));
        EXPECT_FALSE(out.Close());
        EXPECT_FALSE(out.IsOpen());
    }
    {
        ScopedFileFault fault(FileOp::Read, 0, EIO);
        BinaryFile in(path.c_str(), BinaryFile::In);
        WORD value = 0;
        EXPECT_FALSE(in.ReadWord(value));
        EXPECT_TRUE(in.Bad());
    }
    {
        ScopedFileFault fault(FileOp::Open, 0, EACCES);
        BinaryFile in;
        EXPECT_FALSE(in.Open(path.c_str(), BinaryFile::In));
        EXPECT_FALSE(in.Good());
    }
    // The word is there although its close reported a failure, and the refused read and open
    // changed nothing.
    BinaryFile in(path.c_str(), BinaryFile::In);
    WORD value = 0;
    EXPECT_TRUE(in.ReadWord(value));
    EXPECT_EQ(value, 7);
}

} // namespace
