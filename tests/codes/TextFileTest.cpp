/*
 * Runs LoadText and SaveText on real files in a temporary folder and compares held lines, saved
 * bytes and message boxes with exact values. A test writes bytes with WriteFile or fills the store
 * with SetLines, then Load or Save works on `lines` and `lineCount` while the scripted modal
 * service records the boxes. The line form learned by a load stays in `textFile` and shapes a
 * later save in the same test. SetUp and TearDown count memory blocks around each test, so a lost
 * line block fails it as well.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "codes/JohabLiteral.h"
#include "codes/LineStore.h"
#include "codes/TTextFile.h"
#include "platform/Memory.h"
#include "platform/ModalService.h"
#include "platform/Resources.h"
#include "platform/Window.h"

#include "JohabString.h"
#include "TempFolder.h"

namespace {

// text alone, or text and one more line: the system's reason for an error.
bool WithReason(const std::string& shown, const std::string& text) {
    if (shown == text) {
        return true;
    }
    // The reason must be there and be a single line: the search for a second line end starts just
    // past the one that joins text and reason.
    return shown.starts_with(text + "\n") && shown.size() > text.size() + 1 &&
           shown.find('\n', text.size() + 1) == std::string::npos;
}

namespace fs = std::filesystem;

constexpr HWND kOwner = 77;

class TextFileTest : public ::testing::Test {
protected:
    // The baseline is taken before a test fills any line, so TearDown can expect exactly this
    // count again.
    void SetUp() override { blocksBefore_ = GlobalBlocksInUse(); }
    void TearDown() override {
        // The order matters: the lines go first, as blocks still held would count as leaked.
        // Clearing the failures keeps a test that armed them from spoiling the next one.
        FreeLinesFrom(lines, 0);
        ClearAllocFailures();
        EXPECT_EQ(GlobalBlocksInUse(), blocksBefore_) << "line blocks leaked";
    }

    std::string Path(const std::string& name) const { return folder_.Path(name); }

    std::string WriteFile(const std::string& name, const std::string& bytes) const {
        return folder_.Write(name, bytes);
    }

    static std::string ReadFile(const std::string& path) { return ReadBytes(path); }

    // With the defaults both codes are 1, so the bytes go in unconverted and a test sees only the
    // splitting, cutting and tab handling.
    int Load(const std::string& path, int16 from = 1, int16 to = 1) {
        return LoadText(textFile, kOwner, lines, lineCount, path.c_str(), from, to);
    }

    int Save(const std::string& path, int16 from = 1, int16 to = 1) {
        return SaveText(textFile, kOwner, lines, lineCount, path.c_str(), from, to);
    }

    std::string LineText(int n) const {
        // An empty slot fails the test here but does not end it; the early return then keeps
        // handle 0 from being locked.
        EXPECT_NE(lines[n], 0u) << "line " << n;
        if (lines[n] == 0) {
            return {};
        }
        const auto* text = static_cast<const char*>(GlobalLock(lines[n]));
        std::string s(text);
        GlobalUnlock(lines[n]);
        return s;
    }

    // Fills the store with the given lines, as the editor would hold them.
    void SetLines(const std::vector<std::string>& texts) {
        // The old blocks are released before their slots are overwritten; otherwise their handles
        // would be lost and TearDown would report a leak.
        FreeLinesFrom(lines, 0);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            lines[i] = GlobalAlloc(GMEM_MOVEABLE, LineBlockSize);
            auto* block = static_cast<char*>(GlobalLock(lines[i]));
            texts[i].copy(block, LineBlockSize - 1);
            GlobalUnlock(lines[i]);
        }
        lineCount = static_cast<int16>(texts.size());
    }

    void ExpectMessage(std::size_t index, const std::string& text, const std::string& caption,
                       bool captionGiven, UINT icon, HWND owner = kOwner) {
        // A missing box ends this helper before the index is used. The calling test runs on, which
        // is why several tests assert the number of boxes themselves first.
        ASSERT_GT(modal.messageBoxes.size(), index);
        const MessageBoxCall& call = modal.messageBoxes[index];
        // The described text first; an error's message adds the system's reason.
        EXPECT_TRUE(WithReason(call.text, text)) << call.text;
        EXPECT_EQ(call.caption, caption);
        // Tells a caption passed by the caller from one left to the default, which the caption
        // text alone cannot show.
        EXPECT_EQ(call.captionGiven, captionGiven);
        EXPECT_EQ(call.style & MB_ICONMASK, icon);
        EXPECT_EQ(call.owner, owner);
    }

    ScriptedModalService modal;
    ScopedModalService scoped{modal};
    TCodeConverter converter;
    TTextFile textFile{converter};
    LineTable lines{};
    int16 lineCount = 0;

private:
    TempFolder folder_{"textfile"};
    std::size_t blocksBefore_ = 0;
};

TEST_F(TextFileTest, LinesEndAtLfAndCrIsDroppedAnywhere) {
    const std::string path = WriteFile("a.txt", "AB\r\n" + S(Johab("가")) + "\r\nx\ry\n");
    EXPECT_EQ(Load(path), 1);
    ASSERT_EQ(lineCount, 3);
    EXPECT_EQ(LineText(0), "AB");
    EXPECT_EQ(LineText(1), S(Johab("가")));
    EXPECT_EQ(LineText(2), "xy");
    EXPECT_TRUE(modal.messageBoxes.empty());
}

TEST_F(TextFileTest, LastLineWithoutLfIsALine) {
    EXPECT_EQ(Load(WriteFile("a.txt", "AB\r\n" + S(Johab("가")))), 1);
    ASSERT_EQ(lineCount, 2);
    EXPECT_EQ(LineText(1), S(Johab("가")));
}

TEST_F(TextFileTest, EmptyFilesGiveOneEmptyLine) {
    // The last literal is in two parts because a hex escape takes every hex digit after it:
    // written in one piece, the "a" and "f" of "after" would become part of the escape.
    for (const std::string bytes : {"", "\x1A",
                                    "\x1A"
                                    "after the end\n"}) {
        SCOPED_TRACE(bytes);
        // Two old lines are put in first, so each pass also shows that a load replaces the store
        // and does not add to it.
        SetLines({"old one", "old two"});
        EXPECT_EQ(Load(WriteFile("e.txt", bytes)), 1);
        EXPECT_EQ(lineCount, 1);
        EXPECT_EQ(LineText(0), "");
        EXPECT_EQ(lines[1], 0u); // the old second line was released
    }
    // Only the file that goes on after its Ctrl-Z mark is worth a warning.
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    // "after the end" is 13 bytes and its LF the 14th; the mark itself is not counted.
    EXPECT_NE(modal.messageBoxes[0].text.find("goes on for 14 bytes after its end-of-text mark"),
              std::string::npos)
        << modal.messageBoxes[0].text;
}

TEST_F(TextFileTest, CtrlZEndsTheFile) {
    EXPECT_EQ(Load(WriteFile("z.txt", "one\r\ntwo\x1Athree\r\nfour\r\n")), 1);
    ASSERT_EQ(lineCount, 2);
    EXPECT_EQ(LineText(1), "two");
}

TEST_F(TextFileTest, ReloadReleasesTheLinesBeyondTheNewEnd) {
    SetLines({"1", "2", "3", "4", "5"});
    // Counted with five blocks held. Two lines are loaded, so the store must end with three blocks
    // fewer, whether the first two were reused or replaced.
    const std::size_t before = GlobalBlocksInUse();
    EXPECT_EQ(Load(WriteFile("two.txt", "a\nb\n")), 1);
    EXPECT_EQ(lineCount, 2);
    for (int n = 2; n < 5; ++n) {
        EXPECT_EQ(lines[n], 0u);
    }
    EXPECT_EQ(GlobalBlocksInUse(), before - 3);
}

TEST_F(TextFileTest, TabsExpandToEightColumnStops) {
    EXPECT_EQ(Load(WriteFile("t.txt", "abc\tx\n\t\ty\n")), 1);
    // "abc" fills columns 0 to 2 and the tab runs to column 8, giving five spaces. On the next
    // line two tabs reach column 16.
    EXPECT_EQ(LineText(0), "abc     x");
    EXPECT_EQ(LineText(1), std::string(16, ' ') + "y");
}

TEST_F(TextFileTest, LongLineIsSplitIntoChunksAndTheUserIsTold) {
    std::string line;
    for (int i = 0; i < 160; ++i) {
        // The characters run from "!" to "z" and then start again, so a chunk taken from a wrong
        // offset would not compare equal.
        line += static_cast<char>('!' + i % 90);
    }
    EXPECT_EQ(Load(WriteFile("long.txt", line + "\r\nnext\r\n")), 1);
    ASSERT_EQ(lineCount, 3);
    // The 160 bytes are split after 151. The first chunk is held up to column 140, and the second
    // starts at byte 151 with the 9 bytes that remain.
    EXPECT_EQ(LineText(0), line.substr(0, 140));
    EXPECT_EQ(LineText(1), line.substr(151, 9));
    EXPECT_EQ(LineText(2), "next");
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    const MessageBoxCall& call = modal.messageBoxes[0];
    EXPECT_NE(call.text.find("1 line longer than 151 bytes was split"), std::string::npos)
        << call.text;
    EXPECT_EQ(call.text.find("cut"), std::string::npos) << call.text;
    EXPECT_EQ(call.style & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(call.owner, kOwner);
}

TEST_F(TextFileTest, LinesPast140ColumnsAreCutAndCounted) {
    const std::string wide(145, 'w');
    const std::string tabbed = std::string(139, 'a') + "\tzz"; // the tab reaches column 144
    EXPECT_EQ(Load(WriteFile("w.txt", wide + "\n" + wide + "\n" + tabbed + "\nshort\n")), 1);
    ASSERT_EQ(lineCount, 4);
    EXPECT_EQ(LineText(0), std::string(140, 'w'));
    // The tab starts at column 139 and is expanded whole, to five spaces, so the held line is 144
    // long. Only the "zz" after it is left out, and that makes this the third line counted as cut.
    EXPECT_EQ(LineText(2), std::string(139, 'a') + "     ");
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    const std::string& text = modal.messageBoxes[0].text;
    EXPECT_NE(text.find("3 lines longer than 140 columns were cut"), std::string::npos) << text;
    EXPECT_EQ(text.find("split"), std::string::npos) << text;
}

TEST_F(TextFileTest, WarningNamesEverythingLeftOutOnce) {
    // The 300 bytes split into chunks of 151 and 149, both held to 140 columns. With the line of
    // 145 that makes three lines in the store, so 4995 of the 5000 short ones still fit under
    // 4998.
    std::string bytes = std::string(300, 's') + "\n" + std::string(145, 'c') + "\n";
    for (int i = 0; i < 5000; ++i) {
        bytes += "x\n";
    }
    const std::string path = WriteFile("all.txt", bytes);
    EXPECT_EQ(Load(path), 1);
    EXPECT_EQ(lineCount, 4998);
    EXPECT_EQ(LineText(0), std::string(140, 's'));
    EXPECT_EQ(LineText(1), std::string(140, 's')); // bytes 151-290 of the long line
    EXPECT_EQ(LineText(2), std::string(140, 'c'));
    EXPECT_EQ(LineText(3), "x");
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    // The split line is counted only as split, though its chunks were shortened too; the one cut
    // line is that of 145 columns. The whole text is compared, so the order of the sentences is
    // fixed as well.
    ExpectMessage(0,
                  path + " was not loaded whole."
                         "\n1 line longer than 140 columns was cut."
                         "\n1 line longer than 151 bytes was split into several lines."
                         "\nThe file has more than 4998 lines; only the first 4998 were loaded."
                         "\nSaving the file will lose the text left out.",
                  "Warning!", true, MB_ICONEXCLAMATION);
}

// A zero byte cannot stand in a line of the store: it is loaded as a space,
// the text after it stays, and the warning says what happened.
TEST_F(TextFileTest, ZeroByteIsLoadedAsASpaceAndSaid) {
    // The length is given because a plain literal would end at its first zero byte: 7 bytes up to
    // the first LF and 3 for "ef" with its own.
    EXPECT_EQ(Load(WriteFile("nul.txt", std::string("ab\0cd\0\nef\n", 10))), 1);
    ASSERT_EQ(lineCount, 2);
    EXPECT_EQ(LineText(0), "ab cd ");
    EXPECT_EQ(LineText(1), "ef");
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    const std::string& text = modal.messageBoxes[0].text;
    // The count is of lines, not of zero bytes: two of them in the first line still make "1 line".
    EXPECT_NE(text.find("1 line holding a zero byte was loaded with a space for each zero byte"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("140 columns"), std::string::npos) << text;
}

TEST_F(TextFileTest, ExactlyFittingLinesGiveNoWarning) {
    const std::string full(140, 'f');
    const HCURSOR cursor = GetCursor();
    EXPECT_EQ(Load(WriteFile("fit.txt", full + "\r\n" + std::string(139, 'a') + "\t\n")), 1);
    EXPECT_EQ(LineText(0), full);
    // 139 characters and a tab to column 144 go past 140, but no text follows the tab, so nothing
    // is lost and no warning is due.
    EXPECT_EQ(LineText(1).size(), 144u);
    EXPECT_TRUE(modal.messageBoxes.empty());
    EXPECT_EQ(GetCursor(), cursor); // the wait cursor is gone again
}

TEST_F(TextFileTest, TwoByteCharacterAcrossColumn140StaysWhole) {
    // 가 begins at column 139 and ends at 141, past the limit, yet both its bytes are kept: where a
    // character begins decides. 나 begins at 141 and is dropped.
    const std::string line = std::string(139, 'a') + S(Johab("가나"));
    EXPECT_EQ(Load(WriteFile("k.txt", line + "\n")), 1);
    EXPECT_EQ(LineText(0), std::string(139, 'a') + S(Johab("가")));
}

TEST_F(TextFileTest, FileOf5000LinesLoadsItsFirst4998AndWarns) {
    std::string bytes;
    for (int i = 0; i < 5000; ++i) {
        bytes += std::to_string(i) + "\r\n";
    }
    EXPECT_EQ(Load(WriteFile("5000.txt", bytes)), 1);
    EXPECT_EQ(lineCount, 4998);
    // Each line holds its own number, so the last one held shows that none was skipped or loaded
    // twice on the way.
    EXPECT_EQ(LineText(4997), "4997");
    EXPECT_EQ(lines[4998], 0u);
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_NE(modal.messageBoxes[0].text.find("more than 4998 lines"), std::string::npos);
    EXPECT_EQ(modal.messageBoxes[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
}

TEST_F(TextFileTest, FileOfExactly4998LinesGivesNoWarning) {
    std::string bytes;
    for (int i = 0; i < 4998; ++i) {
        bytes += "x\n";
    }
    EXPECT_EQ(Load(WriteFile("4998.txt", bytes)), 1);
    EXPECT_EQ(lineCount, 4998);
    EXPECT_TRUE(modal.messageBoxes.empty());
    // One more line, even without its LF, is a longer file.
    EXPECT_EQ(Load(WriteFile("4999.txt", bytes + "y")), 1);
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
}

TEST_F(TextFileTest, ConvertsFromTheFileCode) {
    // KS 가 and the symbol ☆, 7-bit 가 and 한.
    EXPECT_EQ(Load(WriteFile("ks.txt", "\xB0\xA1 \xA1\xD9\n"), CodeKSWansung, 1), 1);
    EXPECT_EQ(LineText(0), S(Johab("가")) + " \xD9\x69");
    EXPECT_EQ(Load(WriteFile("7.txt", "_U}u\n"), Code7Bit, 1), 1);
    // Each pair of ASCII characters is one syllable in the 7-bit code: "_U" is 가 and "}u" is 한.
    EXPECT_EQ(LineText(0), S(Johab("가한")));
}

TEST_F(TextFileTest, SevenBitFileKeepsAsciiThatIsNoPair) {
    // "~ " and "} " are no pairs of the 7-bit code: text, not 핸 and 톡.
    EXPECT_EQ(Load(WriteFile("7.txt", "a ~ b } c _U\n"), Code7Bit, 1), 1);
    EXPECT_EQ(LineText(0), "a ~ b } c " + S(Johab("가")));
}

TEST_F(TextFileTest, CodeOneIsNeverConverted) {
    // Read as code 1 the bytes stay as they are, whatever `to` says.
    EXPECT_EQ(Load(WriteFile("j.txt", S(Johab("가")) + "\xD4\xA1\n"), 1, CodeKSWansung), 1);
    EXPECT_EQ(LineText(0), S(Johab("가")) + "\xD4\xA1");
    // Saved as code 1 likewise, whatever `from` says (in the loaded file's
    // form: LF lines, no end mark).
    SetLines({S(Johab("한"))});
    const std::string path = Path("out.txt");
    EXPECT_EQ(Save(path, CodeKSWansung, 1), 1);
    EXPECT_EQ(ReadFile(path), S(Johab("한")) + "\n");
}

TEST_F(TextFileTest, SavedFileIsByteExact) {
    // Nothing was loaded before this save, so it uses the form of a new file: CR LF after each
    // line and a Ctrl-Z at the end.
    SetLines({"a", "b"});
    const std::string path = Path("ab.txt");
    EXPECT_EQ(Save(path), 1);
    EXPECT_EQ(ReadFile(path), std::string("a\r\nb\r\n\x1A"));
    EXPECT_TRUE(modal.messageBoxes.empty());
}

TEST_F(TextFileTest, SaveConvertsAndCharactersWithoutAFormBecomeTwoSpaces) {
    // A special character is written as its KS symbol; one without a picture
    // has no form.
    SetLines({S(Johab("가")) + "\xD4\xA1\xD4\xFE" + "z"});
    const std::string path = Path("ks.txt");
    EXPECT_EQ(Save(path, 1, CodeKSWansung), 1);
    // 0xD4A1 becomes the symbol 0xA9E7. 0xD4FE has no form and becomes two spaces, as wide as the
    // two bytes it replaces, so "z" keeps its column.
    EXPECT_EQ(ReadFile(path), std::string("\xB0\xA1\xA9\xE7  z\r\n\x1A"));
}

TEST_F(TextFileTest, SaveConvertsOnlyCharactersBeginningBeforeByte146) {
    SetLines({std::string(149, 'a'), std::string(145, 'b') + S(Johab("가")) + "cc"});
    const std::string path = Path("limit.txt");
    EXPECT_EQ(Save(path, 1, CodeKSWansung), 1);
    // Of the 149 "a" only bytes 0 to 145 are written. In the second line 가 begins at byte 145, the
    // last place allowed, and is written whole; "cc" begins at 147 and is left out.
    EXPECT_EQ(ReadFile(path),
              std::string(146, 'a') + "\r\n" + std::string(145, 'b') + "\xB0\xA1\r\n\x1A");
    // Unconverted, the whole 149 bytes are written.
    EXPECT_EQ(Save(path), 1);
    EXPECT_EQ(ReadFile(path).substr(0, 151), std::string(149, 'a') + "\r\n");
}

TEST_F(TextFileTest, SaveStopsAtTheFirstEmptySlot) {
    SetLines({"a", "b", "c"});
    GlobalFree(lines[1]);
    // The slot is zeroed along with the release, so that neither Save nor TearDown meets a dead
    // handle. `lineCount` stays 3: it is the empty slot that ends the file.
    lines[1] = 0;
    const std::string path = Path("gap.txt");
    EXPECT_EQ(Save(path), 1);
    EXPECT_EQ(ReadFile(path), std::string("a\r\n\x1A"));
}

// ---- Failures ----

TEST_F(TextFileTest, MissingFileLeavesTheStoreUntouched) {
    SetLines({"keep"});
    const HGLOBAL block = lines[0];
    const std::string path = Path("missing.txt");
    EXPECT_EQ(Load(path), 0);
    EXPECT_EQ(lineCount, 1);
    // The same handle, not just the same text: the load must fail before it releases or replaces
    // any block.
    EXPECT_EQ(lines[0], block);
    EXPECT_EQ(LineText(0), "keep");
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    ExpectMessage(0, path, "Error Open File", true, MB_ICONHAND);
}

TEST_F(TextFileTest, OutOfMemoryLeavesOneEmptyLine) {
    std::string bytes;
    for (int i = 0; i < 10; ++i) {
        bytes += "line\n";
    }
    const std::string path = WriteFile("ten.txt", bytes);
    // More lines than the file has, so the slots beyond its end must be released as well when the
    // load fails halfway.
    SetLines({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
    FailNthAllocation(4); // the fifth line block
    EXPECT_EQ(Load(path), 0);
    EXPECT_EQ(lineCount, 1);
    EXPECT_EQ(LineText(0), "");
    for (int n = 1; n < 12; ++n) {
        EXPECT_EQ(lines[n], 0u) << n;
    }
    ASSERT_EQ(modal.messageBoxes.size(), 2u);
    // Two boxes in a fixed order: the one about memory belongs to the window with the focus, the
    // one naming the file to the owner passed to Load.
    ExpectMessage(0, "Not Enough Memory", "Error!", true, MB_ICONEXCLAMATION, GetFocus());
    ExpectMessage(1, "Error reading " + path + ".", "Error", false, MB_ICONEXCLAMATION);
}

TEST_F(TextFileTest, OnlyARegularFileIsLoadedAndTheMessageSaysWhatIsThere) {
    // A FIFO without a writer would hang the open for ever, a device would
    // never end: neither is opened, and the document stays as it was.
    const std::string fifo = Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folderPath = Path("folder");
    std::filesystem::create_directory(folderPath);
    struct Case {
        std::string path;
        const char* kind;
    };
    const Case cases[] = {
        {fifo, "a FIFO (named pipe)"},
        {folderPath, "a folder"},
        {"/dev/zero", "a character device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SetLines({"keep", "these"});
        // Cleared on each pass, so the count of one box below holds for this path alone.
        modal.Clear();
        EXPECT_EQ(Load(c.path), 0);
        EXPECT_EQ(lineCount, 2);
        EXPECT_EQ(LineText(0), "keep");
        ASSERT_EQ(modal.messageBoxes.size(), 1u);
        ExpectMessage(0, c.path + "\nis " + c.kind + ", not a text file.", "Error Open File", true,
                      MB_ICONHAND);
    }
}

TEST_F(TextFileTest, OutOfMemoryWithNoRoomEvenForTheEmptyLine) {
    const std::string path = WriteFile("one.txt", "line\n");
    FailAllAllocations();
    EXPECT_EQ(Load(path), 0);
    // Ended before the checks, so the failure covers the load and nothing after it. LineText is
    // not used below, as it reports an empty slot as a failed check.
    ClearAllocFailures();
    EXPECT_EQ(lineCount, 1);
    EXPECT_EQ(lines[0], 0u); // the engine makes the block when the line is next used
    EXPECT_EQ(modal.messageBoxes.size(), 2u);
}

TEST_F(TextFileTest, FileThatCannotBeCreated) {
    SetLines({"a"});
    // The folders on the way do not exist, and a save does not create them.
    const std::string path = Path("no/such/dir/x.txt");
    EXPECT_EQ(Save(path), 0);
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    ExpectMessage(0, "Error Opening " + path + ".", "Error", false, MB_ICONHAND);
}

TEST_F(TextFileTest, ADeviceIsNoFileToSaveInto) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    SetLines({"a", "b"});
    EXPECT_EQ(Save("/dev/full"), 0);
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    // /dev/full can be opened and fails only when written to, so a message about opening shows
    // that the device was refused before any line was sent to it.
    ExpectMessage(0, "Error Opening /dev/full.", "Error", false, MB_ICONHAND);
}

TEST_F(TextFileTest, LongPathsInMessagesAreCutNotOverrun) {
    // Each name is 200 characters, short enough for common file systems, but the path as a whole
    // is longer than the message holds. The save fails because the folder of "p" does not exist.
    const std::string path = Path(std::string(200, 'p') + "/" + std::string(200, 'q'));
    SetLines({"a"});
    EXPECT_EQ(Save(path), 0);
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    // The described text is cut to its buffer; the reason follows it.
    EXPECT_EQ(modal.messageBoxes[0].text.find('\n'), 255u);
    EXPECT_EQ(modal.messageBoxes[0].text.substr(0, 14), "Error Opening ");
}

} // namespace
