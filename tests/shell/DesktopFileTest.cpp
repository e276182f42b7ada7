/*
 * Checks how the state of the open windows is saved and brought back. Records are encoded to
 * bytes, written to and read from a file, decoded again, and applied to an edit buffer. The first
 * tests work on bytes in memory and fix the layout, the limits on what is read and the choice of a
 * name that fits its field. A second group uses a temporary folder for failing writes, links and
 * special files. The last group applies records to a buffer with a window and checks that the view
 * stays inside the document.
 */
#include "shell/DesktopFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "TempFolder.h"
#include "platform/FileFaults.h"

namespace {

// The number arguments come in the order in which the eight words are stored, so a call reads like
// the bytes it produces.
DesktopRecord Record(const char* name, int16 code, int16 layout2, int16 lineCount, int16 caretCol,
                     int16 caretRow, int16 curCol, int16 curLine, int16 topLine) {
    DesktopRecord r;
    // strncpy fills the rest of the field with zeros, which the byte comparison relies on. A name
    // as long as the field would be left without a zero byte.
    std::strncpy(r.fileName.data(), name, r.fileName.size());
    r.readCode = code;
    r.layout2 = layout2;
    r.lineCount = lineCount;
    r.caretCol = caretCol;
    r.caretRow = caretRow;
    r.curCol = curCol;
    r.curLine = curLine;
    r.topLine = topLine;
    return r;
}

// Words are stored low byte first: 300 is 0x012C and appears as 2C 01. The size check comes first
// so that a short vector fails the test instead of being read past its end.
void ExpectWord(const std::vector<BYTE>& bytes, std::size_t at, WORD value) {
    ASSERT_LT(at + 1, bytes.size());
    EXPECT_EQ(bytes[at], value & 0xFF) << "at " << at;
    EXPECT_EQ(bytes[at + 1], value >> 8) << "at " << at;
}

// Three windows opened, the second closed: counter 4, two records, end record.
TEST(DesktopFile, ThreeWindowExampleByteForByte) {
    const DesktopRecord first = Record("/home/kim/LETTER.TXT", 6, 1, 300, 5, 2, 7, 42, 40);
    const DesktopRecord third = Record("", 1, 0, 1, 0, 0, 0, 0, 0);
    const DesktopRecord records[] = {first, third};
    const std::vector<BYTE> bytes = EncodeDesktop(4, records);
    // 2 bytes of counter, two records of 80 + 16 = 96 bytes and an end record of 82: 2 + 192 + 82
    // = 276.
    ASSERT_EQ(bytes.size(), 276u);
    ExpectWord(bytes, 0, 4);
    // First record: the name, zero-filled to 80 bytes, then eight words.
    const std::string name = "/home/kim/LETTER.TXT";
    EXPECT_EQ(std::string(bytes.begin() + 2, bytes.begin() + 2 + static_cast<long>(name.size())),
              name);
    for (std::size_t i = 2 + name.size(); i < 82; ++i) {
        EXPECT_EQ(bytes[i], 0) << "name byte " << i - 2;
    }
    const WORD words[] = {6, 1, 300, 5, 2, 7, 42, 40};
    // The words start at 2 + 80 = 82 and the last one ends at byte 97, so the second record begins
    // at 98.
    for (std::size_t k = 0; k < 8; ++k) {
        ExpectWord(bytes, 82 + 2 * k, words[k]);
    }
    // Second record: an untitled window.
    for (std::size_t i = 98; i < 178; ++i) {
        EXPECT_EQ(bytes[i], 0);
    }
    // The read code 1 is what tells an untitled window from the end record, which has an empty
    // name as well but code 0.
    const WORD untitled[] = {1, 0, 1, 0, 0, 0, 0, 0};
    for (std::size_t k = 0; k < 8; ++k) {
        ExpectWord(bytes, 178 + 2 * k, untitled[k]);
    }
    // End record: 80 zero bytes and a zero word.
    for (std::size_t i = 194; i < 276; ++i) {
        EXPECT_EQ(bytes[i], 0);
    }

    const DesktopContents back = DecodeDesktop(bytes);
    EXPECT_TRUE(back.hasCounter);
    EXPECT_TRUE(back.complete);
    EXPECT_EQ(back.windowCounter, 4);
    ASSERT_EQ(back.records.size(), 2u);
    EXPECT_TRUE(back.records[0] == first);
    EXPECT_TRUE(back.records[1] == third);
}

TEST(DesktopFile, NegativeWordsRoundTrip) {
    const DesktopRecord r = Record("A.TXT", 3, 1, -1, -2, -3, -4, -5, -6);
    const std::vector<BYTE> bytes = EncodeDesktop(2, std::span(&r, 1));
    // Offset 84 in the record is its third word, the line count: 80 name bytes and two words come
    // before it. -1 is stored as 0xFFFF and must come back signed.
    ExpectWord(bytes, 2 + 84, 0xFFFF);
    const DesktopContents back = DecodeDesktop(bytes);
    ASSERT_EQ(back.records.size(), 1u);
    EXPECT_TRUE(back.records[0] == r);
}

TEST(DesktopFile, CounterLimitsTheRecordsRead) {
    const DesktopRecord r = Record("A.TXT", 1, 1, 1, 0, 0, 0, 0, 0);
    const DesktopRecord three[] = {r, r, r};
    struct Case {
        WORD counter;
        std::size_t expected;
    };
    // Records i = 1.. are read while i < counter: counters 0 and 1 read none.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 3}, Case{9, 3},
                         Case{0xFFFF, 3}}) {
        const DesktopContents back = DecodeDesktop(EncodeDesktop(c.counter, three));
        EXPECT_TRUE(back.hasCounter);
        EXPECT_TRUE(back.complete) << c.counter;
        EXPECT_EQ(back.windowCounter, c.counter);
        EXPECT_EQ(back.records.size(), c.expected) << "counter " << c.counter;
    }
}

