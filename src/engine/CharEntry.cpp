#include "engine/CharEntry.h"

#include "codes/ControlChars.h"
#include "engine/Automaton.h"
#include "engine/Caret.h"
#include "engine/Composition.h"
#include "engine/Drawing.h"
#include "engine/Jamo.h"
#include "engine/Layout.h"
#include "engine/Scroll.h"
#include "platform/Caret.h"
#include "platform/ModalService.h"

namespace {

// A jamo key: one step of the layout's automaton.
void JamoEntry(TEditBuffer& buffer, HWND window, uint16 key) {
    const int16 stateBefore = buffer.imeState;
    if (buffer.imeStep(buffer, key) == 0) {
        if (buffer.insertMode != 0 && buffer.curLen > 0 && stateBefore == 0 &&
            buffer.curCol < buffer.curLen) {
            OpenSyllableGap(buffer, window);
        }
        if (buffer.insertMode == 0) {
            ClearForOverwrite(buffer, window);
        }
        AppendImeHistory(buffer, key);
        DrawSyllableAtCaret(buffer, window, buffer.imeCur);
        return;
    }
    DrawSyllableAtCaret(buffer, window, FillSyllable);
    InsertCode(buffer, window, buffer.imeDone);
    if (InComposition(buffer) != 0) {
        RestartImeHistory(buffer, key);
        DrawSyllableAtCaret(buffer, window, buffer.imeCur);
    }
}

} // namespace

void CharEntry(TEditBuffer& buffer, HWND window, uint16 ch) {
    if (buffer.curText == nullptr) {
        // The cursor line never got its block (memory was short when the
        // document was set up): it gets one now, or the key is dropped after
        // the report.
        MakeCursorLine(buffer, buffer.curLine);
        if (buffer.curText == nullptr) {
            return;
        }
    }
    const uint16 code = MapKey(buffer, ch);
    if (code == Enter) {
        InsertCode(buffer, window, Enter);
        return;
    }
    if (code == Escape) {
        return;
    }
    if (code == Backspace) {
        if (InComposition(buffer) != 0) {
            BackspaceInComposition(buffer, window);
        } else {
            InsertCode(buffer, window, Backspace);
        }
        return;
    }
    if (buffer.specialMode != 0 && code >= 0x80 && code <= 0xFF) {
        if (code == 0xFF) {
            // The character 0x80 would make the second byte 0x100, a zero in
            // the line: there is no such special character.
            MessageBeep(0);
            return;
        }
        if (ch == Enter || ch == Backspace || ch == Tab) {
            // These skip the window's gate: fill up to the caret and check the
            // room here, as the gate does for every other character.
            PadToCaret(buffer);
            if (CheckRoom(buffer, window) == 0) {
                return;
            }
        }
        if (CommitAndStepOver(buffer, window) != 0) {
            PlaceCaret(buffer, window);
        }
        // The special lead byte, then the typed character + 0x80 (code is 0x80..0xFE).
        buffer.imeDone = JohabValue(SpecialCharLead, static_cast<BYTE>(code + 1));
        buffer.imeState = 0;
        InsertCode(buffer, window, buffer.imeDone);
        return;
    }
    if (code == ch && (ch >= 0x80 || ch == 0)) {
        // A lone byte of 0x80 or more would begin a two-byte character that
        // has no second byte, and a zero byte would end the line where it
        // stands: both are refused like a character without room.
        MessageBeep(0);
        return;
    }
    if (code < FirstJamoKey) {
        if (CommitAndStepOver(buffer, window) != 0) {
            PlaceCaret(buffer, window);
        }
        InsertCode(buffer, window, code);
        return;
    }
    JamoEntry(buffer, window, code);
}

void InsertCode(TEditBuffer& buffer, HWND window, uint16 code) {
    if (code == ToggleKey) {
        buffer.hangulMode = static_cast<int16>(buffer.hangulMode == 0);
        MessageBeep(0);
        return;
    }
    if (code == Enter) {
        const bool committed = CommitAndStepOver(buffer, window) != 0;
        // A refused Enter leaves the document as it was, unless a syllable
        // went into the line first.
        if (NewLine(buffer, window) != 0 || committed) {
            buffer.modified = 1;
        }
        return;
    }
    buffer.modified = 1;
    if (code == Backspace) {
        BackspaceKey(buffer, window);
        return;
    }
    int width = 0;
    if (code == Tab) {
        width = InsertTab(buffer, window);
    } else if (code < 0x8000) {
        if (InsertByte(buffer, window, static_cast<BYTE>(code)) == 0) {
            return;
        }
        width = 1;
    } else {
        if (InsertPair(buffer, window, code) == 0) {
            return;
        }
        width = 2;
    }
    HideCaret(window);
    DrawCaretRowMarked(buffer, window);
    if (code != Tab) {
        DrawCodeAtCaret(buffer, window, code);
    }
    buffer.caretCol = static_cast<int16>(buffer.caretCol + width);
    if (code == Tab && buffer.insertMode == 0) {
        // Overwrite mode moves only the caret over the text; the cursor
        // follows it onto a character boundary.
        SyncColumnToCaret(buffer, window);
    }
    PlaceCaret(buffer, window);
    ShowCaret(window);
}
