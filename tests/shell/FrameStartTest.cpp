// Start-up, closing and the frame's layout.
#include "FrameTestSupport.h"
#include "platform/Files.h"
#include "platform/Keyboard.h"
#include "platform/Menu.h"
#include "platform/Resources.h"
#include "shell/Accelerators.h"

namespace {

TEST_F(FrameTest, StartsInOrderWithTheHelpText) {
    InstallData("Dalm.HLP");
    Start();
    EXPECT_TRUE(modal.messageBoxes.empty());
    EXPECT_EQ(app->Status, 0);
    EXPECT_NE(app->HAccTable, 0u);
    // The thirteen of "MFileAcc", then the desktop's keys.
    const auto keys = GetAcceleratorEntries(app->HAccTable);
    ASSERT_EQ(keys.size(), FileAccelerators.size() + DesktopAccelerators.size());
    for (std::size_t i = 0; i < FileAccelerators.size(); ++i) {
        EXPECT_EQ(keys[i].key, FileAccelerators[i].key);
        EXPECT_EQ(keys[i].cmd, FileAccelerators[i].cmd);
    }
    EXPECT_STREQ(frame->GetClassName(), "MHanEdit");
    EXPECT_EQ(frame->Title, "Dalmoe Editor");
    EXPECT_EQ(frame->ChildMenuPos, 5);
    EXPECT_TRUE(IsWindowVisible(frame->HWindow));
    EXPECT_NE(GetClassIcon(frame->HWindow), 0u);
    // The tool bar is the frame's first child and no document window.
    ASSERT_FALSE(frame->ChildList.empty());
    EXPECT_EQ(frame->ChildList[0], frame->toolBar);
    EXPECT_FALSE(frame->toolBar->IsFlagSet(WB_MDICHILD));
    // The bitmap menu bar replaced "HanMenu"; popup 5 takes the window list.
    EXPECT_EQ(GetMenu(frame->HWindow), frame->menuHandle);
    EXPECT_EQ(GetMenuItemCount(frame->menuHandle), 7);
    EXPECT_EQ(frame->ClientWnd->WindowMenu, GetSubMenu(frame->menuHandle, 5));
    for (const UINT checked : {401u, 301u, 311u}) {
        EXPECT_EQ(GetMenuState(frame->menuHandle, checked, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED)
            << checked;
    }
    EXPECT_EQ(frame->startDir, std::filesystem::current_path().string());
    EXPECT_EQ(frame->desktopPath, frame->startDir + "/MHANFILE.DSK");
    // "#1" shows the help text, read in Johab.
    const auto docs = Documents();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0]->Title, "#1");
    EXPECT_EQ(docs[0]->fileName, "Dalm.HLP");
    EXPECT_EQ(Caption(*docs[0]), "#1 - Dalm.HLP");
    EXPECT_GT(docs[0]->buffer->lineCount, 50);
    EXPECT_EQ(docs[0]->untitled, 0);
    EXPECT_EQ(frame->ActiveEditor(), docs[0]);
    EXPECT_EQ(GetFocus(), docs[0]->HWindow);
    EXPECT_EQ(frame->nextWindowNo, 2);
}

// A missing help text is no error: start-up falls back to an untitled window, whose empty buffer
// still counts one line.
TEST_F(FrameTest, StartsUntitledWithoutTheHelpText) {
    Start();
    EXPECT_TRUE(modal.messageBoxes.empty());
    const auto docs = Documents();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0]->fileName, "");
    EXPECT_EQ(Caption(*docs[0]), "#1 - (Untitled)");
    EXPECT_EQ(docs[0]->buffer->lineCount, 1);
}

// The two copies are told apart by length: the installed text has more than 50 lines, this one has
// 1, and its final newline starts no second line.
TEST_F(FrameTest, AHelpTextInTheStartFolderComesFirst) {
    InstallData("Dalm.HLP");
    Write(Path("Dalm.HLP"), "own help\n");
    Start();
    const auto docs = Documents();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0]->buffer->lineCount, 1);
}

// A current directory of "/" gives an empty startDir, so that appending "/MHANFILE.DSK" yields one
// slash and not two.
TEST_F(FrameTest, StartedInTheRootDirectory) {
    std::filesystem::current_path("/");
    Start();
    EXPECT_EQ(frame->startDir, "");
    EXPECT_EQ(frame->desktopPath, "/MHANFILE.DSK");
    // Font commands still find their files in the installed data.
    InstallData("HANGODIC.FNT");
    // The font reached the data folder after Start, so the command itself has to look it up there.
    Command(CM_FONT_HANGODIC);
    EXPECT_TRUE(modal.messageBoxes.empty());
}

