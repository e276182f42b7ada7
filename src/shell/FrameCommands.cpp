// The frame's menu and tool bar commands.
#include <string>

#include "codedialog/CodeColors.h"
#include "codedialog/CodeDialogLayout.h"
#include "codedialog/THanCodeDialog.h"
#include "codes/HangulCodeNames.h"
#include "editor/THangulEditor.h"
#include "platform/ModalService.h"
#include "shell/AboutDlg.h"
#include "shell/OpenDetected.h"
#include "shell/ShellCommands.h"
#include "shell/THanFrame.h"

namespace {

constexpr const char* OpenFolderSetting = "open-folder";
constexpr const char* OpenChoiceSetting = "open-choice";

// Gives a pointer into the constant table, which stays valid, or null for an id that is not a font
// command.
const FontCommand* FindFontCommand(UINT command) {
    for (const FontCommand& f : FontCommands) {
        if (f.command == command) {
            return &f;
        }
    }
    return nullptr;
}

} // namespace

void THanFrame::CMNewWindow(TMessage& msg) {
    (void)msg;
    OpenWindow("");
}

void THanFrame::CMOpenFile(TMessage& msg) {
    (void)msg;
    // The dialog works on a string, so a path of any length can be chosen.
    // It starts in the folder and with the choice of the last File Open,
    // also of an earlier run.
    const std::string folder = settings.Get(OpenFolderSetting);
    const std::string pattern = "*" + openExtension;
    std::string buffer = folder.empty() ? pattern : folder + "/" + pattern;
    int choice = settings.Number(OpenChoiceSetting, DetectCodeChoice) == ReadCodeChoice
                     ? ReadCodeChoice
                     : DetectCodeChoice;
    if (GetModalService().FileOpenDialog(HWindow, buffer, OpenCodeChoices(codeConverter->readCode),
                                         choice) == IDOK) {
        if (choice == DetectCodeChoice) {
            // As from the command line: ASCII, alike in every code, is read
            // in the read code and so saved as it was.
            OpenFromDesktop(*this, buffer);
        } else {
            OpenDocument(buffer);
        }
        if (const std::size_t slash = buffer.rfind('/'); slash != std::string::npos) {
            settings.Set(OpenFolderSetting, slash == 0 ? "/" : buffer.substr(0, slash));
        }
        settings.Set(OpenChoiceSetting, std::to_string(choice));
        settings.Save();
    } else {
        buffer = pattern;
    }
    openExtension = NextOpenExtension(buffer);
}

void THanFrame::CMFont(TMessage& msg) {
    const FontCommand* f = FindFontCommand(msg.WParam);
    if (f == nullptr || !fontSet) {
        return;
    }
    const std::string path = FontFilePath(startDir, f->file);
    if (f->kind == FontKind::Latin) {
        LoadLatinFont(*fontSet, path.c_str());
    } else {
        LoadHangulFont(*fontSet, path.c_str());
    }
    if (const HWND focus = GetFocus(); focus != 0) {
        InvalidateRect(focus, nullptr, TRUE);
    }
    // The mark moves also when the load failed: the set keeps what it read.
    if (f->kind == FontKind::Latin) {
        // The old mark must be saved before the next line overwrites it, or both fields would hold
        // the new command.
        prevEngFontCmd = engFontCmd;
        engFontCmd = static_cast<int16>(f->command);
    } else {
        prevHanFontCmd = hanFontCmd;
        hanFontCmd = static_cast<int16>(f->command);
    }
}

void THanFrame::CMReadCode(TMessage& msg) {
    // Turns the menu id into a code counted from 1: CM_READCODE1 gives 1, CM_READCODE1 + 5 gives
    // 6.
    SelectReadCode(static_cast<int>(msg.WParam) - static_cast<int>(CM_READCODE1 - 1));
}

// The dialog works on colors, so the current code goes in as a color through readCodeChoice and
// the answer is turned back by ColorToCode. Any result but IDOK puts the old color back and leaves
// the read code alone.
void THanFrame::CMSrcCode(TMessage& msg) {
    (void)msg;
    if (!fontSet) {
        return;
    }
    const COLORREF before = CodeToColor(codeConverter->readCode);
    readCodeChoice = before;
    THanCodeDialog dialog(this, *fontSet, CodeDialogResource, ReadCodeQuestion.c_str(),
                          readCodeChoice);
    if (dialog.Execute() == IDOK) {
        SelectReadCode(ColorToCode(readCodeChoice));
    } else {
        readCodeChoice = before;
    }
}

void THanFrame::CMCloseAll(TMessage& msg) {
    (void)msg;
    CloseChildren();
    // Numbering starts again even when a window refused and nothing closed.
    nextWindowNo = 1;
}

void THanFrame::CMSaveAll(TMessage& msg) {
    (void)msg;
    for (THangulEditor* editor : Documents()) {
        editor->Save();
    }
}

void THanFrame::CMSaveState(TMessage& msg) {
    // Without an active editor nothing is written, so an earlier desktop file is not replaced.
    if (ActiveEditor() == nullptr) {
        return;
    }
    // The documents are saved first, so the records take the file names, read codes and line
    // counts as they stand after saving.
    CMSaveAll(msg);
    SaveDesktop();
}

void THanFrame::CMRestoreState(TMessage& msg) {
    (void)msg;
    RestoreDesktop();
}

void THanFrame::CMAbout(TMessage& msg) {
    (void)msg;
    if (!fontSet) {
        return;
    }
    TAboutDlg dialog(this, "AboutBox", *fontSet);
    dialog.Execute();
}