// Cuts the file at every length. A record that is only partly there is dropped: 97 bytes give no
// record, 98 give one. From 194 bytes on the result is complete even without the end record,
// because counter 3 allows two records and nothing after them is needed.
TEST(DesktopFile, TruncatedFileUsesNothingUnread) {
    const DesktopRecord a = Record("A.TXT", 2, 1, 10, 1, 2, 1, 3, 1);
    const DesktopRecord b = Record("B.TXT", 3, 0, 20, 4, 5, 4, 6, 1);
    const DesktopRecord both[] = {a, b};
    const std::vector<BYTE> whole = EncodeDesktop(3, both);
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const std::span<const BYTE> part(whole.data(), size);
        const DesktopContents back = DecodeDesktop(part);
        // Up to the end of record 2 every cut is inside something read.
        const bool complete = size >= 2 + 2 * DesktopRecordSize;
        EXPECT_EQ(back.complete, complete) << "size " << size;
        EXPECT_EQ(back.hasCounter, size >= 2);
        const std::size_t whole_records = size < 2 ? 0 : (size - 2) / DesktopRecordSize;
        EXPECT_EQ(back.records.size(), std::min<std::size_t>(whole_records, 2)) << size;
        if (!back.records.empty()) {
            EXPECT_TRUE(back.records[0] == a);
        }
    }
}

TEST(DesktopFile, ReadCodeOutsideTheCodesIsCode1) {
    // Code 0 is replaced by 1 here and does not end the list, because the name is not empty. 10 is
    // the first value above the valid range.
    for (const int16 code : {int16{-1}, int16{10}, int16{400}, int16{0}}) {
        DesktopRecord r = Record("X.TXT", code, 1, 1, 0, 0, 0, 0, 0);
        const DesktopContents back = DecodeDesktop(EncodeDesktop(5, std::span(&r, 1)));
        ASSERT_EQ(back.records.size(), 1u) << code;
        EXPECT_EQ(back.records[0].readCode, 1) << code;
    }
    // 8 and 9: UTF-8 and CP949.
    for (int16 code = 1; code <= 9; ++code) {
        DesktopRecord r = Record("X.TXT", code, 1, 1, 0, 0, 0, 0, 0);
        EXPECT_EQ(DecodeDesktop(EncodeDesktop(5, std::span(&r, 1))).records.at(0).readCode, code);
    }
}

TEST(DesktopFile, EmptyNameWithCodeZeroEndsTheList) {
    // The end is recognised by the name and the code alone; the layout 1 and line count 7 in this
    // record make no difference. The record after it is not read, although counter 9 would allow
    // it.
    DesktopRecord r = Record("", 0, 1, 7, 0, 0, 0, 0, 0);
    DesktopRecord after = Record("Y.TXT", 1, 1, 1, 0, 0, 0, 0, 0);
    const DesktopRecord two[] = {r, after};
    const DesktopContents back = DecodeDesktop(EncodeDesktop(9, two));
    EXPECT_TRUE(back.records.empty());
    EXPECT_TRUE(back.complete);
}

