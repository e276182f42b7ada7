// The editor window's undo, redo, find and replace keys: Ctrl+Z and
// Alt+Backspace take changes back (with Shift they bring them again) and type
// nothing; the saved state clears modified; F5, F6 and F7 ask in a question
// typed with the editor's own automaton and find, find again and replace,
// while Shift+F5 to Shift+F7 stay the block commands'.
#include <gtest/gtest.h>

#include <cctype>

#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "editor/EditorCommands.h"
#include "editor/TFindDlg.h"
#include "editor/THangulEditor.h"
#include "platform/Host.h"
#include "platform/Keyboard.h"
#include "platform/Surface.h"

namespace {

using Lines = std::vector<std::string>;

// Drives the editor window through the same message deliveries the host makes, while the scripted
// modal service plays the user in the dialogs and message boxes. A dialog's script has to be
// queued before the key that opens it, because that key's delivery returns only after the question
// has been answered.
class UndoFindKeys : public EditorTest {
protected:
    // The lines become the document's clean starting point: modified is cleared and the history
    // started only after they are set, so undoing everything a test did must lead back to exactly
    // these lines with modified at 0.
    THangulEditor* Open(const Lines& lines) {
        THangulEditor* e = frame.Open();
        SetLines(*e, lines);
        e->buffer->modified = 0;
        e->history.Start(*e->buffer);
        SetFocus(e->HWindow);
        return e;
    }
    // Sends bare characters without keydown or keyup; Press below sends the full sequence.
    // Capitals carry KEY_SHIFT, as they would from a keyboard.
    static void Type(HWND window, std::string_view keys) {
        for (const char c : keys) {
            DeliverChar(window, c, c >= 'A' && c <= 'Z' ? KEY_SHIFT : 0, 1);
        }
    }
    // The find question answered with keys typed into it, then Enter.
    void Answer(std::string keys, std::string* shown = nullptr) {
        // The action runs later, when the question opens, so keys is captured by value: the
        // parameter is gone by then. The string behind shown must outlive the dialog. Queued
        // actions are used up in order, so two calls answer two questions in turn.
        modal.QueueDialogAction([keys, shown](TDialog& d) {
            Type(d.HWindow, keys);
            if (shown != nullptr) {
                // Read before Enter is delivered, so the copy shows the field while its last
                // syllable may still be in composition.
                TEditBuffer* field = static_cast<TFindDlg&>(d).Field();
                *shown = std::string(reinterpret_cast<const char*>(field->curText),
                                     static_cast<std::size_t>(field->curLen));
            }
            DeliverChar(d.HWindow, 13, 0, 1);
            return IDOK;
        });
    }
};

TEST_F(UndoFindKeys, CtrlZAndAltBackspaceUndoAndRedo) {
    THangulEditor* e = Open({"abc"});
    e->buffer->hangulMode = 0;
    Type(e->HWindow, "xyz");
    ASSERT_EQ(LineOf(*e, 0), "xyzabc");
    DeliverChar(e->HWindow, 0x1A, KEY_CONTROL, 1);
    EXPECT_EQ(LineOf(*e, 0), "abc");
    EXPECT_EQ(e->buffer->modified, 0);
    DeliverChar(e->HWindow, 0x1A, KEY_CONTROL | KEY_SHIFT, 1);
    EXPECT_EQ(LineOf(*e, 0), "xyzabc");
    EXPECT_EQ(e->buffer->modified, 1);
    DeliverKeyDown(e->HWindow, VK_BACK, KEY_ALT);
    EXPECT_EQ(LineOf(*e, 0), "abc");
    DeliverKeyDown(e->HWindow, VK_BACK, KEY_ALT | KEY_SHIFT);
    EXPECT_EQ(LineOf(*e, 0), "xyzabc");
    EXPECT_EQ(e->buffer->curCol, 3);
    EXPECT_TRUE(modal.beeps.empty());
    // The redo before this one brought back the newest state, so this one has nothing to do and
    // may only beep.
    DeliverKeyDown(e->HWindow, VK_BACK, KEY_ALT | KEY_SHIFT); // nothing more to redo
    EXPECT_EQ(modal.beeps.size(), 1u);
}

// Keys as the host delivers a press: WM_KEYDOWN with the key's virtual key,
// then WM_CHAR with its character, then WM_KEYUP.
void Press(HWND window, std::string_view keys) {
    for (const char c : keys) {
        // Plain char can be negative, and std::isupper and std::toupper are undefined for such
        // values.
        const auto u = static_cast<unsigned char>(c);
        const bool upper = std::isupper(u) != 0;
        // A letter's virtual key is its capital whether or not Shift is down: 'g' goes out as key
        // 'G' with character 'g' and no Shift.
        const int vk = c == '\b' ? VK_BACK : c == ' ' ? VK_SPACE : std::toupper(u);
        DeliverKeyPress(window, vk, u, upper ? KEY_SHIFT : 0);
    }
}
// One press reaches the window twice, as keydown 'Z' and as character 0x1A, yet must undo a single
// step. The arrow key test below would lose both its runs at the first press otherwise.
void PressCtrlZ(HWND window) {
    DeliverKeyPress(window, 'Z', 0x1A, KEY_CONTROL);
}

TEST_F(UndoFindKeys, ARunOfKeyPressesIsOneStep) {
    struct Case {
        const char* name;
        int16 hangul;
        std::string keys;
        std::string typed; // the line after the keys
    };
    // The Latin case has a space inside, so a word's end must not split the run. In the Hangul
    // case g-k-s makes 한 and r-m-f makes 글, six presses for two syllables.
    const Case cases[] = {
        {"Latin words", 0, "hello world", "hello worldabc"},
        {"Hangul syllables", 1, "gksrmf", J("한글") + "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THangulEditor* e = Open({"abc"});
        e->buffer->hangulMode = c.hangul;
        Press(e->HWindow, c.keys);
        if (c.hangul == 0) {
            ASSERT_EQ(LineOf(*e, 0), c.typed);
        } // else 글 is still in composition: undo finishes it and takes back the run
        PressCtrlZ(e->HWindow);
        EXPECT_EQ(LineOf(*e, 0), "abc");
        EXPECT_EQ(e->buffer->curCol, 0);
        // Nothing left to undo proves that the whole run was one step, not just that the line
        // looks right.
        EXPECT_FALSE(e->history.CanUndo());
        DeliverKeyPress(e->HWindow, 'Z', 0x1A, KEY_CONTROL | KEY_SHIFT);
        // For the Hangul case this is the first look at the finished text: redo must bring back 글
        // complete, although undo caught it in composition.
        EXPECT_EQ(LineOf(*e, 0), c.typed);
        SendMessage(e->HWindow, WM_CLOSE, 0, 0);
    }
}

TEST_F(UndoFindKeys, ThreeBackspacesComeBackAtOnce) {
    THangulEditor* e = Open({"abcdef"});
    e->buffer->hangulMode = 0;
    // The caret starts at column 0, where Backspace would have nothing before it to delete; End
    // takes it to column 6.
    DeliverKeyPress(e->HWindow, VK_END, 0, 0);
    Press(e->HWindow, "\b\b\b");
    ASSERT_EQ(LineOf(*e, 0), "abc");
    PressCtrlZ(e->HWindow);
    EXPECT_EQ(LineOf(*e, 0), "abcdef");
    EXPECT_EQ(e->buffer->curCol, 6);
}

TEST_F(UndoFindKeys, AnArrowKeyEndsARun) {
    THangulEditor* e = Open({""});
    e->buffer->hangulMode = 0;
    Press(e->HWindow, "ab");
    DeliverKeyPress(e->HWindow, VK_LEFT, 0, 0);
    // Left then Right puts the caret back at column 2, so "c" lands right behind "ab" as if
    // nothing had happened. Only the movement itself can have ended the run.
    DeliverKeyPress(e->HWindow, VK_RIGHT, 0, 0);
    Press(e->HWindow, "c");
    PressCtrlZ(e->HWindow);
    EXPECT_EQ(LineOf(*e, 0), "ab");
    PressCtrlZ(e->HWindow);
    EXPECT_EQ(LineOf(*e, 0), "");
}

TEST_F(UndoFindKeys, BlockCommandsAndDeleteUndo) {
    THangulEditor* e = Open({"one", "two", "three"});
    DeliverKeyDown(e->HWindow, VK_DOWN, KEY_SHIFT);
    DeliverKeyDown(e->HWindow, VK_DOWN, KEY_SHIFT);
    // The two Shift+Down presses mark "one" and "two". The block delete and the single Delete
    // after it are separate steps, hence two undos, the newest first.
    SendMessage(e->HWindow, WM_COMMAND, CM_BLOCKDELETE, 0);
    EXPECT_EQ(LinesOf(*e), (Lines{"three"}));
    DeliverKeyDown(e->HWindow, VK_DELETE, 0);
    EXPECT_EQ(LinesOf(*e), (Lines{"hree"}));
    DeliverChar(e->HWindow, 0x1A, KEY_CONTROL, 1);
    DeliverChar(e->HWindow, 0x1A, KEY_CONTROL, 1);
    EXPECT_EQ(LinesOf(*e), (Lines{"one", "two", "three"}));
    EXPECT_EQ(e->buffer->modified, 0);
}

TEST_F(UndoFindKeys, UndoReachingTheSavedStateClearsModified) {
    const std::string path = folder.Path("saved.txt");
    WriteBytes(path, "first\r\n");
    THangulEditor* e = frame.Open(path.c_str());
    SetFocus(e->HWindow);
    e->buffer->hangulMode = 0;
    Type(e->HWindow, "A");
    // Saving moves the clean state to "Afirst" but keeps the older steps. It also ends the typing
    // run: "B" follows "A" with no caret movement between, yet the first undo takes back only "B".
    ASSERT_TRUE(e->Save());
    EXPECT_EQ(e->buffer->modified, 0);
    Type(e->HWindow, "B");
    DeliverChar(e->HWindow, 0x1A, KEY_CONTROL, 1);
    EXPECT_EQ(LineOf(*e, 0), "Afirst");
    EXPECT_EQ(e->buffer->modified, 0);
    DeliverChar(e->HWindow, 0x1A, KEY_CONTROL, 1);
    EXPECT_EQ(LineOf(*e, 0), "first");
    EXPECT_EQ(e->buffer->modified, 1); // the file on disk holds "Afirst"
}

TEST_F(UndoFindKeys, F5FindsTextTypedWithTheAutomaton) {
    THangulEditor* e = Open({"first", J("둘째 한글 줄"), "x", J("한글")});
    std::string typed;
    Answer("gksrmf", &typed); // 한글 on 2-beolsik
    DeliverKeyDown(e->HWindow, VK_F5, 0);
    ASSERT_EQ(modal.dialogs.size(), 1u);
    EXPECT_EQ(modal.dialogs[0].resourceName, FindBoxResource);
    EXPECT_EQ(typed, J("한"));         // the last syllable was still in composition
    EXPECT_EQ(e->findText, J("한글")); // and Enter finished it
    EXPECT_EQ(e->buffer->curLine, 1);
    // Columns count bytes: 둘째 takes four and the space one, so 한글 starts at column 5.
    EXPECT_EQ(e->buffer->curCol, 5);
    EXPECT_EQ(e->buffer->blockOn, 1);
    EXPECT_EQ(e->buffer->blockFirst, 1);
    DeliverKeyDown(e->HWindow, VK_F6, 0);
    EXPECT_EQ(e->buffer->curLine, 3);
    EXPECT_TRUE(modal.messageBoxes.empty());
    DeliverKeyDown(e->HWindow, VK_F6, 0);
    EXPECT_EQ(e->buffer->curLine, 1);
    ASSERT_EQ(modal.messageBoxes.size(), 1u); // passed the end
    EXPECT_EQ(modal.dialogs.size(), 1u);      // F6 asked nothing
}

TEST_F(UndoFindKeys, TheQuestionDrawsItsLineAndSwitchesOptions) {
    THangulEditor* e = Open({"Apple", "x", "apple"});
    DeliverKeyDown(e->HWindow, VK_DOWN, 0);
    bool inkUnderTheSyllable = false;
    bool blankBehindIt = false;
    modal.QueueDialogAction([&](TDialog& d) {
        Type(d.HWindow, "rk"); // 가, drawn while in composition
        // Painting must happen before the surface is read, or the pixels would not yet show the
        // syllable.
        UpdateWindow(d.HWindow);
        const Surface* s = GetWindowSurface(d.HWindow);
        inkUnderTheSyllable = s->At(4, 4) == kBlackPixel;
        // In steps of 8 pixels this is the fourth, x = 28, beyond the two that 가 takes up.
        blankBehindIt = s->At(8 * 3 + 4, 4) == kWhitePixel;
        DeliverChar(d.HWindow, 8, 0, 1);           // back to ㄱ
        DeliverChar(d.HWindow, 8, 0, 1);           // and nothing
        // Without the switch to English the letters of APPLE would be composed into Hangul.
        DeliverChar(d.HWindow, ' ', KEY_SHIFT, 1); // English
        // F2 and F3 between them turn on ignoreCase and backward, both checked after the search.
        DeliverKeyDown(d.HWindow, VK_F2, 0);
        DeliverKeyDown(d.HWindow, VK_F3, 0);
        Type(d.HWindow, "APPLE");
        DeliverChar(d.HWindow, 13, 0, 1);
        return IDOK;
    });
    DeliverKeyDown(e->HWindow, VK_F5, 0);
    EXPECT_TRUE(inkUnderTheSyllable);
    EXPECT_TRUE(blankBehindIt);
    EXPECT_EQ(e->findText, "APPLE");
    EXPECT_TRUE(e->findOptions.ignoreCase);
    EXPECT_TRUE(e->findOptions.backward);
    EXPECT_EQ(e->buffer->curLine, 0); // backward from line 1, case folded
    DeliverKeyDown(e->HWindow, VK_F6, 0);
    EXPECT_EQ(e->buffer->curLine, 2); // on backward, around the start
}

TEST_F(UndoFindKeys, ShiftF5StaysABlockKey) {
    THangulEditor* e = Open({"a", "b"});
    DeliverKeyDown(e->HWindow, VK_F5, KEY_SHIFT);
    DeliverKeyDown(e->HWindow, VK_F7, KEY_SHIFT);
    EXPECT_TRUE(modal.dialogs.empty());
}

TEST_F(UndoFindKeys, F7ReplacesAllAsOneUndoStep) {
    THangulEditor* e = Open({J("가나 가"), "x", J("가")});
    e->buffer->hangulMode = 1;
    // F7 asks twice, first for the text to find and then for its replacement, so the answers must
    // be queued in this order.
    Answer("rk");  // 가
    Answer("ekd"); // 당
    modal.QueueMessageBoxAnswer(IDYES);
    DeliverKeyDown(e->HWindow, VK_F7, 0);
    EXPECT_EQ(LinesOf(*e), (Lines{J("당나 당"), "x", J("당")}));
    ASSERT_EQ(modal.messageBoxes.size(), 2u);
    // Two matches on the first line and one on the third. 당 is two bytes like 가, so no line grows
    // and none lacks room.
    EXPECT_EQ(modal.messageBoxes[1].text, "3 replaced, 0 left for lack of room.");
    DeliverChar(e->HWindow, 0x1A, KEY_CONTROL, 1);
    EXPECT_EQ(LinesOf(*e), (Lines{J("가나 가"), "x", J("가")}));
    EXPECT_EQ(e->buffer->modified, 0);
}

TEST_F(UndoFindKeys, TheLastSearchIsOfferedAndTypingReplacesIt) {
    struct Case {
        const char* name;
        std::string keys; // typed into the offered 한글
        std::string searched;
    };
    // The first key decides what happens to the offered text. A letter replaces all of it and
    // Backspace removes only 글. After Left the caret stands before 글, so r puts ㄱ between the two
    // syllables.
    const Case cases[] = {
        {"typing replaces it", "rk", J("가")},
        {"Enter takes it as it is", "", J("한글")},
        {"Backspace edits it", "\b", J("한")},
        {"a cursor key keeps it to edit", "\x25r", J("한ㄱ글")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        modal.Clear();
        THangulEditor* e = Open({J("한글 가")});
        e->buffer->hangulMode = 1;
        // Stands in for an earlier search, whose text the question then offers.
        e->findText = J("한글");
        // As the host delivers keys: a keydown, then its character; 0x25
        // stands for the Left key, which has no character.
        modal.QueueDialogAction([keys = c.keys](TDialog& d) {
            for (const char k : keys) {
                const bool left = k == 0x25;
                // Backspace needs no mapping here: '\b' and VK_BACK are both 8, and std::toupper
                // leaves it alone.
                DeliverKeyDown(d.HWindow, left ? VK_LEFT : std::toupper(k), 0);
                if (!left) {
                    DeliverChar(d.HWindow, static_cast<unsigned char>(k), 0, 1);
                }
            }
            DeliverChar(d.HWindow, 13, 0, 1);
            return IDOK;
        });
        DeliverKeyDown(e->HWindow, VK_F5, 0);
        EXPECT_EQ(e->findText, c.searched);
        SendMessage(e->HWindow, WM_CLOSE, 0, 0);
    }
}

TEST_F(UndoFindKeys, EscapeAsksNothingMore) {
    THangulEditor* e = Open({"abc"});
    modal.QueueDialogAction([](TDialog& d) {
        DeliverChar(d.HWindow, 'a', 0, 1);
        DeliverChar(d.HWindow, 27, 0, 1);
        return IDCANCEL;
    });
    DeliverKeyDown(e->HWindow, VK_F7, 0);
    // A single dialog means that Escape at the first question also drops the one for the
    // replacement. The letter typed before it must not be kept as the last search either.
    EXPECT_EQ(modal.dialogs.size(), 1u);
    EXPECT_TRUE(modal.messageBoxes.empty());
    EXPECT_TRUE(e->findText.empty());
}

} // namespace
