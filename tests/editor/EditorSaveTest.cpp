// Saving through the editor window: Save, the save-code question, the backup,
// Save As, the close question, round trips in every code and failed writes.
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "EditorTestSupport.h"
#include "codedialog/CodeColors.h"
#include "codedialog/THanCodeDialog.h"
#include "codes/CodeConversion.h"
#include "editor/EditorCommands.h"
#include "editor/EditorPaths.h"

namespace {

using EditorSaveTest = EditorTest;

// Feeds the text to the window one character at a time, the way keystrokes arrive, so modified,
// cursor and undo state change as they would for a user. Hangul mode is switched off first, or
// letters would be composed into syllables; it stays off afterwards.
void TypeText(THangulEditor& e, std::string_view text) {
    e.buffer->hangulMode = 0;
    for (const char c : text) {
        // The cast keeps a byte above 0x7F from being sign-extended into a negative character
        // code.
        DeliverChar(e.HWindow, static_cast<unsigned char>(c), 0, 1);
    }
}

// Reads the title back from the window itself, so a stale caption shows up even when the editor's
// own name field is right. A caption over 511 bytes would be cut.
std::string Caption(const THangulEditor& e) {
    char caption[512] = {};
    GetWindowText(e.HWindow, caption, sizeof caption);
    return caption;
}

// Both ways into a save are tried, the direct call and the menu command. With nothing typed, Save
// reports success without opening a dialog, since there is nothing to lose.
TEST_F(EditorSaveTest, UntitledUnchangedSaveWritesNothing) {
    THangulEditor* e = frame.Open();
    EXPECT_TRUE(e->Save());
    SendMessage(e->HWindow, WM_COMMAND, CM_SAVEFILE, 0);
    EXPECT_TRUE(modal.fileDialogs.empty());
    EXPECT_TRUE(modal.messageBoxes.empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.Root()));
}

TEST_F(EditorSaveTest, CloseWithoutChangesNeverAsks) {
    const std::string path = folder.Path("a.txt");
    // The file has no closing 0x1A, which a save would add, so unchanged bytes at the end show
    // that it was not rewritten.
    WriteBytes(path, "a\r\n");
    THangulEditor* e = frame.Open(path.c_str());
    // A second, untitled window makes CloseChildren pass over both kinds of document.
    frame.Open(nullptr, "#2");
    EXPECT_TRUE(e->CanClose());
    EXPECT_TRUE(frame.CloseChildren());
    EXPECT_TRUE(modal.messageBoxes.empty());
    EXPECT_EQ(ReadBytes(path), "a\r\n");
}

