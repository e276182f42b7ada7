// Save State and Restore State through the frame.
#include <sys/stat.h>

#include <cstring>

#include "FrameTestSupport.h"
#include "platform/Application.h"
#include "platform/ScrollBar.h"
#include "shell/DesktopFile.h"

namespace {

// Drives the frame's save and restore commands and checks three things: the bytes of the desktop
// file, the windows that come back and the messages shown. A test either saves real windows and
// decodes the result, or encodes records by hand, writes them to the frame's desktop path and
// restores them. Start() has to run first, since the frame pointer and that path come from it, and
// answers for modal dialogs are queued before the command that asks for them. The numbered text
// lines let a test shift a file's content by a known amount.
std::string Lines(int from, int to) {
    std::string text;
    for (int n = from; n < to; ++n) {
        text += "line " + std::to_string(n) + "\n";
    }
    return text;
}

class FrameDesktopTest : public FrameTest {
protected:
    // Reads the path from the frame at each call, so a test that changes desktopPath gets the new
    // place. Needs a started frame.
    std::vector<BYTE> DesktopBytes() {
        const std::string bytes = Read(frame->desktopPath);
        return std::vector<BYTE>(bytes.begin(), bytes.end());
    }
    void WriteDesktop(const std::vector<BYTE>& bytes) {
        Write(frame->desktopPath, std::string(bytes.begin(), bytes.end()));
    }
    // The answer is queued first because the dialog runs inside the command. Returning the last
    // document relies on a newly opened window being added at the end of Documents().
    THangulEditor* Open(const std::string& path) {
        modal.QueueFileDialogAnswer(IDOK, path);
        Command(CM_OPENFILE);
        return Documents().back();
    }
};

// Windows #1 to #3 are made and #2 is closed, which leaves a gap in the numbers. The file keeps
// the counter as it stood, but the restored windows are numbered by their place, so the former #3
// comes back as #2.
TEST_F(FrameDesktopTest, ThreeWindowsOneClosedSavesTheExample) {
    Start();
    Command(CM_NEWWINDOW);
    Command(CM_NEWWINDOW);
    Documents()[1]->CloseWindow();
    ASSERT_EQ(Documents().size(), 2u);
    Command(CM_SAVESTATE);
    EXPECT_TRUE(modal.messageBoxes.empty());
    const std::vector<BYTE> bytes = DesktopBytes();
    // 276 = 2 bytes of counter + 2 records of 96 + 82 bytes after the records.
    ASSERT_EQ(bytes.size(), 276u);
    // The counter is the next window number, 4 after three windows, stored low byte first.
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(bytes[1], 0);
    const DesktopContents c = DecodeDesktop(bytes);
    ASSERT_EQ(c.records.size(), 2u);
    EXPECT_EQ(RecordFileName(c.records[0]), "");
    EXPECT_EQ(c.records[0].readCode, 1);
    // Restore: "#1" and "#2" (the former first and third), the next new one "#4".
    Command(CM_NEWWINDOW);
    Command(CM_RESTORESTATE);
    const auto docs = Documents();
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[0]->Title, "#1");
    EXPECT_EQ(docs[1]->Title, "#2");
    EXPECT_EQ(frame->nextWindowNo, 4);
    Command(CM_NEWWINDOW);
    EXPECT_EQ(Documents().back()->Title, "#4");
}

