// Loading and saving text files when the disk fails: every failed open,
// read, write and close is reported with its message and result 0; a failed
// load never hands back a document shorter than the file (the next save
// would write the file over with less), and a failed save never reports
// success.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "codes/LineStore.h"
#include "codes/TTextFile.h"
#include "platform/FileFaults.h"
#include "platform/Memory.h"
#include "platform/ModalService.h"

#include "TempFolder.h"

namespace {

// text alone, or text and one more line: the system's reason for an error.
bool WithReason(const std::string& shown, const std::string& text) {
    if (shown == text) {
        return true;
    }
    return shown.starts_with(text + "\n") && shown.size() > text.size() + 1 &&
           shown.find('\n', text.size() + 1) == std::string::npos;
}

constexpr HWND kOwner = 77;

class TextFileFault : public ::testing::Test {
protected:
    void SetUp() override { blocksBefore_ = GlobalBlocksInUse(); }
    void TearDown() override {
        ClearFileFaults();
        FreeLinesFrom(lines, 0);
        EXPECT_EQ(GlobalBlocksInUse(), blocksBefore_) << "line blocks leaked";
    }

    std::string Path(const std::string& name) const { return folder_.Path(name); }
    std::string WriteFile(const std::string& name, const std::string& bytes) const {
        return folder_.Write(name, bytes);
    }
    static std::string ReadFile(const std::string& path) { return ReadBytes(path); }

    int Load(const std::string& path) {
        ScopedModalService scope(modal);
        return LoadText(textFile, kOwner, lines, lineCount, path.c_str(), 1, 1);
    }
    int Save(const std::string& path) {
        ScopedModalService scope(modal);
        return SaveText(textFile, kOwner, lines, lineCount, path.c_str(), 1, 1);
    }

    std::vector<std::string> Document() const {
        std::vector<std::string> texts;
        for (int n = 0; n < lineCount; ++n) {
            texts.emplace_back(static_cast<const char*>(GlobalLock(lines[n])));
            GlobalUnlock(lines[n]);
        }
        return texts;
    }
    void SetDocument(const std::vector<std::string>& texts) {
        FreeLinesFrom(lines, 0);
        for (std::size_t n = 0; n < texts.size(); ++n) {
            lines[n] = GlobalAlloc(GMEM_MOVEABLE, LineBlockSize);
            auto* block = static_cast<char*>(GlobalLock(lines[n]));
            std::memcpy(block, texts[n].c_str(), texts[n].size() + 1);
            GlobalUnlock(lines[n]);
        }
        lineCount = static_cast<int16>(texts.size());
    }

    // The one message of a failed operation.
    void ExpectMessage(const std::string& text, const std::string& caption, UINT style) const {
        ASSERT_EQ(modal.messageBoxes.size(), 1u);
        EXPECT_EQ(modal.messageBoxes[0].owner, kOwner);
        // The described text first; an error's message adds the system's reason.
        EXPECT_TRUE(WithReason(modal.messageBoxes[0].text, text)) << modal.messageBoxes[0].text;
        EXPECT_EQ(modal.messageBoxes[0].caption, caption);
        EXPECT_EQ(modal.messageBoxes[0].style, style);
    }

    // n numbered lines of `width` letters each.
    static std::vector<std::string> Numbered(int n, std::size_t width) {
        std::vector<std::string> texts;
        for (int k = 0; k < n; ++k) {
            std::string text = std::to_string(k);
            text.resize(width, 'a');
            texts.push_back(text);
        }
        return texts;
    }
    static std::string DosText(const std::vector<std::string>& texts) {
        std::string bytes;
        for (const auto& text : texts) {
            bytes += text + "\r\n";
        }
        return bytes + '\x1a';
    }

