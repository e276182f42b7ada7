/*
 * Runs message boxes, file dialogs and the program's own dialogs as blocking Qt dialogs and turns
 * their outcome into the program's ID codes. A message box goes from style bits through one table
 * to its buttons, and from the pressed button through a second table to the answer. A program
 * dialog is a widget the host already holds: RunDialog waits in its event loop until DialogEnded
 * closes it. Both file entry points meet in RunFileDialog, which changes the caller's path only
 * when a file was accepted. The folder of that file is kept in memory and in the settings, as the
 * start for a later proposal without a folder.
 */
#include "host/qt/QtModalService.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <algorithm>
#include <array>

#include "host/qt/DesktopText.h"
#include "host/qt/FileDialogPatterns.h"
#include "host/qt/QtHost.h"
#include "platform/Dialog.h"

namespace qthost {
namespace {

// The buttons fill the array from the front. Slots left out of an initializer become zero, which
// is QMessageBox::NoButton, and LayoutOfStyle skips them. An escape of NoButton means that the
// type names no button for closing the box.
struct StyleButtons {
    UINT type;
    std::array<QMessageBox::StandardButton, 3> buttons;
    QMessageBox::StandardButton escape;
};

// The buttons of each message box type, in their order on the box.
constexpr std::array kTypes = {
    StyleButtons{MB_OK, {QMessageBox::Ok}, QMessageBox::Ok},
    StyleButtons{MB_OKCANCEL, {QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Cancel},
    StyleButtons{MB_ABORTRETRYIGNORE,
                 {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore},
                 QMessageBox::NoButton},
    StyleButtons{MB_YESNOCANCEL,
                 {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel},
                 QMessageBox::Cancel},
    StyleButtons{MB_YESNO, {QMessageBox::Yes, QMessageBox::No}, QMessageBox::NoButton},
    StyleButtons{MB_RETRYCANCEL, {QMessageBox::Retry, QMessageBox::Cancel}, QMessageBox::Cancel},
};

struct ButtonAnswer {
    QMessageBox::StandardButton button;
    int answer;
};

// A button used in kTypes needs its entry here: AnswerOfButton turns one without an entry into
// IDCANCEL.
constexpr std::array kAnswers = {
    ButtonAnswer{QMessageBox::Ok, IDOK},         ButtonAnswer{QMessageBox::Cancel, IDCANCEL},
    ButtonAnswer{QMessageBox::Abort, IDABORT},   ButtonAnswer{QMessageBox::Retry, IDRETRY},
    ButtonAnswer{QMessageBox::Ignore, IDIGNORE}, ButtonAnswer{QMessageBox::Yes, IDYES},
    ButtonAnswer{QMessageBox::No, IDNO},
};

} // namespace

MessageBoxLayout LayoutOfStyle(UINT style) {
    const UINT type = style & MB_TYPEMASK;
    // An unknown type shows OK alone, as the program's platform does.
    const StyleButtons* found = &kTypes[0];
    for (const StyleButtons& t : kTypes) {
        if (t.type == type) {
            found = &t;
        }
    }
    MessageBoxLayout layout;
    int count = 0;
    for (const QMessageBox::StandardButton b : found->buttons) {
        if (b != QMessageBox::NoButton) {
            layout.buttons |= b;
            ++count;
        }
    }
    // Bits 8 to 11 hold the zero-based index of the default button. With MB_YESNOCANCEL, 0x0200
    // gives index 2 and so Cancel; with MB_YESNO only two buttons count, so the same index falls
    // back to the first, Yes.
    const int defaultIndex = static_cast<int>((style & 0x0F00) >> 8);
    layout.defaultButton =
        found->buttons[static_cast<std::size_t>(defaultIndex < count ? defaultIndex : 0)];
    layout.escapeButton = found->escape;
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
        layout.icon = QMessageBox::Critical;
        break;
    case MB_ICONQUESTION:
        layout.icon = QMessageBox::Question;
        break;
    case MB_ICONEXCLAMATION:
        layout.icon = QMessageBox::Warning;
        break;
    case MB_ICONASTERISK:
        layout.icon = QMessageBox::Information;
        break;
    default:
        layout.icon = QMessageBox::NoIcon;
        break;
    }
    return layout;
}

int AnswerOfButton(QMessageBox::StandardButton button) {
    for (const ButtonAnswer& a : kAnswers) {
        if (a.button == button) {
            return a.answer;
        }
    }
    return IDCANCEL;
}

int QtModalService::MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
    const MessageBoxLayout layout = LayoutOfStyle(style);
    // No caption shows "Error", as the program's platform does.
    const QString title = caption != nullptr ? JohabToDisplay(caption) : QStringLiteral("Error");
    QMessageBox box(layout.icon, title, JohabToDisplay(text), layout.buttons,
                    host_.dialogParentFor(owner));
    // By default Qt guesses the format, and a text that looks like markup would be shown as rich
    // text instead of as written.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(layout.defaultButton);
    if (layout.escapeButton != QMessageBox::NoButton) {
        box.setEscapeButton(layout.escapeButton);
    }
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // If no button was clicked, clickedButton is null and standardButton gives NoButton for it.
    const auto pressed = box.standardButton(box.clickedButton());
    // Closed without a button (only possible where Escape is allowed).
    if (pressed == QMessageBox::NoButton) {
        return AnswerOfButton(layout.escapeButton != QMessageBox::NoButton ? layout.escapeButton
                                                                           : layout.defaultButton);
    }
    return AnswerOfButton(pressed);
}