TEST_F(FrameDesktopTest, RestoreFollowsGrownAndShrunkFiles) {
    Start();
    Write(Path("GROW.TXT"), Lines(0, 100));
    Write(Path("SHRINK.TXT"), Lines(0, 100));
    Write(Path("GONE.TXT"), Lines(0, 100));
    for (const char* name : {"GROW.TXT", "SHRINK.TXT", "GONE.TXT"}) {
        THangulEditor* doc = Open(Path(name));
        TEditBuffer& b = *doc->buffer;
        b.topLine = 50;
        b.caretRow = 3;
        b.curLine = 53;
        b.layout2 = 0;
    }
    Command(406); // the frame's read code stays what the menu shows
    Command(CM_SAVESTATE);
    // Lines(-10, 100) puts ten lines in front of the old text, so what stood at index 50 is now at
    // 60 and the current line moves from 53 to 63.
    Write(Path("GROW.TXT"), Lines(-10, 100));
    Write(Path("SHRINK.TXT"), Lines(80, 100));
    // The vanished file still gets its window, holding one line, so the count below is the start
    // window plus three.
    std::filesystem::remove(Path("GONE.TXT"));
    modal.Clear();
    Command(CM_RESTORESTATE);
    const auto docs = Documents();
    ASSERT_EQ(docs.size(), 4u);
    EXPECT_EQ(docs[1]->buffer->topLine, 60);
    EXPECT_EQ(docs[1]->buffer->curLine, 63);
    EXPECT_EQ(docs[1]->buffer->layout2, 0);
    // The code comes from the record: the files were read in code 1, and the frame's read code was
    // changed to 6 only afterwards.
    EXPECT_EQ(docs[1]->loadCode, 1);
    EXPECT_EQ(GetScrollPos(docs[1]->HWindow, SB_VERT), 60);
    EXPECT_EQ(docs[2]->buffer->topLine, 0);
    EXPECT_EQ(docs[3]->buffer->topLine, 0);
    EXPECT_EQ(docs[3]->buffer->lineCount, 1);
    EXPECT_EQ(frame->codeConverter->readCode, 6);
    // The vanished file's load reported itself; the restore has no message of its own.
    for (const MessageBoxCall& m : modal.messageBoxes) {
        EXPECT_NE(m.caption, "Disk error");
    }
}

TEST_F(FrameDesktopTest, StoredCodesAreUsedAndUnknownOnesRead1) {
    Start();
    DesktopRecord a;
    std::strcpy(a.fileName.data(), "A.TXT");
    a.readCode = 6;
    DesktopRecord b = a;
    // 10 is the code no reader knows; its window falls back to 1, while 6, 8 and 9 are kept as
    // stored.
    b.readCode = 10;
    DesktopRecord utf8 = a;
    utf8.readCode = 8;
    DesktopRecord cp949 = a;
    cp949.readCode = 9;
    const DesktopRecord records[] = {a, b, utf8, cp949};
    // The counter is one more than the number of windows, here 5 for four records.
    WriteDesktop(EncodeDesktop(5, records));
    Write(Path("A.TXT"), "a\n");
    Command(CM_RESTORESTATE);
    const auto docs = Documents();
    ASSERT_EQ(docs.size(), 4u);
    EXPECT_EQ(docs[0]->loadCode, 6);
    EXPECT_EQ(docs[1]->loadCode, 1);
    EXPECT_EQ(docs[2]->loadCode, 8);
    EXPECT_EQ(docs[3]->loadCode, 9);
    // The record holds the bare name, and the restored document carries the full path in the start
    // folder.
    EXPECT_EQ(docs[0]->fileName, Path("A.TXT"));
}

TEST_F(FrameDesktopTest, CountersZeroAndOneCloseEverythingAndRestoreNothing) {
    Start();
    for (const WORD counter : {WORD{0}, WORD{1}}) {
        // Gives each round a window to close, since the first round leaves none behind.
        Command(CM_NEWWINDOW);
        DesktopRecord r;
        // One record is present in the file, yet with counter 0 or 1 it must not be opened.
        WriteDesktop(EncodeDesktop(counter, std::span(&r, 1)));
        Command(CM_RESTORESTATE);
        EXPECT_TRUE(Documents().empty()) << counter;
        EXPECT_EQ(frame->nextWindowNo, counter);
    }
    EXPECT_TRUE(modal.messageBoxes.empty());
}

