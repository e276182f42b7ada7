// The editor window's Hanja key.
#include "editor/THangulEditor.h"
#include "editor/THanjaDlg.h"
#include "engine/HanjaConversion.h"
#include "platform/ModalService.h"

void THangulEditor::HanjaCommand() {
    HanjaTarget target = FindHanjaTarget(*buffer);
    const std::optional<HanjaChoice> choice = AskHanjaChoice(*this, *fontSet, target);
    if (!choice) {
        return;
    }
    if (target.composing) {
        // Typing it ends here, so that undoing the conversion gives the
        // word back as typed.
        CommitComposition();
        target.composing = false;
    }
    int applied = 0;
    Recorded(UndoKind::Other,
             [&] { applied = ApplyHanjaChoice(*buffer, HWindow, target, *choice); });
    if (applied == 0) {
        MessageBeep(0); // the line has no room for a longer word
    }
}