TEST(DesktopFile, NameFieldWithoutZeroIsEightyBytes) {
    // Counter 3, one record whose name has no zero byte, then 82 zeros as the end record. The
    // first byte after the name is 1, so a reader running past the field would return more than 80
    // characters.
    std::vector<BYTE> bytes = {3, 0};
    bytes.insert(bytes.end(), 80, 'N');
    const BYTE words[16] = {1, 0, 1, 0, 1, 0};
    bytes.insert(bytes.end(), words, words + 16);
    bytes.insert(bytes.end(), 82, 0);
    const DesktopContents back = DecodeDesktop(bytes);
    ASSERT_EQ(back.records.size(), 1u);
    EXPECT_EQ(RecordFileName(back.records[0]), std::string(80, 'N'));
}

// A nonzero layout word is brought to 1 on reading, here from 5.
TEST(DesktopFile, LayoutIsAFlag) {
    DesktopRecord r = Record("X.TXT", 1, 5, 1, 0, 0, 0, 0, 0);
    EXPECT_EQ(DecodeDesktop(EncodeDesktop(2, std::span(&r, 1))).records.at(0).layout2, 1);
}

// A name that fits is kept as it is. A longer one is cut to its part below the start directory,
// and if that does not fit either, or the file lies elsewhere, there is no stored name. The
// directory has 65 characters, so the 113 of the inside name shrink to 47, while the deep one
// still has 85.
TEST(DesktopFile, LongNamesAreStoredRelativeOrLeftOut) {
    const std::string dir = "/home/someone/with/a/rather/long/directory/name/for/the/documents";
    ASSERT_GT(dir.size(), 60u);
    const std::string shortName = "/tmp/A.TXT";
    const std::string inside = dir + "/letters/2024/" + std::string(30, 'x') + ".TXT";
    const std::string outside = "/srv/" + std::string(100, 'y') + ".TXT";
    const std::string deep = dir + "/" + std::string(85, 'z');

    auto stored = StoredFileName(shortName, dir);
    ASSERT_TRUE(stored);
    EXPECT_EQ(std::string(stored->data()), shortName);

    ASSERT_GE(inside.size(), DesktopNameSize);
    stored = StoredFileName(inside, dir);
    ASSERT_TRUE(stored);
    EXPECT_EQ(std::string(stored->data()), inside.substr(dir.size() + 1));

    EXPECT_FALSE(StoredFileName(outside, dir));
    EXPECT_FALSE(StoredFileName(deep, dir));
    // 79 bytes fit with their zero byte, 80 do not.
    EXPECT_TRUE(StoredFileName(std::string(79, 'a'), "/q"));
    EXPECT_FALSE(StoredFileName(std::string(80, 'a'), "/q"));
    // An empty name is a valid result, not a failure: it stands for an untitled window.
    EXPECT_TRUE(StoredFileName("", dir));
    // The start directory given with its slash works as well.
    EXPECT_TRUE(StoredFileName(inside, dir + "/"));
}

TEST(DesktopFile, LeftOutMessageNamesTheWindows) {
    const std::string titles[] = {"#2", "#5"};
    const std::string text = LeftOutMessage(titles);
    EXPECT_NE(text.find("#2, #5"), std::string::npos) << text;
}

class DesktopFileOnDisk : public ::testing::Test {
protected:
    TempFolder folder{"desktop"};
    // Must be declared after folder: members are initialised in order of declaration, and this one
    // reads the folder's path.
    std::string dir = folder.Root().string();
};

TEST_F(DesktopFileOnDisk, WriteThenReadAndRelativeNames) {
    const std::string path = dir + "/" + DesktopFileName;
    const DesktopRecord r = Record("NOTE.TXT", 6, 1, 3, 0, 0, 0, 0, 0);
    const std::vector<BYTE> bytes = EncodeDesktop(2, std::span(&r, 1));
    ASSERT_TRUE(WriteDesktopFile(path.c_str(), bytes));
    const DesktopFileRead read = ReadDesktopFile(path.c_str());
    EXPECT_TRUE(read.opened);
    EXPECT_FALSE(read.readError);
    EXPECT_EQ(read.bytes, bytes);

    // A relative name means the file in the start directory when it is there.
    EXPECT_EQ(RestoredFileName("NOTE.TXT", dir), "NOTE.TXT");
    // The temporary stream is closed at the end of this statement, so the file exists before the
    // next check. The same name then gives a different result, since the lookup depends on what is
    // on disk.
    std::ofstream(dir + "/NOTE.TXT") << "x";
    EXPECT_EQ(RestoredFileName("NOTE.TXT", dir), dir + "/NOTE.TXT");
    EXPECT_EQ(RestoredFileName("/abs/NOTE.TXT", dir), "/abs/NOTE.TXT");
    EXPECT_EQ(RestoredFileName("", dir), "");
}