TEST_F(FrameDesktopTest, MissingTruncatedAndRefused) {
    Start();
    Command(CM_RESTORESTATE);
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_EQ(modal.messageBoxes[0].text, "Unable to open desktop file.");
    EXPECT_EQ(modal.messageBoxes[0].caption, "Disk error");
    EXPECT_EQ(modal.messageBoxes[0].style, MB_OK | MB_ICONEXCLAMATION);
    // With no file to read, the restore gives up before closing anything, so the start window
    // stays.
    EXPECT_EQ(Documents().size(), 1u);

    DesktopRecord r;
    const DesktopRecord two[] = {r, r};
    std::vector<BYTE> bytes = EncodeDesktop(3, two);
    bytes.resize(2 + 96 + 50); // ends inside the second record
    WriteDesktop(bytes);
    modal.Clear();
    Command(CM_RESTORESTATE);
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_EQ(modal.messageBoxes[0].text, "Error reading desktop file.");
    EXPECT_EQ(Documents().size(), 1u); // the whole first record
    // The counter is taken over even though the reading failed later, in the second record.
    EXPECT_EQ(frame->nextWindowNo, 3);

    // A document whose owner cancels closing stops the restore silently.
    Documents()[0]->buffer->modified = 1;
    modal.Clear();
    modal.QueueMessageBoxAnswer(IDCANCEL);
    // Counter 9 makes a restore that went on after Cancel visible: nextWindowNo would no longer be
    // 3.
    WriteDesktop(EncodeDesktop(9, {}));
    Command(CM_RESTORESTATE);
    EXPECT_EQ(modal.messageBoxes.size(), 1u); // the question only
    EXPECT_EQ(frame->nextWindowNo, 3);
    EXPECT_EQ(Documents().size(), 1u);
}

TEST_F(FrameDesktopTest, LowMemoryClosesTheRestoredWindows) {
    Start();
    DesktopRecord r;
    WriteDesktop(EncodeDesktop(2, std::span(&r, 1)));
    SetLowMemoryForTests(true);
    Command(CM_RESTORESTATE);
    // Reset before the first assertion, because a failing ASSERT leaves the test at once and would
    // keep the setting on for later tests.
    SetLowMemoryForTests(false);
    EXPECT_TRUE(Documents().empty());
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_EQ(modal.messageBoxes[0].text, "Not enough memory to open file.");
}

TEST_F(FrameDesktopTest, WriteFailureIsReported) {
    Start();
    // A missing parent folder makes creating the file fail whatever rights the user running the
    // tests has.
    frame->desktopPath = (start / "no-such-folder" / "MHANFILE.DSK").string();
    Command(CM_SAVESTATE);
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_EQ(modal.messageBoxes[0].text, "Unable to write desktop file.");
    EXPECT_EQ(modal.messageBoxes[0].caption, "Disk error");
}

TEST_F(FrameDesktopTest, LongPathsAreStoredRelativeOrLeftOut) {
    // A start folder so deep that its own path fills the name field.
    const std::filesystem::path deep = start / std::string(70, 's');
    std::filesystem::create_directories(deep);
    // Must come before Start(), which takes the start folder from the current directory.
    std::filesystem::current_path(deep);
    Start();
    // Guards the premise: with a shorter start folder the full path might fit, and the test would
    // not show that the relative name is used.
    ASSERT_GT(frame->startDir.size(), 80u);
    Write((deep / "NEAR.TXT").string(), "near\n");
    const std::filesystem::path far = root / std::string(90, 'f');
    std::filesystem::create_directories(far);
    Write((far / "FAR.TXT").string(), "far\n");
    Open((deep / "NEAR.TXT").string());
    // This file, window #3, lies outside the start folder and its path is too long, so it gets no
    // record and the message names it. NEAR.TXT, window #2, is stored by its 8-character relative
    // name.
    Open((far / "FAR.TXT").string());
    Command(CM_SAVESTATE);
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_NE(modal.messageBoxes[0].text.find("#3"), std::string::npos);
    EXPECT_EQ(modal.messageBoxes[0].text.find("#2"), std::string::npos);
    const DesktopContents c = DecodeDesktop(DesktopBytes());
    ASSERT_EQ(c.records.size(), 2u);
    EXPECT_EQ(RecordFileName(c.records[1]), "NEAR.TXT");
    modal.Clear();
    Command(CM_RESTORESTATE);
    const auto docs = Documents();
    ASSERT_EQ(docs.size(), 2u);
    // The relative name is joined to the start folder again, giving back the path it was opened
    // with.
    EXPECT_EQ(docs[1]->fileName, (deep / "NEAR.TXT").string());
    EXPECT_EQ(docs[1]->untitled, 0);
    EXPECT_TRUE(modal.messageBoxes.empty());
}