// Each row opens a window, changes the text and answers the close question. The result of CanClose
// and the bytes on disk are checked separately, because No allows closing without writing, while a
// cancelled file dialog refuses both.
TEST_F(EditorSaveTest, CloseQuestionAnswers) {
    struct Case {
        const char* name;
        bool titled;
        int answer;
        BOOL mayClose;
        bool written;
        // A percent sign stands for the full path, which is known only once the test folder
        // exists.
        const char* text;
    };
    const Case cases[] = {
        {"Cancel stays open", true, IDCANCEL, FALSE, false, "File \"%\" has changed.  Save?"},
        {"No closes unsaved", true, IDNO, TRUE, false, "File \"%\" has changed.  Save?"},
        {"Yes saves", true, IDYES, TRUE, true, "File \"%\" has changed.  Save?"},
        {"untitled Cancel", false, IDCANCEL, FALSE, false, "Untitled file has changed.  Save?"},
        {"untitled Yes, dialog cancelled", false, IDYES, FALSE, false,
         "Untitled file has changed.  Save?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        modal.Clear();
        const std::string path = folder.Path("c.txt");
        // Written again for each row, because the Yes row changes the file.
        WriteBytes(path, "old\r\n\x1A");
        THangulEditor* e = frame.Open(c.titled ? path.c_str() : nullptr);
        TypeText(*e, "new ");
        modal.QueueMessageBoxAnswer(c.answer);
        // Only the untitled Yes row gets as far as a file dialog. Cancelling it makes the save
        // fail, and a failed save must keep the window open or the text would be lost.
        modal.QueueFileDialogAnswer(IDCANCEL);
        EXPECT_EQ(e->CanClose(), c.mayClose);
        ASSERT_GE(modal.messageBoxes.size(), 1u);
        std::string text = c.text;
        if (const auto at = text.find('%'); at != std::string::npos) {
            text.replace(at, 1, path);
        }
        EXPECT_EQ(modal.messageBoxes[0].text, text);
        EXPECT_EQ(modal.messageBoxes[0].caption, "File Changed");
        EXPECT_EQ(modal.messageBoxes[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);
        // The cursor starts at the top left, so the typed text lands in front of the old word.
        EXPECT_EQ(ReadBytes(path), c.written ? "new old\r\n\x1A" : "old\r\n\x1A");
        // The text is still unsaved in several rows; clearing the flag keeps CloseWindow from
        // raising another question.
        e->buffer->modified = 0;
        e->CloseWindow();
    }
}

// The backup holds the bytes that were on disk just before the save, not the new text. Only one
// generation is kept: after typing x and then y, the backup moves from the original to the version
// with x.
TEST_F(EditorSaveTest, SaveMakesTheBackupAndClearsModified) {
    const std::string path = folder.Path("letter.txt");
    WriteBytes(path, "a\r\nb\r\n\x1A");
    THangulEditor* e = frame.Open(path.c_str());
    TypeText(*e, "x");
    SendMessage(e->HWindow, WM_COMMAND, CM_SAVEFILE, 0);
    EXPECT_EQ(ReadBytes(path), "xa\r\nb\r\n\x1A");
    EXPECT_EQ(ReadBytes(folder.Path("letter.BAK")), "a\r\nb\r\n\x1A");
    EXPECT_EQ(e->buffer->modified, 0);
    EXPECT_EQ(e->untitled, 0);
    EXPECT_TRUE(modal.dialogs.empty()) << "read and saved in code 1: no question";
    // The next save replaces the old backup.
    TypeText(*e, "y");
    e->Save();
    EXPECT_EQ(ReadBytes(folder.Path("letter.BAK")), "xa\r\nb\r\n\x1A");
}

// A syllable still being composed has to be finished before the text is written or the modified
// flag is tested, otherwise the last syllable typed would be dropped silently. The first round
// goes through the Save command, the second through the close question.
TEST_F(EditorSaveTest, TheSyllableInCompositionIsSavedAndAskedAbout) {
    const std::string path = folder.Path("greeting.txt");
    WriteBytes(path, "\x1A");
    for (const bool close : {false, true}) {
        THangulEditor* e = frame.Open(path.c_str());
        e->buffer->hangulMode = 1;
        for (const char c : std::string_view("gks")) { // 한, still in composition
            DeliverChar(e->HWindow, static_cast<unsigned char>(c), 0, 1);
        }
        // Without this check the test could pass on a syllable that had already been completed by
        // itself.
        ASSERT_NE(e->buffer->imeState, 0);
        if (close) {
            // The close question covers the syllable too: Yes saves it.
            modal.QueueMessageBoxAnswer(IDYES);
            EXPECT_TRUE(e->CanClose());
            ASSERT_EQ(modal.messageBoxes.size(), 1u);
            EXPECT_EQ(modal.messageBoxes[0].caption, "File Changed");
        } else {
            SendMessage(e->HWindow, WM_COMMAND, CM_SAVEFILE, 0);
        }
        EXPECT_EQ(e->buffer->imeState, 0);
        EXPECT_EQ(e->buffer->modified, 0);
        EXPECT_EQ(ReadBytes(path), J("한") + "\r\n\x1A");
        // Empties the document on disk again, so the second round starts from the same state and
        // cannot pass on the first round's result.
        WriteBytes(path, "\x1A");
        modal.messageBoxes.clear();
    }
}

// The name is worked out from the text of the path alone, so no window or folder is needed. The
// last dot of the last component starts the extension to be replaced. A dot in a folder name or at
// the very start of the file name does not count, and then .BAK is appended: .profile gives
// .profile.BAK, while archive.tar.gz loses only .gz.
TEST(EditorPathsTest, BackupNames) {
    struct Case {
        const char* path;
        const char* backup;
    };
    const Case cases[] = {
        {"/home/a/letter.txt", "/home/a/letter.BAK"},
        {"/home/a/README", "/home/a/README.BAK"},
        {"/home/a/my.dir/notes", "/home/a/my.dir/notes.BAK"},
        {"/home/a/my.dir/file.txt", "/home/a/my.dir/file.BAK"},
        {"/home/a/archive.tar.gz", "/home/a/archive.tar.BAK"},
        {"/home/a/.profile", "/home/a/.profile.BAK"},
        {"/home/a/trailing.", "/home/a/trailing.BAK"},
        {"notes.txt", "notes.BAK"},
        {"plain", "plain.BAK"},
        {"/home/a/한글.txt", "/home/a/한글.BAK"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BackupName(c.path), c.backup) << c.path;
    }
    EXPECT_EQ(LastPathComponent("/home/a/my.dir/notes"), "notes");
    EXPECT_EQ(LastPathComponent("notes"), "notes");
    // A path that ends in a slash has an empty last component, not the folder's name.
    EXPECT_EQ(LastPathComponent("/home/a/"), "");
}

// Repeats the naming rules with real saves, to show that the backup lands beside the file and
// holds its former bytes.
TEST_F(EditorSaveTest, BackupOnDiskForEachKindOfName) {
    struct Case {
        const char* folderName; // made inside the test folder ("" for none)
        const char* file;
        // Null where the file already bears its backup name, so that no separate copy can be
        // expected.
        const char* backup;
    };
    const Case cases[] = {
        {"", "letter.txt", "letter.BAK"},
        {"", "README", "README.BAK"},
        {"my.dir", "notes", "notes.BAK"},
        {"", "old.BAK", nullptr}, // its own backup name: left alone, then overwritten
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // An empty folder name leaves the path at the test folder, and creating a folder that
        // exists already is no error.
        const std::filesystem::path dir = folder.Root() / c.folderName;
        std::filesystem::create_directories(dir);
        const std::string path = (dir / c.file).string();
        WriteBytes(path, "before\r\n\x1A");
        THangulEditor* e = frame.Open(path.c_str());
        TypeText(*e, "+");
        ASSERT_TRUE(e->Save());
        EXPECT_EQ(ReadBytes(path), "+before\r\n\x1A");
        if (c.backup != nullptr) {
            EXPECT_EQ(ReadBytes((dir / c.backup).string()), "before\r\n\x1A");
        }
        e->CloseWindow();
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Root() / "my.BAK"))
        << "a dot in a folder name is no extension";
}

// The question depends on loadCode and saveCode being different. Saving does not change loadCode,
// so a file read in 6 and saved in 1 still differs at the next save and is asked about again;
// picking 6 makes the two equal and ends the questions.
TEST_F(EditorSaveTest, SaveCodeQuestionAtEverySaveUntilTheCodesAgree) {
    struct Case {
        const char* name;
        int choice; // the code picked at each question
        // How many of the three saves opened the dialog.
        int questions;
        int16 saveCode;
    };
    const Case cases[] = {
        {"read 6, saved 1: asks every time", 1, 3, 1},
        {"read 6, saved 6: asks once", 6, 1, 6},
        {"no conversion reads as 1", 0, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        modal.Clear();
        frame.converter.readCode = 6;
        const std::string path = folder.Path("ks.txt");
        WriteBytes(path, "ks\r\n");
        THangulEditor* e = frame.Open(path.c_str());
        EXPECT_EQ(e->loadCode, 6);
        // Three answers are queued even for the row that uses one, so an unwanted second question
        // would be answered and counted.
        for (int i = 0; i < 3; ++i) {
            QueueCodeChoice(modal, c.choice);
        }
        for (int i = 0; i < 3; ++i) {
            // Each save needs a fresh change, since the previous one cleared the modified flag.
            TypeText(*e, "z");
            EXPECT_TRUE(e->Save());
        }
        EXPECT_EQ(static_cast<int>(modal.dialogs.size()), c.questions);
        EXPECT_EQ(modal.dialogs[0].resourceName, "HanCodeDlg");
        EXPECT_EQ(modal.dialogs[0].parent, e->HWindow);
        EXPECT_EQ(e->saveCode, c.saveCode);
        EXPECT_EQ(e->loadCode, 6);
        // Drops the answers left unused, two of them in the row that asks once, before they can
        // reach the next row's dialogs.
        modal.dialogActions.clear();
        e->CloseWindow();
    }
}

TEST_F(EditorSaveTest, CancelledSaveCodeWritesNothing) {
    frame.converter.readCode = 2;
    const std::string path = folder.Path("s.txt");
    WriteBytes(path, "s\r\n");
    THangulEditor* e = frame.Open(path.c_str());
    // A remembered choice that is neither the read code 2 nor the save code 1: if Cancel took it
    // over, saveCode would come out as 4.
    e->codeChoice = CodeToColor(4);
    TypeText(*e, "q");
    QueueCodeCancel(modal);
    EXPECT_FALSE(e->Save());
    EXPECT_EQ(ReadBytes(path), "s\r\n");
    // The question comes before any work on the disk, so a cancel leaves no backup either.
    EXPECT_FALSE(std::filesystem::exists(folder.Path("s.BAK")));
    EXPECT_EQ(e->saveCode, 1);
    EXPECT_EQ(e->buffer->modified, 1);
    // The command alone asks too, and OK sets the save code.
    QueueCodeChoice(modal, 5);
    // This command sets the save code without writing the document, and the code the file was read
    // in stays as it was.
    SendMessage(e->HWindow, WM_COMMAND, CM_DESTCODE, 0);
    EXPECT_EQ(e->saveCode, 5);
    EXPECT_EQ(e->loadCode, 2);
}

// The dialog text is Johab while paths are UTF-8, so the file name has to be converted before it
// goes into the prompt. Only the last path component is shown.
TEST_F(EditorSaveTest, SaveCodeQuestionNamesTheFileInJohab) {
    const std::string path = folder.Path("편지.txt");
    WriteBytes(path, "p\r\n");
    THangulEditor* e = frame.Open(path.c_str());
    std::string prompt;
    // The prompt is copied while the dialog is running, because it belongs to the dialog object.
    // The cast relies on the code dialog being the one AskSaveCode opens.
    modal.QueueDialogAction([&](TDialog& d) {
        prompt = reinterpret_cast<const char*>(static_cast<THanCodeDialog&>(d).prompt.data());
        return IDCANCEL;
    });
    EXPECT_FALSE(e->AskSaveCode());
    EXPECT_EQ(prompt, J("저장할 화일 편지.txt 의 한글코드는?"));
}

// For each code the test builds the expected bytes itself, opens them, saves them back and
// compares byte for byte. It then switches to a different code and reads the result in a second
// window, so an error in writing cannot be hidden by the editor's own memory of the text.
TEST_F(EditorSaveTest, RoundTripsInEveryCode) {
    // Mixed text, an empty line, pure Hangul and pure ASCII, since a line may or may not need
    // converting.
    const std::vector<std::string> johab = {J("한글 코드 ABC"), "", J("가나다라 마바사"),
                                            "plain 123"};
    for (int16 code = 1; code <= 7; ++code) {
        SCOPED_TRACE(code);
        modal.Clear();
        // The file in that code, as another program would have written it.
        std::string bytes;
        for (const std::string& line : johab) {
            std::array<BYTE, ConvertedLineSize> out{};
            // A result of 0 means that the output is not to be used, and the line goes in with its
            // own bytes.
            if (ConvertLine(reinterpret_cast<const BYTE*>(line.c_str()), out.data(), 1, code) !=
                0) {
                bytes += reinterpret_cast<const char*>(out.data());
            } else {
                bytes += line;
            }
            bytes += "\r\n";
        }
        bytes += '\x1A';
        const std::string path = folder.Path("code" + std::to_string(code) + ".txt");
        WriteBytes(path, bytes);
        // The converter reports this code for the next file opened, so it must be set before Open.
        frame.converter.readCode = code;
        THangulEditor* e = frame.Open(path.c_str());
        EXPECT_EQ(LinesOf(*e), johab);
        // Saved back in the code it was read in (picked at the question,
        // which only code 1 does not need).
        if (code != 1) {
            QueueCodeChoice(modal, code);
        }
        // Set by hand: the save must take place although the text is unchanged, or the bytes could
        // not be compared with the original.
        e->buffer->modified = 1;
        ASSERT_TRUE(e->Save());
        EXPECT_EQ(ReadBytes(path), bytes);
        EXPECT_EQ(static_cast<int>(modal.dialogs.size()), code == 1 ? 0 : 1);
        EXPECT_EQ(e->saveCode, code);
        // And written in another code through the question.
        const int16 other = code == 6 ? 2 : 6;
        modal.dialogActions.clear();
        // Two answers are needed, one for the command here and one for the save below, which asks
        // again because the new save code still differs from the read code.
        QueueCodeChoice(modal, other);
        SendMessage(e->HWindow, WM_COMMAND, CM_DESTCODE, 0);
        e->buffer->modified = 1;
        QueueCodeChoice(modal, other);
        ASSERT_TRUE(e->Save());
        frame.converter.readCode = other;
        // Read afresh from disk in the other code while the first window is still open on the same
        // file.
        THangulEditor* back = frame.Open(path.c_str(), "#9");
        EXPECT_EQ(LinesOf(*back), johab);
        modal.dialogActions.clear();
        back->CloseWindow();
        e->CloseWindow();
    }
}

// A character that the target code cannot express would be lost on saving, so the editor counts
// them over the whole document and asks once. Only Yes goes on. No leaves the file and the
// modified flag alone.
TEST_F(EditorSaveTest, AsksAboutCharactersWithoutAForm) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int16 code;
        int answer;        // to the question, 0 when none is expected
        // Just the part of the message with the number, which also covers singular and plural: two
        // characters on the first line and one on the second give "3 characters that have".
        const char* count; // in the question's text
        bool written;
    };
    // A special code without a picture: no form in KS C 5601.
    const std::string special = "\xD4\xFE";
    const std::vector<Case> cases = {
        {"one, No", {"a" + special + "b"}, 6, IDNO, "holds 1 character that has", false},
        {"one, Yes", {"a" + special + "b"}, 6, IDYES, "holds 1 character", true},
        {"three over two lines",
         {special + special, J("가") + special},
         7,
         IDNO,
         "holds 3 characters that have",
         false},
        {"none: no question", {J("가나다")}, 6, 0, nullptr, true},
        {"a special character is written as its KS symbol", {"\xD4\xA1"}, 6, 0, nullptr, true},
        {"code 1 keeps everything", {special}, 1, 0, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        modal.Clear();
        const std::string path = folder.Path("u.txt");
        WriteBytes(path, "old\r\n\x1A");
        frame.converter.readCode = c.code;
        THangulEditor* e = frame.Open(path.c_str());
        // Made equal to the read code so that the save code dialog stays away and the message box
        // is the only question.
        e->saveCode = c.code;
        SetLines(*e, c.lines);
        e->buffer->modified = 1;
        if (c.answer != 0) {
            modal.QueueMessageBoxAnswer(c.answer);
        }
        EXPECT_EQ(e->Save(), c.written ? TRUE : FALSE);
        if (c.answer != 0) {
            ASSERT_EQ(modal.messageBoxes.size(), 1u);
            EXPECT_NE(modal.messageBoxes[0].text.find(c.count), std::string::npos)
                << modal.messageBoxes[0].text;
            EXPECT_NE(modal.messageBoxes[0].text.find(path), std::string::npos);
            EXPECT_EQ(modal.messageBoxes[0].style, MB_YESNO | MB_ICONQUESTION);
        } else {
            EXPECT_TRUE(modal.messageBoxes.empty());
        }
        if (!c.written) {
            EXPECT_EQ(ReadBytes(path), "old\r\n\x1A");
            EXPECT_EQ(e->buffer->modified, 1);
        } else if (c.code == 6 && c.answer == IDYES) {
            // The two-byte character becomes two spaces, so the text after it keeps its column.
            EXPECT_EQ(ReadBytes(path), "a  b\r\n\x1A");
        }
        e->buffer->modified = 0;
        e->CloseWindow();
    }
}

// Follows one window through a first save, a refused overwrite, an accepted one and a cancelled
// dialog. The steps build on each other: the exclamation mark typed before the refusal is still in
// the buffer and reaches the disk with the later Yes.
TEST_F(EditorSaveTest, SaveAsUntitledProposesUnTitledAndChecksOverwrite) {
    THangulEditor* e = frame.Open(nullptr, "#3");
    TypeText(*e, "hi");
    const std::string path = folder.Path("new.txt");
    modal.QueueFileDialogAnswer(IDOK, path);
    EXPECT_TRUE(e->Save());
    ASSERT_EQ(modal.fileDialogs.size(), 1u);
    // An untitled document takes its proposed extension from the window title, here #3; once it
    // has a name, the full current path is proposed instead.
    EXPECT_EQ(modal.fileDialogs[0].proposed, "UnTitled.#3");
    EXPECT_EQ(modal.fileDialogs[0].mode, SD_FILESAVE);
    EXPECT_EQ(ReadBytes(path), "hi\r\n\x1A");
    EXPECT_EQ(Caption(*e), "#3 - " + path);
    EXPECT_EQ(e->untitled, 0);
    EXPECT_TRUE(modal.messageBoxes.empty()) << "a new file: no overwrite question";

    // Save As onto an existing file: No keeps everything as it was.
    const std::string other = folder.Path("other.txt");
    WriteBytes(other, "keep\r\n");
    TypeText(*e, "!");
    modal.QueueFileDialogAnswer(IDOK, other);
    modal.QueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(e->SaveAs());
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    // The path is shown whole, so files of the same name in different folders can be told apart.
    EXPECT_EQ(modal.messageBoxes[0].text, "OverWrite  Current \"" + other + "\"?");
    EXPECT_EQ(modal.messageBoxes[0].caption, "Already File Exists!");
    EXPECT_EQ(modal.messageBoxes[0].style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(modal.fileDialogs.back().proposed, path);
    EXPECT_EQ(e->fileName, path);
    EXPECT_EQ(Caption(*e), "#3 - " + path);
    EXPECT_EQ(ReadBytes(other), "keep\r\n");

    // Yes overwrites, with a backup of the old one.
    modal.QueueFileDialogAnswer(IDOK, other);
    modal.QueueMessageBoxAnswer(IDYES);
    EXPECT_TRUE(e->SaveAs());
    EXPECT_EQ(ReadBytes(other), "hi!\r\n\x1A");
    // The backup is of the file being overwritten, not of the document's previous file.
    EXPECT_EQ(ReadBytes(folder.Path("other.BAK")), "keep\r\n");
    EXPECT_EQ(e->fileName, other);

    // A cancelled file dialog changes nothing.
    TypeText(*e, "?");
    modal.QueueFileDialogAnswer(IDCANCEL);
    SendMessage(e->HWindow, WM_COMMAND, CM_SAVEFILEAS, 0);
    EXPECT_EQ(e->fileName, other);
    EXPECT_EQ(e->buffer->modified, 1);
}

TEST_F(EditorSaveTest, OnlyYesOverwritesAnExistingFile) {
    // The question closed without Yes (Escape, the window closed) is a No.
    const std::string other = folder.Path("other.txt");
    WriteBytes(other, "keep\r\n");
    THangulEditor* e = frame.Open(nullptr, "#1");
    TypeText(*e, "new");
    // Escape gives IDCANCEL, and 0 is what a message box returns when it yields no button at all.
    // Testing for No alone would let both of them overwrite the file.
    for (const int answer : {IDCANCEL, 0}) {
        SCOPED_TRACE(answer);
        modal.QueueFileDialogAnswer(IDOK, other);
        modal.QueueMessageBoxAnswer(answer);
        EXPECT_FALSE(e->SaveAs());
        EXPECT_EQ(ReadBytes(other), "keep\r\n");
        EXPECT_EQ(e->fileName, "");
        EXPECT_EQ(Caption(*e), "#1 - (Untitled)");
    }
    e->buffer->modified = 0;
}

// The name, caption and untitled flag may change only once the write has succeeded. Otherwise the
// window would claim a file that does not exist, and the next Save would go there without asking.
TEST_F(EditorSaveTest, FailedSaveAsKeepsNameAndState) {
    // A path under a regular file cannot be opened for writing, root or not.
    const std::string plain = folder.Path("plain");
    WriteBytes(plain, "p");
    const std::string target = plain + "/doc.txt";
    THangulEditor* e = frame.Open(nullptr, "#1");
    TypeText(*e, "lost?");
    modal.QueueFileDialogAnswer(IDOK, target);
    EXPECT_FALSE(e->Save());
    // One box only, as the file could not even be opened; a write that breaks off part way gives
    // two.
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_EQ(modal.messageBoxes[0].text, "Error Opening " + target + ".\nNot a directory");
    EXPECT_EQ(modal.messageBoxes[0].style, MB_ICONHAND);
    EXPECT_EQ(e->fileName, "");
    EXPECT_EQ(Caption(*e), "#1 - (Untitled)");
    EXPECT_EQ(e->untitled, 1);
    EXPECT_EQ(e->buffer->modified, 1);
    EXPECT_EQ(ReadBytes(plain), "p");
}

// Writes beyond a file size limit fail, as on a full disk, but after the
// backup has been made.
class FileSizeLimit {
public:
    // Lowers the limit for the whole process, so keep the object's scope tight around the save:
    // other files written meanwhile are cut off as well.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        // The default action of this signal ends the process. With it ignored, the write fails
        // with an error the editor can report. It has to be in place before the limit is.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        // Only the soft limit is lowered; the hard one stays, because an unprivileged process
        // could not raise it again.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes first and the handler second, so the signal is still ignored for as long
        // as the low limit holds.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the limit and the handler a second time, possibly in the middle of
    // another object's scope.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// A write that fails (a full disk, here a file size limit) leaves the file
// under its name as it was: the new text went to a temporary file beside it.
// The backup is made only when the new file is whole.
TEST_F(EditorSaveTest, FailedWriteLeavesTheFileAsItWas) {
    const std::string path = folder.Path("big.txt");
    const std::string original = "original text\r\n\x1A";
    WriteBytes(path, original);
    // An older backup is put there to show that a failed save does not replace it with anything.
    WriteBytes(folder.Path("big.BAK"), "older backup");
    THangulEditor* e = frame.Open(path.c_str());
    // 200 lines of 100 characters plus line ends come to about 20,400 bytes, well past the limit
    // of 8192, so the write breaks off part way.
    std::vector<std::string> lines(200, std::string(100, 'w'));
    SetLines(*e, lines);
    e->buffer->modified = 1;
    {
        FileSizeLimit limit(8192);
        EXPECT_FALSE(e->Save());
    }
    // The first box gives the system's reason, the second tells the user what state the file is
    // in.
    ASSERT_EQ(modal.messageBoxes.size(), 2u);
    EXPECT_EQ(modal.messageBoxes[0].text, "Error Saving " + path + ".\nFile too large");
    EXPECT_EQ(modal.messageBoxes[1].caption, "File Not Saved");
    EXPECT_NE(modal.messageBoxes[1].text.find("left as it was"), std::string::npos)
        << modal.messageBoxes[1].text;
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_EQ(ReadBytes(folder.Path("big.BAK")), "older backup");
    // Counts the folder's entries: the document and its old backup.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Root()),
                            std::filesystem::directory_iterator()),
              2)
        << "no temporary file is left behind";
    EXPECT_EQ(e->buffer->modified, 1);
    EXPECT_EQ(e->untitled, 0);
}

// Two failures in a row must not wear down the good copy. Had the first failed save made a backup,
// a second could have replaced it with something worse. The first save that succeeds then backs up
// the original bytes, and the one after it backs up that save's text.
TEST_F(EditorSaveTest, FailedWritesNeverTouchTheBackupAndTheNextSavesMakeIt) {
    const std::string path = folder.Path("big.txt");
    const std::string backup = folder.Path("big.BAK");
    const std::string original = "original text\r\n\x1A";
    WriteBytes(path, original);
    THangulEditor* e = frame.Open(path.c_str());
    SetLines(*e, std::vector<std::string>(200, std::string(100, 'w')));
    e->buffer->modified = 1;
    {
        FileSizeLimit limit(8192);
        EXPECT_FALSE(e->Save());
        // Forgets the first failure's boxes, so the count below belongs to the second attempt
        // alone.
        modal.Clear();
        EXPECT_FALSE(e->Save());
        ASSERT_EQ(modal.messageBoxes.size(), 2u);
    }
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_FALSE(std::filesystem::exists(backup));
    SetLines(*e, {"short"});
    e->buffer->modified = 1;
    EXPECT_TRUE(e->Save());
    EXPECT_EQ(ReadBytes(path), "short\r\n\x1A");
    EXPECT_EQ(ReadBytes(backup), original);
    SetLines(*e, {"next"});
    e->buffer->modified = 1;
    EXPECT_TRUE(e->Save());
    EXPECT_EQ(ReadBytes(path), "next\r\n\x1A");
    EXPECT_EQ(ReadBytes(backup), "short\r\n\x1A");
}

TEST_F(EditorSaveTest, ALinkToItsOwnBackupNameIsSavedThroughWithoutABackup) {
    // "doc.txt" is a link to "doc.BAK": the backup would be the very file
    // the save writes into.
    const std::string target = folder.Path("doc.BAK");
    const std::string link = folder.Path("doc.txt");
    const std::string original = "the only copy\r\n\x1A";
    WriteBytes(target, original);
    std::filesystem::create_symlink(target, link);
    THangulEditor* e = frame.Open(link.c_str());
    // An empty result means that no backup was made. The comparison has to look through the link,
    // since the two names differ as text and only the files behind them are the same.
    EXPECT_EQ(e->MakeBackup(), "");
    SetLines(*e, std::vector<std::string>(200, std::string(100, 'w')));
    e->buffer->modified = 1;
    {
        FileSizeLimit limit(8192);
        EXPECT_FALSE(e->Save());
    }
    EXPECT_EQ(ReadBytes(target), original);
    // Renaming a finished temporary file onto the link's own name would replace the link with a
    // plain file and leave the target stale; the save has to reach the target and keep the link.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    ASSERT_EQ(modal.messageBoxes.size(), 2u);
    EXPECT_NE(modal.messageBoxes[1].text.find("left as it was"), std::string::npos)
        << modal.messageBoxes[1].text;
    SetLines(*e, {"short"});
    e->buffer->modified = 1;
    EXPECT_TRUE(e->Save());
    EXPECT_EQ(ReadBytes(target), "short\r\n\x1A");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

TEST_F(EditorSaveTest, ABackupNameThatCannotBeUsedLeavesTheSaveToGoOn) {
    // A folder holds the backup's name: the file is saved without a backup,
    // and a failed write leaves it as it was.
    const std::string path = folder.Path("doc.txt");
    const std::string original = "the only copy\r\n\x1A";
    WriteBytes(path, original);
    // The subfolder keeps doc.BAK from being empty, so a simple remove cannot clear it out of the
    // way.
    std::filesystem::create_directories(folder.Root() / "doc.BAK" / "inside");
    THangulEditor* e = frame.Open(path.c_str());
    SetLines(*e, std::vector<std::string>(200, std::string(100, 'w')));
    e->buffer->modified = 1;
    {
        FileSizeLimit limit(8192);
        EXPECT_FALSE(e->Save());
    }
    ASSERT_EQ(modal.messageBoxes.size(), 2u);
    EXPECT_EQ(modal.messageBoxes[0].text, "Error Saving " + path + ".\nFile too large");
    EXPECT_TRUE(modal.messageBoxes[1].text.starts_with(
        "\"" + path + "\" could not be written whole.\nThe file on the disk was left as it was."))
        << modal.messageBoxes[1].text;
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Root() / "doc.BAK" / "inside"));

    SetLines(*e, {"short"});
    e->buffer->modified = 1;
    modal.Clear();
    EXPECT_TRUE(e->Save());
    EXPECT_EQ(ReadBytes(path), "short\r\n\x1A");
    // Going without a backup is not reported: the save counts as a plain success.
    EXPECT_TRUE(modal.messageBoxes.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder.Root() / "doc.BAK" / "inside"));
}

} // namespace