    ScriptedModalService modal;
    TCodeConverter converter;
    TTextFile textFile{converter};
    LineTable lines{};
    int16 lineCount = 0;

private:
    TempFolder folder_{"textfault"};
    std::size_t blocksBefore_ = 0;
};

TEST_F(TextFileFault, AFileThatCannotBeOpenedLeavesTheDocumentUntouched) {
    const std::string path = WriteFile("locked.txt", "abc\r\n");
    SetDocument({"before", "load"});
    ScopedFileFault fault(FileOp::Open, 0, EACCES);
    EXPECT_EQ(Load(path), 0);
    ExpectMessage(path, "Error Open File", MB_ICONHAND);
    EXPECT_EQ(Document(), (std::vector<std::string>{"before", "load"}));
}

// A read failing at any point of a file of several buffers: the load fails,
// and what is left is one empty line, never the part read so far.
class LoadReadFault : public TextFileFault, public ::testing::WithParamInterface<int> {};

TEST_P(LoadReadFault, FailsAndLeavesOneEmptyLineInsteadOfAShortDocument) {
    const auto texts = Numbered(300, 100); // about 30 000 bytes: 8 reads
    const std::string path = WriteFile("long.txt", DosText(texts));
    SetDocument({"before"});
    {
        ScopedFileFault fault(FileOp::Read, GetParam(), EIO);
        EXPECT_EQ(Load(path), 0);
    }
    ExpectMessage("Error reading " + path + ".", "Error", MB_ICONEXCLAMATION);
    ASSERT_EQ(lineCount, 1) << "a failed read must not leave the lines read before it";
    EXPECT_EQ(Document(), std::vector<std::string>{""});
    // Loaded again without the fault, the whole file is there.
    modal.Clear();
    EXPECT_EQ(Load(path), 1);
    EXPECT_EQ(Document(), texts);
}

INSTANTIATE_TEST_SUITE_P(FailingRead, LoadReadFault, ::testing::Values(0, 1, 4, 7));

TEST_F(TextFileFault, AReadFailingRightAfterTheLastLineThatFitsFailsTheLoad) {
    // 4998 lines that end exactly where the fifth 4096-byte read begins, then
    // more lines: the read that would tell whether the file goes on fails, so
    // the load cannot know that it holds the whole file.
    std::vector<std::string> texts(10, std::string(139, 'w'));
    texts.resize(30, "abc");
    texts.resize(MaxLoadedLines, "ab");
    std::string bytes;
    for (const auto& text : texts) {
        bytes += text + "\n";
    }
    ASSERT_EQ(bytes.size(), 4u * 4096u);
    const std::string path = WriteFile("5000.txt", bytes + "more\nlines\n");
    {
        ScopedFileFault fault(FileOp::Read, 4, EIO);
        EXPECT_EQ(Load(path), 0);
    }
    ExpectMessage("Error reading " + path + ".", "Error", MB_ICONEXCLAMATION);
    ASSERT_EQ(lineCount, 1) << "a failed read must not leave the lines read before it";
    EXPECT_EQ(Document(), std::vector<std::string>{""});
}

TEST_F(TextFileFault, AFailedCloseAfterAWholeReadKeepsTheDocument) {
    const std::string path = WriteFile("a.txt", "one\r\ntwo\r\n\x1a");
    ScopedFileFault fault(FileOp::Close, 0, EIO);
    EXPECT_EQ(Load(path), 1);
    EXPECT_TRUE(modal.messageBoxes.empty());
    EXPECT_EQ(Document(), (std::vector<std::string>{"one", "two"}));
}

TEST_F(TextFileFault, AFileThatCannotBeCreatedIsReportedAndKeptAsItWas) {
    const std::string path = WriteFile("old.txt", "old\r\n\x1a");
    SetDocument({"new"});
    // Neither a temporary beside it nor (in its place) a copy of it can be made.
    FailAllFileOps(FileOp::Open, EACCES);
    EXPECT_EQ(Save(path), 0);
    ClearFileFaults();
    ExpectMessage("Error Opening " + path + ".", "Error", MB_ICONHAND);
    EXPECT_EQ(ReadFile(path), "old\r\n\x1a");
}

struct SaveFaultCase {
    const char* name;
    FileOp op;
    int call;
    int error;
    int lines; // lines of 100 letters in the document
};

void PrintTo(const SaveFaultCase& c, std::ostream* os) {
    *os << c.name;
}

// A write failing while the lines go out, at the last flush when the file
// closes, a failing close, and a sync of the file that fails: each fails the
// save with its message, and the file under its name keeps its old text
// (a cut file is never left there).
class SaveFault : public TextFileFault, public ::testing::WithParamInterface<SaveFaultCase> {};

TEST_P(SaveFault, IsReportedAndNeverCountsAsSaved) {
    const SaveFaultCase c = GetParam();
    const std::string path = WriteFile("out.txt", "old\r\n\x1a");
    SetDocument(Numbered(c.lines, 100));
    {
        ScopedFileFault fault(c.op, c.call, c.error);
        EXPECT_EQ(Save(path), 0);
        EXPECT_EQ(FileOpCalls(c.op), c.call + 1);
    }
    ExpectMessage("Error Saving " + path + ".", "Error", MB_ICONEXCLAMATION);
    EXPECT_EQ(ReadFile(path), "old\r\n\x1a");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("")),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left behind";
    // The same document saves whole once the disk works again.
    modal.Clear();
    EXPECT_EQ(Save(path), 1);
    EXPECT_EQ(ReadFile(path), DosText(Numbered(c.lines, 100)));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFault,
    ::testing::Values(SaveFaultCase{"FullDiskAtTheFirstBuffer", FileOp::Write, 0, ENOSPC, 100},
                      SaveFaultCase{"FullDiskAtTheSecondBuffer", FileOp::Write, 1, ENOSPC, 100},
                      SaveFaultCase{"FullDiskAtTheLastBuffer", FileOp::Write, 2, ENOSPC, 100},
                      SaveFaultCase{"FullDiskAtTheClose", FileOp::Write, 0, ENOSPC, 2},
                      SaveFaultCase{"DiskErrorAtTheClose", FileOp::Close, 0, EIO, 2},
                      SaveFaultCase{"NoAccessAtTheClose", FileOp::Close, 0, EACCES, 100},
                      SaveFaultCase{"DiskErrorAtTheSync", FileOp::Sync, 0, EIO, 100},
                      SaveFaultCase{"NoRename", FileOp::Rename, 0, EACCES, 100}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