// Start-up stops at the missing font, with no bitmap menu and no document window made. The frame
// object exists all the same, which is why its members can be checked here.
TEST_F(FrameTest, MissingLatinFontEndsTheProgramWithOneMessage) {
    std::filesystem::remove(data / "ENGLISH.FNT");
    Start();
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_EQ(modal.messageBoxes[0].caption, "Not Found!");
    EXPECT_NE(modal.messageBoxes[0].text.find("ENGLISH.FNT"), std::string::npos);
    EXPECT_TRUE(Documents().empty());
    EXPECT_FALSE(frame->bitmapMenu);
    EXPECT_TRUE(QuitRequested());
    // The message loop ends at once.
    EXPECT_FALSE(PumpMessages());
}

// 100 bytes are too few for this font. Since the file exists, the caption differs from that of a
// missing font.
TEST_F(FrameTest, ShortHangulFontIsAReadingError) {
    Write((data / "HANGUL.FNT").string(), std::string(100, '\0'));
    Start();
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_EQ(modal.messageBoxes[0].caption, "Reading Error!");
    EXPECT_TRUE(Documents().empty());
    EXPECT_TRUE(QuitRequested());
}

// The resources registered by SetUp are dropped before Start, so the table cannot be loaded. That
// sets Status and leaves a zero handle but, unlike a missing font, does not stop start-up.
TEST_F(FrameTest, MissingAcceleratorsEndWithStatusMinus5) {
    // No accelerator table (nor any other registered resource).
    ClearResources();
    Start();
    EXPECT_EQ(app->Status, EM_INVALIDWINDOW);
    EXPECT_EQ(app->HAccTable, 0u);
    // The frame and its first window were made and shown all the same.
    EXPECT_TRUE(IsWindowVisible(frame->HWindow));
    EXPECT_EQ(Documents().size(), 1u);
}

// The tool bar is 30 high: of the frame's 600 the client gets the 570 below it, and all 600 once
// the bar is hidden.
TEST_F(FrameTest, ClientLiesBelowTheToolBar) {
    Start();
    ResizeClient(frame->HWindow, 800, 600);
    RECT r;
    GetWindowRect(frame->ClientWnd->HWindow, &r);
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(frame->ClientWnd->ClientWidth(), 800);
    EXPECT_EQ(frame->ClientWnd->ClientHeight(), 570);
    EXPECT_EQ(frame->toolBar->ClientWidth(), 800);
    // Hidden, the tool bar gives its strip to the client; shown, takes it back.
    Command(CM_TOOLBAR);
    EXPECT_FALSE(IsWindowVisible(frame->toolBar->HWindow));
    GetWindowRect(frame->ClientWnd->HWindow, &r);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(frame->ClientWnd->ClientHeight(), 600);
    Command(CM_TOOLBAR);
    GetWindowRect(frame->ClientWnd->HWindow, &r);
    EXPECT_EQ(r.top, 30);
}

TEST_F(FrameTest, ClosingAsksForEveryModifiedDocument) {
    Start();
    Command(CM_NEWWINDOW);
    for (THangulEditor* doc : Documents()) {
        doc->buffer->modified = 1;
    }
    // The window manager's close button: Cancel on the first question keeps all.
    modal.QueueMessageBoxAnswer(IDCANCEL);
    DeliverClose(frame->HWindow);
    // One box for two modified documents shows that Cancel ends the questions at the first.
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_EQ(modal.messageBoxes[0].caption, "File Changed");
    EXPECT_TRUE(IsWindow(frame->HWindow));
    EXPECT_FALSE(QuitRequested());
    // Ctrl+F12: No to both questions closes the frame and ends the program.
    modal.QueueMessageBoxAnswer(IDNO);
    modal.QueueMessageBoxAnswer(IDNO);
    DeliverKeyDown(frame->HWindow, VK_F12, KEY_CONTROL);
    // The list was not cleared, so the 3 is the earlier cancelled question plus one for each of
    // the two documents.
    EXPECT_EQ(modal.messageBoxes.size(), 3u);
    // The window is gone, but app still owns the frame object, so its handle can be read and must
    // be 0.
    EXPECT_EQ(frame->HWindow, 0u);
    EXPECT_TRUE(QuitRequested());
}

TEST_F(FrameTest, DocumentCommandsWithoutADocumentDoNothing) {
    Start();
    Command(CM_CLOSEALL);
    ASSERT_TRUE(Documents().empty());
    // With no document open, none of these may bring up a dialog or a message box, and
    // CM_SAVESTATE must not leave a desktop file.
    for (const UINT c : {CM_SAVEFILE, CM_SAVEFILEAS, CM_DESTCODE, CM_CUT, CM_BLOCKDELETE,
                         CM_2BEOLSIK, CM_SPECIALCHARS, CM_STATUSBOX, CM_SAVESTATE}) {
        Command(c);
    }
    SendMessage(frame->HWindow, WM_UPDATESTATUS, 0, 0);
    EXPECT_TRUE(modal.messageBoxes.empty());
    EXPECT_TRUE(modal.dialogs.empty());
    EXPECT_TRUE(modal.fileDialogs.empty());
    EXPECT_FALSE(std::filesystem::exists(Path("MHANFILE.DSK")));
}

} // namespace
