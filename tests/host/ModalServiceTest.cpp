/*
 * Checks the message boxes and file dialogs a program opens, by letting the real Qt dialog appear
 * and answering it from inside the blocking call. Each such test first hands DriveNextModal two
 * steps, one that reads the dialog and one that closes it, and only then makes the call, which
 * returns once the dialog is closed. The steps write into the test's local variables, and the
 * expectations follow after the call. The style table is checked on its own, with no host or
 * dialog.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "DriveModal.h"
#include "TestApplication.h"
#include "codes/JohabLiteral.h"
#include "host/qt/QtHost.h"
#include "platform/ModalService.h"

using qthost::AnswerOfButton;
using qthost::LayoutOfStyle;

namespace {

// Waits for the next message box, notes what it shows and presses `button`.
void AnswerNextBox(QMessageBox::StandardButton button, QString* text, QString* caption) {
    // The pointers are copied into the step, which runs later, so the strings behind them must
    // live until the box is closed. Null means the caller does not want that text. The box must
    // contain `button`, because QMessageBox::button() gives null for one it lacks.
    DriveNextModal<QMessageBox>(
        [text, caption](QMessageBox& box) {
            if (text != nullptr) {
                *text = box.text();
            }
            if (caption != nullptr) {
                *caption = box.windowTitle();
            }
        },
        [button](QMessageBox& box) { box.button(button)->click(); });
}

// One row of the table: a style as the program passes it, and the three parts of the layout
// expected from it.
struct StyleCase {
    UINT style;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
};

TEST(MessageBoxLayout, StylesGiveTheirButtonsIconsAndDefaults) {
    // Button set, icon and default are separate parts of one style value. MB_YESNOCANCEL with
    // MB_DEFBUTTON3 counts Yes, No, Cancel and so defaults to Cancel, while MB_OKCANCEL with
    // MB_DEFBUTTON2 reaches Cancel as its second button. A style without an icon flag expects
    // NoIcon.
    const StyleCase cases[] = {
        {MB_OK, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok},
        // "Out of Memory": system-modal with the hand icon.
        {MB_OK | MB_ICONHAND | MB_SYSTEMMODAL, QMessageBox::Ok, QMessageBox::Critical,
         QMessageBox::Ok},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question,
         QMessageBox::Yes},
        {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question,
         QMessageBox::Cancel},
        {MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2, QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Warning, QMessageBox::Cancel},
        {MB_RETRYCANCEL | MB_ICONASTERISK, QMessageBox::Retry | QMessageBox::Cancel,
         QMessageBox::Information, QMessageBox::Retry},
        {MB_ABORTRETRYIGNORE, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
         QMessageBox::NoIcon, QMessageBox::Abort},
        // A default beyond the buttons falls back to the first.
        {MB_OK | MB_DEFBUTTON3, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok},
    };
    for (const StyleCase& c : cases) {
        const qthost::MessageBoxLayout layout = LayoutOfStyle(c.style);
        // The style is printed in hex on failure, which tells the rows of the table apart.
        EXPECT_EQ(layout.buttons, c.buttons) << std::hex << c.style;
        EXPECT_EQ(layout.icon, c.icon) << std::hex << c.style;
        EXPECT_EQ(layout.defaultButton, c.defaultButton) << std::hex << c.style;
    }
    // The way back: each button used in the table must give the ID the program compares with.
    EXPECT_EQ(AnswerOfButton(QMessageBox::Ok), IDOK);
    EXPECT_EQ(AnswerOfButton(QMessageBox::Cancel), IDCANCEL);
    EXPECT_EQ(AnswerOfButton(QMessageBox::Yes), IDYES);
    EXPECT_EQ(AnswerOfButton(QMessageBox::No), IDNO);
    EXPECT_EQ(AnswerOfButton(QMessageBox::Abort), IDABORT);
    EXPECT_EQ(AnswerOfButton(QMessageBox::Retry), IDRETRY);
    EXPECT_EQ(AnswerOfButton(QMessageBox::Ignore), IDIGNORE);
}

TEST(QtModalService, MessageBoxShowsKoreanTextAndAnswersWithThePressedButton) {
    TestApplication();
    qthost::QtHost host(1);
    // The program passes Johab bytes, while the box holds Unicode. Comparing with the UTF-8
    // spelling of the same words below proves the conversion.
    constexpr auto kText = Johab("저장할까요?");
    QString shownText;
    QString shownCaption;
    // Must come before MessageBox, which blocks until a button is pressed.
    AnswerNextBox(QMessageBox::No, &shownText, &shownCaption);
    const int answer =
        MessageBox(0, kText.c_str(), "File Changed", MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(shownText, QString::fromUtf8("저장할까요?"));
    EXPECT_EQ(shownCaption, QStringLiteral("File Changed"));

    // No caption shows "Error".
    AnswerNextBox(QMessageBox::Ok, nullptr, &shownCaption);
    // The caption still holds "File Changed" from the first box, so "Error" can only come from
    // this one.
    EXPECT_EQ(MessageBox(0, "Out of Memory", nullptr, MB_OK | MB_ICONHAND | MB_SYSTEMMODAL), IDOK);
    EXPECT_EQ(shownCaption, QStringLiteral("Error"));
}

TEST(QtModalService, FileDialogsOfferThePatternAndReturnTheChosenPath) {
    TestApplication();
    qthost::QtHost host(1);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"A.TXT", "B.DAT"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The program handles paths as bytes, so the folder is put into the encoding Qt uses for file
    // names before it is compared with the buffer.
    const std::string folder = QFile::encodeName(dir.path()).toStdString();

    // Open: the program's pattern is the first filter, in the proposed folder.
    char buffer[256];
    // The buffer works both ways: it carries the proposed folder and pattern in, and the chosen
    // path out. Here the folder part must become the dialog's directory and "*.TXT" its first
    // filter.
    std::snprintf(buffer, sizeof buffer, "%s/*.TXT", folder.c_str());
    QString title;
    QStringList filters;
    QString shownFolder;
    DriveNextModal<QFileDialog>(
        [&](QFileDialog& d) {
            title = d.windowTitle();
            filters = d.nameFilters();
            shownFolder = d.directory().absolutePath();
        },
        [&](QFileDialog& d) {
            d.selectFile(dir.filePath(QStringLiteral("A.TXT")));
            // QFileDialog declares accept() protected, so the call goes through QDialog, where it
            // is public; being virtual, it still reaches the file dialog's version.
            static_cast<QDialog&>(d).accept(); // the file dialog's own checks run
        });
    // An ASSERT, because the checks below only mean something once the dialog was accepted.
    ASSERT_EQ(RunFileDialog(0, SD_FILEOPEN, buffer, sizeof buffer), IDOK);
    EXPECT_EQ(std::string(buffer), folder + "/A.TXT");
    EXPECT_EQ(title, QStringLiteral("File Open"));
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_EQ(filters.first(), QStringLiteral("*.TXT"));
    EXPECT_EQ(shownFolder, QDir(dir.path()).absolutePath());

    // Save: a new name is taken as it stands, without asking about overwriting.
    std::snprintf(buffer, sizeof buffer, "%s/NEW.TXT", folder.c_str());
    // No file is selected here: accepting at once must return the name proposed in the buffer,
    // which does not exist in the folder yet.
    DriveNextModal<QFileDialog>([&](QFileDialog& d) { title = d.windowTitle(); },
                                [](QFileDialog& d) { static_cast<QDialog&>(d).accept(); });
    ASSERT_EQ(RunFileDialog(0, SD_FILESAVE, buffer, sizeof buffer), IDOK);
    EXPECT_EQ(std::string(buffer), folder + "/NEW.TXT");
    EXPECT_EQ(title, QStringLiteral("File Save As"));

    // Cancel leaves the buffer as it was.
    DriveNextModal<QFileDialog>(nullptr, [](QFileDialog& d) { d.reject(); });
    EXPECT_EQ(RunFileDialog(0, SD_FILEOPEN, buffer, sizeof buffer), IDCANCEL);
    EXPECT_EQ(std::string(buffer), folder + "/NEW.TXT");

    // A name without a folder (an untitled document's) starts in the folder
    // last chosen, not wherever the program was started.
    std::snprintf(buffer, sizeof buffer, "UnTitled.#3");
    DriveNextModal<QFileDialog>([&](QFileDialog& d) { shownFolder = d.directory().absolutePath(); },
                                [](QFileDialog& d) { d.reject(); });
    EXPECT_EQ(RunFileDialog(0, SD_FILESAVE, buffer, sizeof buffer), IDCANCEL);
    EXPECT_EQ(shownFolder, QDir(dir.path()).absolutePath());
}

// The folder last used is kept for the next run of the program too.
TEST(QtModalService, TheFolderLastUsedIsKeptForTheNextRun) {
    TestApplication();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = QFile::encodeName(dir.path()).toStdString();
    char buffer[256];
    {
        // The block ends the first host before the second is made, so the folder has to survive
        // outside the host object. The temporary directory is declared outside the block and stays
        // on disk for both.
        qthost::QtHost host(1);
        std::snprintf(buffer, sizeof buffer, "%s/KEPT.TXT", folder.c_str());
        DriveNextModal<QFileDialog>(nullptr,
                                    [](QFileDialog& d) { static_cast<QDialog&>(d).accept(); });
        ASSERT_EQ(RunFileDialog(0, SD_FILESAVE, buffer, sizeof buffer), IDOK);
    }
    qthost::QtHost again(1);
    // Starts empty, so the match at the end can only come from the second host's dialog.
    QString shownFolder;
    std::snprintf(buffer, sizeof buffer, "UnTitled.#1");
    DriveNextModal<QFileDialog>([&](QFileDialog& d) { shownFolder = d.directory().absolutePath(); },
                                [](QFileDialog& d) { d.reject(); });
    EXPECT_EQ(RunFileDialog(0, SD_FILESAVE, buffer, sizeof buffer), IDCANCEL);
    EXPECT_EQ(shownFolder, QDir(dir.path()).absolutePath());
}

TEST(QtModalService, OpenDialogOffersTheCodeChoicesAndReturnsThePickedOne) {
    TestApplication();
    qthost::QtHost host(1);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath(QStringLiteral("A.TXT")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const std::string folder = QFile::encodeName(dir.path()).toStdString();
    const std::vector<std::string> choices = {"Read as KS Wansung (code 6)", "Detect the code"};
    // Choice 0 is the one already selected and 1 is a real change, so the second pass shows that
    // the result follows the list and is not just the value passed in.
    for (const int picked : {0, 1}) {
        SCOPED_TRACE(picked);
        QStringList shown;
        // No valid index, so the check for 0 below fails if the list was never found.
        int selected = -1;
        DriveNextModal<QFileDialog>(
            [&](QFileDialog& d) {
                // Found by its object name, null if the dialog has no such child. The step then
                // leaves `shown` empty and the expectations after the call report it.
                auto* list = d.findChild<QComboBox*>(QStringLiteral("readCodeChoice"));
                if (list != nullptr) {
                    selected = list->currentIndex();
                    for (int i = 0; i < list->count(); ++i) {
                        shown << list->itemText(i);
                    }
                    // Set only after the current index was read, so `selected` keeps what the
                    // dialog offered at first.
                    list->setCurrentIndex(picked);
                }
            },
            [&](QFileDialog& d) {
                d.selectFile(dir.filePath(QStringLiteral("A.TXT")));
                static_cast<QDialog&>(d).accept();
            });
        // Built anew in each pass, because the call replaces the pattern with the chosen path.
        std::string path = folder + "/*.TXT";
        // Goes in as the entry to preselect and comes back as the one picked: in the second pass
        // the list opens at 0 and the call leaves 1 here.
        int choice = 0;
        // Calls the service directly, since this form takes the list of choices that the
        // RunFileDialog calls above do not pass.
        ASSERT_EQ(GetModalService().FileOpenDialog(0, path, choices, choice), IDOK);
        EXPECT_EQ(path, folder + "/A.TXT");
        EXPECT_EQ(shown, (QStringList{QStringLiteral("Read as KS Wansung (code 6)"),
                                      QStringLiteral("Detect the code")}));
        EXPECT_EQ(selected, 0);
        EXPECT_EQ(choice, picked);
    }
}

} // namespace
