// The editor window's undo, redo, find and replace commands.
#include <cstdio>

#include "codes/JohabLiteral.h"
#include "editor/TFindDlg.h"
#include "editor/THangulEditor.h"
#include "engine/Find.h"
#include "engine/Replace.h"
#include "platform/Application.h"
#include "platform/ModalService.h"

// Beeps only when the step gave 0 and nothing is left to undo; a step that gives 0 while more can
// be undone passes silently.
void THangulEditor::UndoChange() {
    if (history.Undo(*buffer, HWindow) == 0 && !history.CanUndo()) {
        MessageBeep(0);
    }
}

void THangulEditor::RedoChange() {
    if (history.Redo(*buffer, HWindow) == 0 && !history.CanRedo()) {
        MessageBeep(0);
    }
}

// text goes in as the offered text and comes back changed only on OK. After a cancel both text and
// findOptions are as they were.
bool THangulEditor::AskText(std::string_view label, std::string& text) {
    TFindDlg dialog(this, *fontSet, label, text, findOptions, buffer->layout2);
    const int result = [&] {
        if (TApplication* application = GetApplicationObject()) {
            return application->ExecDialog(&dialog);
        }
        return dialog.Execute();
    }();
    if (result != IDOK) {
        return false;
    }
    // Only the three switches the dialog shows are taken over, so the other members of
    // findOptions, such as skipCurrent, keep their values.
    findOptions.ignoreCase = dialog.Options().ignoreCase;
    findOptions.backward = dialog.Options().backward;
    findOptions.initials = dialog.Options().initials;
    text = dialog.Text();
    return true;
}

void THangulEditor::ReportFound(const FindPlace& place) {
    if (!place.Found()) {
        MessageBox(HWindow, "Not found.", "Find", MB_OK | MB_ICONINFORMATION);
    } else if (place.wrapped) {
        MessageBox(HWindow,
                   findOptions.backward ? "Passed the start of the document: found from its end."
                                        : "Passed the end of the document: found from its start.",
                   "Find", MB_OK | MB_ICONINFORMATION);
    }
}

void THangulEditor::FindCommand(bool next) {
    constexpr auto label = Johab("찾을 말 (Enter: 찾기, Esc: 그만)");
    // Find Next with a remembered text skips the question. An empty answer given with OK still
    // clears findText, so the next Find Next asks again.
    if ((!next || findText.empty()) && (!AskText(label.view(), findText) || findText.empty())) {
        return;
    }
    // A copy, so that skipCurrent does not stay set in findOptions, which the replace command
    // passes on too.
    FindOptions options = findOptions;
    options.skipCurrent = next;
    FindPlace place;
    Recorded(UndoKind::Typing, [&] { place = FindText(*buffer, HWindow, findText, options); });
    ReportFound(place);
}

void THangulEditor::ReplaceCommand() {
    constexpr auto findLabel = Johab("바꿀 말 (Enter: 다음, Esc: 그만)");
    constexpr auto byLabel = Johab("새 말 (Enter: 바꾸기, Esc: 그만)");
    // An empty search text ends the command, but an empty new text is accepted. Cancelling the
    // second question keeps the search text and switches already taken from the first.
    if (!AskText(findLabel.view(), findText) || findText.empty() ||
        !AskText(byLabel.view(), replaceText)) {
        return;
    }
    const int answer = MessageBox(HWindow, "Replace all of them?\n(No: the one at the cursor)",
                                  "Replace", MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) {
        ReplaceCount count;
        Recorded(UndoKind::Other,
                 [&] { count = ReplaceAll(*buffer, HWindow, findText, replaceText, findOptions); });
        // Two ints of at most 11 characters, 34 of fixed text and the terminator make 57 bytes, so
        // 96 hold any count.
        char report[96];
        std::snprintf(report, sizeof report, "%d replaced, %d left for lack of room.",
                      count.replaced, count.skipped);
        MessageBox(HWindow, report, "Replace", MB_OK | MB_ICONINFORMATION);
    } else if (answer == IDNO) {
        ReplaceStep step;
        Recorded(UndoKind::Other, [&] {
            step = ReplaceAndFindNext(*buffer, HWindow, findText, replaceText, findOptions);
        });
        ReportFound(step.next);
    }
}