// A desktop file of thousands of records (100 000 random bytes made one of
// 1041) opens at most MaxRestoredWindows windows and shows one message,
// however many of its files could not be opened.
TEST_F(FrameDesktopTest, AHugeRestoreOpensWhatTheProgramHoldsWithOneMessage) {
    Start();
    // 50 records beyond the limit; these are the 50 windows the message reports as not opened.
    std::vector<DesktopRecord> records(MaxRestoredWindows + 50);
    for (std::size_t k = 0; k < records.size(); ++k) {
        const std::string name = "MISSING" + std::to_string(k) + ".TXT";
        std::strcpy(records[k].fileName.data(), name.c_str());
    }
    WriteDesktop(EncodeDesktop(static_cast<WORD>(records.size() + 1), records));
    modal.Clear();
    Command(CM_RESTORESTATE);
    EXPECT_EQ(Documents().size(), MaxRestoredWindows);
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    const MessageBoxCall& only = modal.messageBoxes[0];
    EXPECT_EQ(only.caption, "Disk error");
    EXPECT_NE(only.text.find("50 windows of the desktop file were not opened"), std::string::npos)
        << only.text;
    EXPECT_NE(only.text.find("MISSING0.TXT"), std::string::npos) << only.text;
    // Each opened window has a missing file. The message names five of them and counts the rest,
    // hence the limit minus 5.
    EXPECT_NE(only.text.find("and " + std::to_string(MaxRestoredWindows - 5) + " more"),
              std::string::npos)
        << only.text;
}

// A record naming a FIFO (or a device) neither hangs the restore in open
// nor reads without end: the window says what is there.
TEST_F(FrameDesktopTest, ARecordNamingAFifoOrADeviceIsRefusedAndSaysWhatItIs) {
    Start();
    const std::string fifo = Path("PIPE");
    // Nothing ever opens the pipe for writing, so a plain blocking open for reading would wait
    // forever.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    DesktopRecord pipe;
    std::strcpy(pipe.fileName.data(), fifo.c_str());
    DesktopRecord zero;
    std::strcpy(zero.fileName.data(), "/dev/zero");
    zero.readCode = 8; // UTF-8
    const DesktopRecord records[] = {pipe, zero};
    WriteDesktop(EncodeDesktop(3, records));
    modal.Clear();
    Command(CM_RESTORESTATE);
    ASSERT_EQ(Documents().size(), 2u);
    // Both records still get a window, but an untitled one, and a single message covers both
    // refusals.
    EXPECT_EQ(Documents()[0]->untitled, 1);
    EXPECT_EQ(Documents()[1]->untitled, 1);
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_NE(modal.messageBoxes[0].text.find("a FIFO (named pipe)"), std::string::npos)
        << modal.messageBoxes[0].text;
    EXPECT_NE(modal.messageBoxes[0].text.find("a character device"), std::string::npos)
        << modal.messageBoxes[0].text;
}

TEST_F(FrameDesktopTest, SaveStateReplacesAPlantedLinkAndLeavesItsTarget) {
    Start();
    const std::string victim = (root / "victim.txt").string();
    Write(victim, "victim");
    // create_symlink fails if the name is taken, while remove accepts a missing file.
    std::filesystem::remove(frame->desktopPath);
    // A relative link target is resolved from the folder of the link, so this one leads from the
    // start folder up to root.
    std::filesystem::create_symlink("../victim.txt", frame->desktopPath);
    Command(CM_SAVESTATE);
    EXPECT_TRUE(modal.messageBoxes.empty());
    EXPECT_FALSE(std::filesystem::is_symlink(frame->desktopPath));
    // Had the save written through the link, this text would now be desktop data.
    EXPECT_EQ(Read(victim), "victim");
    // One window: 2 bytes of counter, one record of 96 and the 82 bytes at the end.
    EXPECT_EQ(DesktopBytes().size(), 2u + 96u + 82u);
}

} // namespace