TEST_F(DesktopFileOnDisk, FailuresAreReported) {
    // The parent folder does not exist, and writing must fail without leaving anything under that
    // name.
    const std::string missing = dir + "/none/" + DesktopFileName;
    const std::vector<BYTE> bytes = EncodeDesktop(1, {});
    EXPECT_FALSE(WriteDesktopFile(missing.c_str(), bytes));
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(ReadDesktopFile(missing.c_str()).opened);
    // A directory where the file should be cannot be written either.
    const std::string taken = dir + "/" + DesktopFileName;
    std::filesystem::create_directory(taken);
    EXPECT_FALSE(WriteDesktopFile(taken.c_str(), bytes));
    EXPECT_TRUE(std::filesystem::is_directory(taken));
}

// A desktop file is the program's own: a link planted under its name (an
// archive someone else made) is replaced, never followed, and the old state
// stays until the new one is whole.
TEST_F(DesktopFileOnDisk, APlantedLinkIsReplacedAndTheOldStateKeptOnFailure) {
    const std::string victim = dir + "/victim.txt";
    std::ofstream(victim) << "the victim's text";
    const std::string path = dir + "/" + DesktopFileName;
    // The link target is relative, so it resolves to the victim in the same folder.
    std::filesystem::create_symlink("victim.txt", path);
    const DesktopRecord r = Record("NOTE.TXT", 6, 1, 3, 0, 0, 0, 0, 0);
    const std::vector<BYTE> bytes = EncodeDesktop(2, std::span(&r, 1));
    ASSERT_TRUE(WriteDesktopFile(path.c_str(), bytes));
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(ReadDesktopFile(path.c_str()).bytes, bytes);
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the victim's text");

    // A hard link to the victim is replaced too, not written through.
    std::filesystem::remove(path);
    // Both names now lead to the same file data. Writing in place would change the victim, whereas
    // putting a new file under the name leaves it alone.
    std::filesystem::create_hard_link(victim, path);
    ASSERT_TRUE(WriteDesktopFile(path.c_str(), bytes));
    std::ifstream again(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), "the victim's text");

    // Differs from the bytes on disk in counter and length, so a partly successful write would
    // show.
    const std::vector<BYTE> newer = EncodeDesktop(7, {});
    // Makes one step of the write fail at a time. Whichever it is, the call reports failure and
    // the earlier contents stay readable. The faults are cleared before the file is read back, so
    // that only the write is affected.
    for (const FileOp op : {FileOp::Write, FileOp::Sync, FileOp::Rename}) {
        ScopedFileFault fault(op, 0, ENOSPC);
        EXPECT_FALSE(WriteDesktopFile(path.c_str(), newer));
        ClearFileFaults();
        EXPECT_EQ(ReadDesktopFile(path.c_str()).bytes, bytes) << static_cast<int>(op);
    }
    // The two entries are the victim and the desktop file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              2)
        << "no temporary file is left behind";
}

// Opening a FIFO normally waits until another process opens the other end. Nobody does so here, so
// both calls have to return by themselves and report failure.
TEST_F(DesktopFileOnDisk, AFifoUnderTheNameIsNoDesktopFileAndNeverHangs) {
    const std::string path = dir + "/" + DesktopFileName;
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(ReadDesktopFile(path.c_str()).opened);
    EXPECT_FALSE(WriteDesktopFile(path.c_str(), EncodeDesktop(1, {})));
}

// Restoring the view: the shift by the lines added or removed at the start.
class DesktopApply : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<RecordingWindow>(640, 400);
        // A failed assertion in SetUp keeps the test body from running, so the tests can use the
        // window handle without checking it.
        ASSERT_TRUE(window->Create());
        buffer = std::make_unique<TEditBuffer>(fonts);
    }
    void TearDown() override {
        // The buffer goes first, so it does not outlive the window whose handle it was used with.
        buffer.reset();
        window.reset();
    }
    TFontSet fonts;
    std::unique_ptr<RecordingWindow> window;
    std::unique_ptr<TEditBuffer> buffer;
};

