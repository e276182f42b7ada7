// The editor window's Hanja key.
#include "codes/HanjaDictionary.h"
#include "editor/THangulEditor.h"
#include "editor/THanjaDlg.h"
#include "engine/HanjaConversion.h"
#include "platform/Application.h"
#include "platform/ModalService.h"

void THangulEditor::HanjaCommand() {
    HanjaTarget target = FindHanjaTarget(*buffer);
    if (!target.Found()) {
        MessageBeep(0);
        return;
    }
    const HanjaDictionary& dictionary = SharedHanjaDictionary();
    if (!dictionary.Loaded()) {
        MessageBox(HWindow, dictionary.Problem().c_str(), "Hanja", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const std::vector<HanjaChoice> choices = HanjaChoices(dictionary, target);
    if (choices.empty()) {
        MessageBeep(0);
        return;
    }
    THanjaDlg dialog(this, *fontSet, choices, target.toHanja);
    const int result = [&] {
        if (TApplication* application = GetApplicationObject()) {
            return application->ExecDialog(&dialog);
        }
        return dialog.Execute();
    }();
    if (result != IDOK || dialog.Chosen() < 0) {
        return;
    }
    const HanjaChoice& choice = choices[static_cast<std::size_t>(dialog.Chosen())];
    if (target.composing) {
        // Typing it ends here, so that undoing the conversion gives the
        // word back as typed.
        CommitComposition();
        target.composing = false;
    }
    int applied = 0;
    Recorded(UndoKind::Other,
             [&] { applied = ApplyHanjaChoice(*buffer, HWindow, target, choice); });
    if (applied == 0) {
        MessageBeep(0); // the line has no room for a longer word
    }
}
