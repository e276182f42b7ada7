// The frame's commands: new, open, fonts, read code, close all, save all,
// the menu marks, the about box and the tool bar's view of the documents.
#include <fstream>

#include "FrameTestSupport.h"
#include "codedialog/THanCodeDialog.h"
#include "platform/Menu.h"
#include "platform/Resources.h"

namespace {

// Looks the item up by its command id, so the tests need not know which popup it is in. The result
// is a set of flag bits, which the two helpers below mask.
UINT State(const THanFrame& f, UINT id) {
    return GetMenuState(f.menuHandle, id, MF_BYCOMMAND);
}

bool Checked(const THanFrame& f, UINT id) {
    return (State(f, id) & MF_CHECKED) != 0;
}

bool Grayed(const THanFrame& f, UINT id) {
    return (State(f, id) & MF_GRAYED) != 0;
}

TEST_F(FrameTest, NewWindowsAreNumberedAndFocused) {
    Start();
    Command(CM_NEWWINDOW);
    Command(CM_NEWWINDOW);
    const auto docs = Documents();
    // Start already opens one document, so two commands make three and the first new window is
    // "#2".
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(docs[1]->Title, "#2");
    EXPECT_EQ(docs[2]->Title, "#3");
    EXPECT_EQ(Caption(*docs[2]), "#3 - (Untitled)");
    EXPECT_EQ(frame->lastWindow, docs[2]);
    EXPECT_EQ(GetFocus(), docs[2]->HWindow);
    // F2 through the accelerator table.
    DeliverKeyDown(frame->HWindow, VK_F2, 0);
    EXPECT_EQ(Documents().size(), 4u);
    EXPECT_EQ(Documents()[3]->Title, "#4");
}

TEST_F(FrameTest, ToolBarButtonsReachTheFrameAndTheDocument) {
    Start();
    // Finds the button by the command it carries. The cast passes over children of the tool bar
    // that are not icons. Press and release are both sent to the same icon, at a point inside it.
    const auto click = [&](UINT command) {
        for (TWindow* child : frame->toolBar->ChildList) {
            if (auto* icon = dynamic_cast<TIcon*>(child); icon && icon->command == command) {
                DeliverMouse(icon->HWindow, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
                DeliverMouse(icon->HWindow, WM_LBUTTONUP, 5, 5, 0);
            }
        }
    };
    click(CM_NEWWINDOW);
    ASSERT_EQ(Documents().size(), 2u);
    EXPECT_EQ(Documents()[1]->Title, "#2");
    // Save As of the active document, through its file dialog.
    click(CM_SAVEFILEAS);
    ASSERT_EQ(modal.fileDialogs.size(), 1u);
    EXPECT_EQ(modal.fileDialogs[0].mode, SD_FILESAVE);
    // The proposed name of an untitled document is built from its window title, so this also shows
    // that the window just opened is the one being saved.
    EXPECT_EQ(modal.fileDialogs[0].proposed, "UnTitled.#2");
    click(CM_ABOUT);
    ASSERT_EQ(modal.dialogs.size(), 1u);
    EXPECT_EQ(modal.dialogs[0].resourceName, "AboutBox");
}

TEST_F(FrameTest, FileOpenRemembersTheExtension) {
    Start();
    Write(Path("LETTER.TXT"), "hello\n");
    Write(Path("README"), "plain\n");
    // The answer has to be queued before the command, because the dialog is run and closed within
    // it.
    modal.QueueFileDialogAnswer(IDOK, Path("LETTER.TXT"));
    Command(CM_OPENFILE);
    modal.QueueFileDialogAnswer(IDOK, Path("README"));
    Command(CM_OPENFILE);
    modal.QueueFileDialogAnswer(IDCANCEL);
    Command(CM_OPENFILE);
    modal.QueueFileDialogAnswer(IDOK, Path("LETTER.TXT"));
    DeliverKeyDown(frame->HWindow, VK_F3, 0);
    ASSERT_EQ(modal.fileDialogs.size(), 4u);
    // The pattern follows the extension; the dialog also starts in the
    // folder of the last file opened.
    EXPECT_EQ(modal.fileDialogs[0].proposed, "*.*");
    EXPECT_EQ(modal.fileDialogs[0].mode, SD_FILEOPEN);
    // The pattern is an asterisk followed by the extension of the last file opened: LETTER.TXT
    // leaves *.TXT, and README, which has none, leaves a bare *.
    EXPECT_EQ(modal.fileDialogs[1].proposed, Path("*.TXT"));
    EXPECT_EQ(modal.fileDialogs[2].proposed, Path("*"));
    EXPECT_EQ(modal.fileDialogs[3].proposed, Path("*")); // a cancel changes nothing
    const auto docs = Documents();
    // The first document and three accepted dialogs; the cancelled one adds no window. LETTER.TXT
    // is opened twice and gets a second window.
    ASSERT_EQ(docs.size(), 4u);
    EXPECT_EQ(docs[1]->fileName, Path("LETTER.TXT"));
    EXPECT_EQ(docs[1]->Title, "#2");
    EXPECT_EQ(docs[2]->fileName, Path("README"));
    EXPECT_EQ(docs[3]->Title, "#4");
}

// The extension starts at the first dot of the file name and includes it. For archive.tar.gz that
// is .tar.gz, seven characters, so the result falls back to .*; counting from the last dot would
// have given .gz. A lone dot at the end is kept as the extension.
TEST_F(FrameTest, OpenExtensionRule) {
    const struct {
        const char* buffer;
        const char* extension;
    } cases[] = {
        {"*.*", ".*"},
        {"/home/kim/LETTER.TXT", ".TXT"},
        {"/home/kim/README", ""},
        {"/home/kim.d/README", ""},    // a dot in a folder is no extension
        {"/a/b/archive.tar.gz", ".*"}, // too long for the four characters
        {"/a/b/notes.md", ".md"},
        {"x.", "."},
        {"*", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NextOpenExtension(c.buffer), c.extension) << c.buffer;
    }
}

TEST_F(FrameTest, ALongPathOpensWhole) {
    Start();
    const std::filesystem::path deep = start / std::string(60, 'd') / std::string(60, 'e');
    std::filesystem::create_directories(deep);
    const std::string path = (deep / "LONG-NAME.TXT").string();
    // Makes sure the path really is long, whatever the temporary folder is called.
    ASSERT_GT(path.size(), 150u);
    Write(path, "deep\n");
    modal.QueueFileDialogAnswer(IDOK, path);
    Command(CM_OPENFILE);
    ASSERT_EQ(Documents().size(), 2u);
    EXPECT_EQ(Documents()[1]->fileName, path);
    EXPECT_EQ(Documents()[1]->untitled, 0);
}

TEST_F(FrameTest, ReadCodeIsTakenByNewWindowsOnly) {
    Start();
    // The command ids follow the codes: 406 selects code 6, 401 code 1.
    Command(406);
    EXPECT_EQ(frame->codeConverter->readCode, 6);
    EXPECT_TRUE(Checked(*frame, 406));
    EXPECT_FALSE(Checked(*frame, 401));
    // The command chosen before is kept, and its mark is gone once the new one is set.
    EXPECT_EQ(frame->prevReadCodeCmd, 401);
    Command(CM_NEWWINDOW);
    Command(403);
    const auto docs = Documents();
    // A document keeps the code that was set when it was opened. The first still has 1, and the
    // second has 6 although 403 was chosen afterwards.
    EXPECT_EQ(docs[0]->loadCode, 1);
    EXPECT_EQ(docs[1]->loadCode, 6);
    EXPECT_TRUE(Checked(*frame, 403));
    EXPECT_FALSE(Checked(*frame, 406));
}

TEST_F(FrameTest, ReadCodesUtf8AndCp949ByMenuAndDialog) {
    Start();
    Command(408);
    EXPECT_EQ(frame->codeConverter->readCode, 8);
    EXPECT_TRUE(Checked(*frame, 408));
    EXPECT_FALSE(Checked(*frame, 401));
    Command(409);
    EXPECT_EQ(frame->codeConverter->readCode, 9);
    EXPECT_TRUE(Checked(*frame, 409));
    EXPECT_FALSE(Checked(*frame, 408));
    // The dialog starts on the CP949 square's colour; the UTF-8 square picks 8.
    COLORREF shown = 1;
    // The action runs while the dialog is open. The value 1 set beforehand is neither of the
    // colours expected, so a wrong or missing colour shows up in the check below.
    modal.QueueDialogAction([&](TDialog& d) {
        // The cast to a reference throws if another kind of dialog was opened, which fails the
        // test.
        shown = dynamic_cast<THanCodeDialog&>(d).currentControl->color;
        DeliverMouse(GetDlgItem(d.HWindow, 118), WM_LBUTTONDOWN, 2, 2, MK_LBUTTON);
        return IDOK;
    });
    Command(CM_SRCCODE);
    EXPECT_EQ(shown, 0x008080u);
    EXPECT_EQ(frame->codeConverter->readCode, 8);
    EXPECT_TRUE(Checked(*frame, 408));
    EXPECT_FALSE(Checked(*frame, 409));
    // A UTF-8 file opened now is read as one.
    const std::string path = (start / "U8.TXT").string();
    Write(path, "한글\n");
    modal.QueueFileDialogAnswer(IDOK, path);
    Command(CM_OPENFILE);
    ASSERT_EQ(Documents().size(), 2u);
    // The code picked in the dialog reaches the file opened next, in the same way as one picked in
    // the menu.
    EXPECT_EQ(Documents()[1]->loadCode, 8);
}

TEST_F(FrameTest, ReadCodeByDialog) {
    Start();
    Command(403);
    // Cancelled: nothing changes; control 104 started green (code 3).
    COLORREF shown = 1;
    modal.QueueDialogAction([&](TDialog& d) {
        shown = dynamic_cast<THanCodeDialog&>(d).currentControl->color;
        return IDCANCEL;
    });
    Command(CM_SRCCODE);
    EXPECT_EQ(shown, 0x00FF00u);
    EXPECT_EQ(frame->codeConverter->readCode, 3);
    // The stored colour has to stay in step with the read code, and a cancelled dialog must leave
    // both alone.
    EXPECT_EQ(frame->readCodeChoice, 0x00FF00u);
    EXPECT_TRUE(Checked(*frame, 403));
    // OK on the "KS 완성형" square: code 6, its check mark.
    modal.QueueDialogAction([](TDialog& d) {
        DeliverMouse(GetDlgItem(d.HWindow, 113), WM_LBUTTONDOWN, 2, 2, MK_LBUTTON);
        return IDOK;
    });
    Command(CM_SRCCODE);
    // The cancelled dialog is counted too.
    ASSERT_EQ(modal.dialogs.size(), 2u);
    EXPECT_EQ(modal.dialogs[1].resourceName, "HanCodeDlg");
    EXPECT_EQ(frame->codeConverter->readCode, 6);
    EXPECT_TRUE(Checked(*frame, 406));
    EXPECT_FALSE(Checked(*frame, 403));
}

TEST_F(FrameTest, CloseAllRefusedStillRestartsTheNumbering) {
    Start();
    Command(CM_NEWWINDOW);
    Command(CM_NEWWINDOW);
    // A changed document makes closing ask first, and the queued Cancel refuses it. All three
    // windows then stay open, the unchanged ones included.
    Documents()[1]->buffer->modified = 1;
    modal.QueueMessageBoxAnswer(IDCANCEL);
    Command(CM_CLOSEALL);
    EXPECT_EQ(Documents().size(), 3u);
    // The number is set back even though nothing was closed, which is why the next window repeats
    // "#1".
    EXPECT_EQ(frame->nextWindowNo, 1);
    Command(CM_NEWWINDOW);
    EXPECT_EQ(Documents().back()->Title, "#1"); // beside the other "#1"
    // With no changes left, closing asks nothing and goes through.
    Documents()[1]->buffer->modified = 0;
    Command(CM_CLOSEALL);
    EXPECT_TRUE(Documents().empty());
    // Closing all windows concerns the documents only; the tool bar is a child of the frame as
    // well and must stay.
    EXPECT_TRUE(IsWindow(frame->toolBar->HWindow));
    Command(CM_NEWWINDOW);
    EXPECT_EQ(Documents()[0]->Title, "#1");
}

TEST_F(FrameTest, SaveAllWritesEveryChangedDocument) {
    Start();
    Write(Path("A.TXT"), "a\n");
    Write(Path("B.TXT"), "b\n");
    for (const char* name : {"A.TXT", "B.TXT"}) {
        modal.QueueFileDialogAnswer(IDOK, Path(name));
        Command(CM_OPENFILE);
    }
    auto docs = Documents();
    ASSERT_EQ(docs.size(), 3u);
    docs[1]->buffer->modified = 1;
    Command(CM_SAVEALL);
    EXPECT_EQ(docs[1]->buffer->modified, 0);
    // Saving a changed file leaves its former text in a .BAK file. That makes the backup a sign of
    // writing: A was changed and has one, B was not and has none.
    EXPECT_TRUE(std::filesystem::exists(Path("A.BAK")));
    EXPECT_FALSE(std::filesystem::exists(Path("B.BAK")));
    EXPECT_TRUE(modal.messageBoxes.empty());
}

TEST_F(FrameTest, MenuMarksWithAndWithoutADocument) {
    Start();
    Command(CM_FONT_ENGGODIC);
    Command(CM_FONT_HANSAM);
    // The marks are brought up to date when the menu is about to open, so the message is sent
    // before they are checked.
    SendMessage(frame->HWindow, WM_INITMENU, static_cast<WPARAM>(frame->menuHandle), 0);
    EXPECT_FALSE(Checked(*frame, 301));
    EXPECT_TRUE(Checked(*frame, 302));
    EXPECT_FALSE(Checked(*frame, 311));
    EXPECT_TRUE(Checked(*frame, 314));
    // With a 2-beolsik document: 601 checked and grey, 602 selectable.
    TEditBuffer& b = *Documents()[0]->buffer;
    b.layout2 = 1;
    b.specialMode = 1;
    SendMessage(frame->HWindow, WM_INITMENU, 0, 0);
    // The layout in use is both checked and greyed, so only the other one can be chosen. The two
    // items swap places when the layout changes.
    EXPECT_TRUE(Checked(*frame, 601) && Grayed(*frame, 601));
    EXPECT_TRUE(!Checked(*frame, 602) && !Grayed(*frame, 602));
    EXPECT_TRUE(Checked(*frame, 603));
    b.layout2 = 0;
    SendMessage(frame->HWindow, WM_INITMENU, 0, 0);
    EXPECT_TRUE(Checked(*frame, 602) && Grayed(*frame, 602));
    EXPECT_TRUE(!Checked(*frame, 601) && !Grayed(*frame, 601));
    // Without a document only the font marks are touched.
    Command(CM_CLOSEALL);
    // The document is closed by now, so b must not be used from here on. Items 602 and 603 keep
    // the state the last document gave them.
    Command(CM_FONT_ENGLISH);
    SendMessage(frame->HWindow, WM_INITMENU, 0, 0);
    EXPECT_TRUE(Checked(*frame, 301));
    EXPECT_FALSE(Checked(*frame, 302));
    EXPECT_TRUE(Checked(*frame, 602) && Grayed(*frame, 602));
    EXPECT_TRUE(Checked(*frame, 603));
    // The font already in use keeps its mark.
    Command(CM_FONT_ENGLISH);
    SendMessage(frame->HWindow, WM_INITMENU, 0, 0);
    EXPECT_TRUE(Checked(*frame, 301));
}

TEST_F(FrameTest, FontCommandsLoadFromTheStartFolderThenTheData) {
    // The font file has to be in place before the frame starts and the command looks for it.
    InstallData("ENGGODIC.FNT");
    Start();
    const auto before = frame->fontSet->latinGlyphs;
    Command(CM_FONT_ENGGODIC);
    EXPECT_NE(frame->fontSet->latinGlyphs, before);
    EXPECT_TRUE(modal.messageBoxes.empty());
    // A file of that name in the start folder comes first.
    std::string own(4096, '\0');
    // A Latin font file holds 256 glyphs of 16 bytes, one byte a row, 4096 in all. 'A' is 65, so
    // its top row is byte 16 * 65 = 1040.
    own[16 * 'A'] = '\x7E';
    Write(Path("ENG_1.FNT"), own);
    Command(CM_FONT_ENG1);
    EXPECT_EQ(frame->fontSet->latinGlyphs[16 * 'A'], 0x7E);
    // A file found nowhere: the loader says so and the mark moves anyway.
    Command(CM_FONT_HAN1);
    // One message in the whole test, so the two loads before this one succeeded without any.
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_EQ(modal.messageBoxes[0].caption, "Not Found!");
    EXPECT_EQ(frame->hanFontCmd, CM_FONT_HAN1);
    EXPECT_EQ(frame->prevHanFontCmd, CM_FONT_HANGUL);
}

TEST_F(FrameTest, AboutBox) {
    Start();
    Command(CM_ABOUT);
    ASSERT_EQ(modal.dialogs.size(), 1u);
    EXPECT_EQ(modal.dialogs[0].resourceName, "AboutBox");
}

TEST_F(FrameTest, ToolBarFollowsTheActiveDocument) {
    Start();
    TEditBuffer& b = *Documents()[0]->buffer;
    b.hangulMode = 0;
    // The mode was set directly in the buffer, so this message is needed to make the tool bar read
    // it.
    SendMessage(frame->HWindow, WM_UPDATESTATUS, 0, 0);
    EXPECT_EQ(frame->toolBar->englishButton->pressed, 1);
    EXPECT_EQ(frame->toolBar->hangulButton->pressed, 0);
    // F8 in the window: layout switch, the frame's default and the layout button follow.
    DeliverKeyDown(Documents()[0]->HWindow, VK_F8, 0);
    EXPECT_EQ(b.layout2, 0);
    // The switch made in one document also becomes the frame's default, and the window opened at
    // the end of the test starts with it.
    EXPECT_EQ(frame->defaultLayout2, 0);
    EXPECT_EQ(frame->toolBar->layoutButton->pressed, 1);
    Command(CM_NEWWINDOW);
    EXPECT_EQ(Documents()[1]->buffer->layout2, 0);
}

} // namespace