TEST_F(DesktopApply, GrownShrunkAndMissingFiles) {
    struct Case {
        int linesNow;
        int16 topLine, caretRow, curLine;
        int16 expectTop, expectRow, expectLine;
    };
    // Saved with 100 lines, the view at line 50, the caret on row 3.
    const Case cases[] = {
        {100, 50, 3, 53, 50, 3, 53}, // unchanged
        {110, 50, 3, 53, 60, 3, 63}, // grew by 10 lines at its start
        {30, 50, 3, 53, 0, 3, 3},    // shrank below the stored top line
        {1, 50, 3, 53, 0, 0, 0},     // the file is gone: one empty line
        {52, 50, 3, 53, 0, 3, 3},    // shrank by 48: top 2, row 3 kept
    };
    for (const Case& c : cases) {
        FillDocument(*buffer, window->HWindow, c.linesNow);
        const DesktopRecord r = Record("F", 1, 0, 100, 1, c.caretRow, 1, c.curLine, c.topLine);
        ApplyDesktopRecord(*buffer, window->HWindow, r);
        const int d = c.linesNow - 100;
        const int top = std::max(0, std::min(c.topLine + d, c.linesNow - 1));
        EXPECT_EQ(buffer->topLine, top) << c.linesNow;
        // A caret row below the last line goes to row 0, not to the nearest line. With one line
        // left, row 3 exceeds 1 - 0 - 1 = 0 and becomes 0; with 110 lines, 49 lines follow the top
        // and row 3 stays.
        const int row = c.caretRow > c.linesNow - top - 1 ? 0 : c.caretRow;
        EXPECT_EQ(buffer->caretRow, row) << c.linesNow;
        EXPECT_EQ(buffer->curLine, top + row) << c.linesNow;
        EXPECT_EQ(buffer->layout2, 0);
        // The pointer to the current line's text must move together with the line number.
        EXPECT_EQ(buffer->curText, LineText(*buffer, buffer->curLine));
    }
}

TEST_F(DesktopApply, ValuesOutsideTheGridAreHeldIn) {
    FillDocument(*buffer, window->HWindow, 5);
    // The saved line count equals the present one, so there is no shift and only the limits act:
    // every negative position becomes 0.
    const DesktopRecord r = Record("F", 1, 1, 5, -40, -3, -9, -7, -100);
    ApplyDesktopRecord(*buffer, window->HWindow, r);
    EXPECT_EQ(buffer->topLine, 0);
    EXPECT_EQ(buffer->caretRow, 0);
    EXPECT_EQ(buffer->caretCol, 0);
    EXPECT_EQ(buffer->curCol, 0);
    const DesktopRecord wide = Record("F", 1, 1, 5, 30000, 30000, 30000, 30000, 30000);
    ApplyDesktopRecord(*buffer, window->HWindow, wide);
    // 30000 is held at the last line, 4. No line follows it on the screen, so the caret row falls
    // back to 0 and the current line is 4 + 0.
    EXPECT_EQ(buffer->topLine, 4);
    EXPECT_EQ(buffer->caretRow, 0);
    EXPECT_EQ(buffer->curLine, 4);
    // The caret is held at the last column a line has; the cursor stops at
    // the end of this short line.
    EXPECT_EQ(buffer->caretCol, LineColumnLimit);
    EXPECT_EQ(buffer->curCol, buffer->curLen);
}

TEST_F(DesktopApply, ALongLineTakesTheCaretToItsLastColumnAndNoFurther) {
    FillDocument(*buffer, window->HWindow, 3);
    // Fills the line to the most its block can hold, with the last byte kept for the zero. The
    // cursor column can then reach the limit instead of stopping at the end of a short text.
    std::memset(LineText(*buffer, 2), 'x', LineBlockSize - 1);
    LineText(*buffer, 2)[LineBlockSize - 1] = 0;
    for (const int16 col : {int16{LineColumnLimit}, int16{LineColumnLimit + 1}, int16{30000}}) {
        ApplyDesktopRecord(*buffer, window->HWindow, Record("F", 1, 1, 3, col, 0, col, 2, 2));
        EXPECT_EQ(buffer->curLine, 2) << col;
        EXPECT_EQ(buffer->caretCol, LineColumnLimit) << col;
        EXPECT_EQ(buffer->curCol, LineColumnLimit) << col;
    }
}

} // namespace