void QtModalService::MessageBeep(UINT type) {
    (void)type;
    QApplication::beep();
}

// The window must already exist as a QDialog in the host; for any other widget, or none, the
// answer is IDCANCEL.
int QtModalService::RunDialog(TDialog& dialog) {
    auto* window = qobject_cast<QDialog*>(host_.widgetOf(dialog.HWindow));
    if (window == nullptr) {
        return IDCANCEL;
    }
    // A dialog can have ended before it is run. DialogEnded has then had its turn, and exec would
    // wait for a close that no longer comes.
    if (!dialog.IsModalEnded()) {
        // Modality takes effect only from a fresh show.
        window->hide();
        window->setWindowModality(Qt::ApplicationModal);
        window->exec();
    }
    // The result comes from the dialog and not from exec: a window that closed without the dialog
    // ending itself counts as cancelled.
    return dialog.IsModalEnded() ? dialog.ModalResult() : IDCANCEL;
}

// Ends the exec in RunDialog, which then reads the result from the same dialog object.
void QtModalService::DialogEnded(TDialog& dialog) {
    if (auto* window = qobject_cast<QDialog*>(host_.widgetOf(dialog.HWindow))) {
        window->done(dialog.ModalResult());
    }
}

int QtModalService::FileDialog(HWND owner, int mode, std::string& path) {
    return RunFileDialog(owner, mode, path, nullptr, nullptr);
}

int QtModalService::FileOpenDialog(HWND owner, std::string& path,
                                   const std::vector<std::string>& choices, int& choice) {
    return RunFileDialog(owner, SD_FILEOPEN, path, &choices, &choice);
}

namespace {

// Beside the program's other settings: $XDG_CONFIG_HOME/dalmoe/dalmoe.conf.
constexpr const char* kFolderKey = "file-dialog/folder";

} // namespace

// Reads the settings at most once, and not at all after RememberFolder. The result stays empty
// when no usable folder is stored, and the file dialog then keeps Qt's own start folder.
QString QtModalService::LastFolder() {
    if (!folderLoaded_) {
        folderLoaded_ = true;
        const QString stored = QSettings(QStringLiteral("dalmoe"), QStringLiteral("dalmoe"))
                                   .value(kFolderKey)
                                   .toString();
        // A folder that is gone is no place to start.
        if (QFileInfo(stored).isDir()) {
            lastFolder_ = stored;
        }
    }
    return lastFolder_;
}

