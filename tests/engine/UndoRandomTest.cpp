// Random sessions of typing, erasing, line and block commands, the clipboard,
// and undo and redo among them, each command bracketed by the history as the
// editor window brackets it. Then everything is undone and the document must
// be byte for byte the one the session began with, and redone to the one it
// ended with.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "EngineTestSupport.h"
#include "RandomKeys.h"
#include "codes/JohabLiteral.h"
#include "engine/Block.h"
#include "engine/Clipboard.h"
#include "engine/Replace.h"
#include "engine/Undo.h"
#include "platform/Keyboard.h"
#include "platform/ModalService.h"

namespace {

using namespace random_keys;

// One random session. The seed fixes the whole sequence of draws, so a failing session can be run
// again exactly, and tiny switches both the table of key kinds and the window's size.
struct UndoSession {
    unsigned seed;
    int steps;
    bool tiny = false;
};

// Googletest prints the parameter through this when a session fails, so the seed to run again is
// in the message.
std::ostream& operator<<(std::ostream& out, const UndoSession& s) {
    return out << "seed " << s.seed << (s.tiny ? ", tiny windows" : "");
}

// How a kind of input of the keystroke machinery counts for joining steps.
UndoKind KindOf(std::string_view name, const TEditBuffer& buffer) {
    // Enter and tab are passed on as characters 13 and 9, so their kind is decided by
    // UndoKindOfChar with the buffer as it stands before the key goes in.
    if (name == "enter" || name == "tab") {
        return UndoKindOfChar(buffer, static_cast<uint16>(name == "enter" ? 13 : 9));
    }
    if (name == "backspace") {
        return UndoKindOfChar(buffer, 8);
    }
    // These names must match the ones in the key tables word for word. A kind that is renamed
    // there but not here falls through to Other and no longer counts as typing.
    for (const char* typing :
         {"letter", "printable", "word", "space", "repeated", "control", "high byte"}) {
        if (name == typing) {
            return UndoKind::Typing;
        }
    }
    return UndoKind::Other;
}

void Command(Keystrokes& k, void (*command)(TEditBuffer&, HWND)) {
    command(k.B(), k.Window().HWindow);
}

// The block, line and clipboard commands, and undo and redo themselves.
std::vector<KeyKind> EditKinds(TUndoHistory& history, bool tiny) {
    std::vector<KeyKind> kinds = tiny ? TinyWindowKinds() : KeyKinds();
    if (!tiny) {
        // The ordinary table gets its navigation key from the tiny table, taking whatever entry
        // stands last there, so that entry has to stay at the end.
        kinds.push_back({"navigation key", 20, TinyWindowKinds().back().press});
    }
    const auto add = [&](const char* name, int weight, void (*command)(TEditBuffer&, HWND)) {
        // The command pointer is captured by value because it is a parameter of add, while the
        // stored kind is pressed long after add has returned.
        kinds.push_back({name, weight, [command](Keystrokes& k) { Command(k, command); }});
    };
    add("block delete", 2, BlockDelete);
    add("block copy", 2, BlockCopy);
    add("block move", 2, BlockMove);
    add("cut", 1, CutBlock);
    add("paste", 2, PasteFromClipboard);
    kinds.push_back(
        {"copy", 1, [](Keystrokes& k) { CopyBlockToClipboard(k.B(), k.Window().HWindow); }});
    kinds.push_back({"line delete", 2, [](Keystrokes& k) {
                         DeleteCurrentLine(k.B(), k.Window().HWindow, k.B().curLine);
                     }});
    kinds.push_back({"delete", 6, [](Keystrokes& k) { k.Window().Key(VK_DELETE); }});
    kinds.push_back({"replace all", 1, [](Keystrokes& k) {
                         ReplaceAll(k.B(), k.Window().HWindow, "e", "ee", false);
                     }});
    kinds.push_back({"replace one", 1, [](Keystrokes& k) {
                         ReplaceAndFindNext(k.B(), k.Window().HWindow, "ee", "E", FindOptions{});
                     }});
    // Shift with Down marks lines, which gives the block commands and the cut something to work
    // on.
    kinds.push_back({"mark", 6, [](Keystrokes& k) { k.Window().Key(VK_DOWN, KEY_SHIFT); }});
    // Undo and redo hold the history by reference, so it must outlive the table; the test declares
    // it first for that reason.
    kinds.push_back(
        {"undo", 8, [&history](Keystrokes& k) { history.Undo(k.B(), k.Window().HWindow); }});
    kinds.push_back(
        {"redo", 4, [&history](Keystrokes& k) { history.Redo(k.B(), k.Window().HWindow); }});
    return kinds;
}

class RandomUndo : public ::testing::TestWithParam<UndoSession> {};

TEST_P(RandomUndo, UndoesToTheStartAndRedoesToTheEnd) {
    const UndoSession session = GetParam();
    ScriptedModalService modal;
    ScopedModalService scope(modal);
    Keystrokes keys(session.seed);
    std::vector<std::string> start;
    for (int n = 0; n < 40; ++n) {
        start.push_back(n % 3 == 0 ? Bytes(Johab("첫 줄 한글")) + std::to_string(n)
                                   : "line " + std::to_string(n));
    }
    keys.Window().SetLines(start);
    if (session.tiny) {
        ShrinkWindow(keys);
    }
    TUndoHistory history;
    // The history takes the document as it is now for its first state, so the lines must already
    // be set. Undoing everything is later compared with those same lines.
    history.Start(keys.B());
    const std::vector<KeyKind> kinds = EditKinds(history, session.tiny);
    int undone = 0;
    for (int step = 0; step < session.steps; ++step) {
        const KeyKind& kind = PickKind(keys, kinds);
        // Undo and redo walk through the recorded steps instead of making one, so they run without
        // Begin and Commit around them.
        const bool ownCommand =
            std::string_view(kind.name) == "undo" || std::string_view(kind.name) == "redo";
        if (ownCommand) {
            kind.press(keys);
            // This counts the undo commands drawn, including those that found nothing to undo,
            // since press returns no result.
            undone += std::string_view(kind.name) == "undo";
        } else {
            // The kind is worked out before the key is pressed, because the press may change the
            // buffer state it depends on.
            const UndoKind undoKind = KindOf(kind.name, keys.B());
            history.Begin(keys.B());
            kind.press(keys);
            history.Commit(keys.B(), undoKind);
        }
        ASSERT_TRUE(DocumentIsSound(keys.B())) << "step " << step << ": " << kind.name;
    }
    // A syllable still in composition is part of the end.
    history.Begin(keys.B());
    FinishComposition(keys.B(), keys.Window().HWindow);
    history.Commit(keys.B(), UndoKind::Typing);
    const std::vector<std::string> end = keys.Window().Lines();
    const std::size_t steps = history.UndoableSteps();
    // These three checks keep the session from passing emptily: the text must have changed, enough
    // steps must be left to walk back, and undo must have been mixed in often.
    EXPECT_NE(end, start);
    EXPECT_GT(steps, 100u);
    EXPECT_GT(undone, 100);

    // The loop runs exactly as many times as the history claims, and the extra call after it must
    // return 0, so a wrong step count fails either way.
    for (std::size_t i = 0; i < steps; ++i) {
        ASSERT_EQ(history.Undo(keys.B(), keys.Window().HWindow), 1) << "undo " << i;
        ASSERT_TRUE(DocumentIsSound(keys.B())) << "undo " << i;
    }
    EXPECT_EQ(history.Undo(keys.B(), keys.Window().HWindow), 0);
    EXPECT_EQ(keys.Window().Lines(), start);
    // The state given to Start counts as unmodified, so arriving there clears the flag, and
    // redoing to the end sets it again.
    EXPECT_EQ(keys.B().modified, 0);
    for (std::size_t i = 0; i < steps; ++i) {
        ASSERT_EQ(history.Redo(keys.B(), keys.Window().HWindow), 1) << "redo " << i;
        ASSERT_TRUE(DocumentIsSound(keys.B())) << "redo " << i;
    }
    EXPECT_EQ(keys.Window().Lines(), end);
    EXPECT_EQ(keys.B().modified, 1);
    EXPECT_TRUE(modal.messageBoxes.empty()); // nothing ran out of memory
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomUndo,
                         ::testing::Values(UndoSession{1, 3000}, UndoSession{2, 3000},
                                           UndoSession{20261220, 3000},
                                           UndoSession{5, 3000, true}));

} // namespace