void QtModalService::RememberFolder(const QString& folder) {
    // The new folder outranks the stored one, so a later LastFolder must not load the old value
    // over it.
    folderLoaded_ = true;
    if (folder == lastFolder_) {
        return;
    }
    lastFolder_ = folder;
    QSettings(QStringLiteral("dalmoe"), QStringLiteral("dalmoe")).setValue(kFolderKey, folder);
}

// `path` carries the proposal in and the chosen file out. `choices` and `choice` are both null for
// a dialog without the extra list.
int QtModalService::RunFileDialog(HWND owner, int mode, std::string& path,
                                  const std::vector<std::string>* choices, int* choice) {
    // Open proposes a pattern such as "*.TXT"; Save As proposes the
    // document's name, which may hold '*' or '?' like any other character.
    const QString proposed = QFile::decodeName(QByteArray::fromStdString(path));
    const QFileInfo info(proposed);
    const bool pattern =
        mode != SD_FILESAVE && (proposed.contains(u'*') || proposed.contains(u'?'));
    QFileDialog dialog(host_.dialogParentFor(owner));
    dialog.setAcceptMode(mode == SD_FILESAVE ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(mode == SD_FILESAVE ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setWindowTitle(mode == SD_FILESAVE ? QStringLiteral("File Save As")
                                              : QStringLiteral("File Open"));
    // The program asks about overwriting itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // A bare name such as "REPORT.TXT" has the path "." and so starts in the remembered folder;
    // "/tmp/REPORT.TXT" names its own folder and starts in /tmp.
    if (!info.path().isEmpty() && info.path() != QStringLiteral(".")) {
        dialog.setDirectory(info.path());
    } else if (const QString folder = LastFolder(); !folder.isEmpty()) {
        dialog.setDirectory(folder);
    }
    if (pattern) {
        // The program's pattern first; every file stays one choice away.
        ApplyProgramPattern(dialog, info.fileName());
    } else if (!proposed.isEmpty()) {
        dialog.selectFile(info.fileName());
    }
    QComboBox* list = nullptr;
    if (choices != nullptr && choice != nullptr && !choices->empty()) {
        // The list goes into the dialog's own layout, which only Qt's
        // widget dialog has.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        // If the layout is not a grid, `list` stays null: the dialog runs without the extra row
        // and `choice` keeps its value.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            list = new QComboBox(&dialog);
            list->setObjectName(QStringLiteral("readCodeChoice"));
            for (const std::string& text : *choices) {
                list->addItem(QString::fromStdString(text));
            }
            // An index outside the list is moved to its nearest end: with three entries, 7 selects
            // entry 2 and -1 selects entry 0.
            list->setCurrentIndex(std::clamp(*choice, 0, static_cast<int>(choices->size()) - 1));
            // Alt+C reaches it, and Tab after the file types.
            auto* label = new QLabel(QStringLiteral("&Code:"), &dialog);
            label->setBuddy(list);
            // Taken before anything is added, so that the label and the list share one new row
            // below the existing ones.
            const int row = grid->rowCount();
            grid->addWidget(label, row, 0);
            grid->addWidget(list, row, 1);
            // The file type box is found by the object name Qt gives it; without a match the tab
            // order is left alone.
            if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
                QWidget::setTabOrder(types, list);
            }
        }
    }
    // On this way out the path, the choice and the remembered folder all keep their old values.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return IDCANCEL;
    }
    // The reverse of the decodeName above, so the name returns in the file system's encoding.
    path = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    RememberFolder(QFileInfo(dialog.selectedFiles().first()).absolutePath());
    if (list != nullptr) {
        *choice = list->currentIndex();
    }
    return IDOK;
}

} // namespace qthost
