// A soak of the edit engine: a million random keys through the window, in
// sessions of a quarter million each, mixing typing in both layouts with the
// navigation keys, Shift-marked blocks, the block and clipboard commands,
// clicks, scrolling and resizing. After every key the document must be
// sound and no line block may be leaked or lost: the blocks in use are the
// document's lines and the clipboard's text, nothing else.
//
// Not part of the default test run (it takes minutes):
//   ctest --test-dir build -C Soak -L soak
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "NavigationTestSupport.h"
#include "TestWindow.h"
#include "engine/Block.h"
#include "engine/ByteKind.h"
#include "engine/Clipboard.h"
#include "platform/Clipboard.h"
#include "platform/Keyboard.h"
#include "platform/Memory.h"
#include "platform/ModalService.h"
#include "platform/ScrollBar.h"

namespace {

// Holds the window under test and the one random generator. Every choice is drawn from that
// generator, so a seed repeats its session as long as the order and number of draws stay the same.
class Soak {
public:
    Soak(unsigned seed, int16 layout2)
        : random_(seed), window_(TestWindow::Open(640, 400, layout2)) {}

    TestWindow& Window() { return *window_; }
    TEditBuffer& B() { return window_->Buffer(); }
    HWND W() const { return window_->HWindow; }
    // Gives 0 to n - 1. n must be at least 1, because the distribution needs a range that is not
    // empty.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    char LetterKey() { return static_cast<char>((Below(2) ? 'a' : 'A') + Below(26)); }
    // Covers 0x21 to 0x7E: the largest draw is 0x5D, and 0x21 + 0x5D = 0x7E. Space has a row of
    // its own in the action table.
    char PrintableKey() { return static_cast<char>(0x21 + Below(0x7F - 0x21)); }

private:
    std::mt19937 random_;
    std::unique_ptr<TestWindow> window_;
};

// The weight is a share of the sum of all weights, not a percentage. The name appears in failure
// messages.
struct Action {
    const char* name;
    int weight;
    std::function<void(Soak&)> run;
};

constexpr int NavigationKeys[] = {VK_LEFT, VK_RIGHT, VK_UP,   VK_DOWN,  VK_HOME,
                                  VK_END,  VK_PRIOR, VK_NEXT, VK_DELETE};

// One row per kind of input.
const std::vector<Action>& Actions() {
    // Built once and then shared by all sessions. Adding, moving or reweighting a row changes what
    // every seed plays, so a failure noted by seed and key number no longer repeats.
    static const std::vector<Action> actions = {
        {"letter", 300, [](Soak& s) { s.Window().Type(std::string(1, s.LetterKey())); }},
        {"printable", 60, [](Soak& s) { s.Window().Type(std::string(1, s.PrintableKey())); }},
        {"space", 50, [](Soak& s) { s.Window().Char(' '); }},
        {"enter", 45, [](Soak& s) { s.Window().Char(13); }},
        {"backspace", 60, [](Soak& s) { s.Window().Char(8, 0, 1 + s.Below(3)); }},
        {"tab", 15, [](Soak& s) { s.Window().Char(9); }},
        {"control or high byte", 5,
         [](Soak& s) { s.Window().Char(s.Below(2) ? s.Below(0x20) : 0x80 + s.Below(0x80)); }},
        {"shift+space", 10, [](Soak& s) { s.Window().Char(' ', KEY_SHIFT); }},
        {"layout (F8)", 8, [](Soak& s) { s.Window().Key(VK_F8); }},
        {"insert", 8, [](Soak& s) { s.Window().Key(VK_INSERT); }},
        {"special keyboard", 4,
         [](Soak& s) { s.B().specialMode = static_cast<int16>(s.B().specialMode == 0); }},
        {"navigation", 150,
         [](Soak& s) {
             // Shift goes with one key in four. Control is drawn only for the rest, so it comes to
             // 3/4 x 1/8, about 9 in 100.
             const UINT modifiers = s.Below(4) == 0 ? KEY_SHIFT : s.Below(8) == 0 ? KEY_CONTROL : 0;
             s.Window().Key(NavigationKeys[s.Below(std::size(NavigationKeys))], modifiers);
         }},
        {"block delete", 3, [](Soak& s) { BlockDelete(s.B(), s.W()); }},
        {"block copy", 3, [](Soak& s) { BlockCopy(s.B(), s.W()); }},
        {"block move", 3, [](Soak& s) { BlockMove(s.B(), s.W()); }},
        {"line delete", 10, [](Soak& s) { DeleteCurrentLine(s.B(), s.W(), s.B().curLine); }},
        {"copy", 4, [](Soak& s) { CopyBlockToClipboard(s.B(), s.W()); }},
        {"cut", 2, [](Soak& s) { CutBlock(s.B(), s.W()); }},
        {"paste", 4, [](Soak& s) { PasteFromClipboard(s.B(), s.W()); }},
        {"click", 15, [](Soak& s) { s.Window().Click(s.Below(90), s.Below(26)); }},
        {"vertical scroll", 15,
         [](Soak& s) { s.Window().Scroll(SB_VERT, static_cast<WPARAM>(s.Below(5)), s.Below(80)); }},
        {"horizontal scroll", 10,
         [](Soak& s) { s.Window().Scroll(SB_HORZ, static_cast<WPARAM>(s.Below(5)), s.Below(80)); }},
        {"resize", 2, [](Soak& s) { s.Window().Resize(s.Below(1300), s.Below(500)); }},
    };
    return actions;
}

// Picks a row in proportion to its weight by walking down the table and taking off each weight
// passed. A draw of 320 passes letter (300), leaves 20, and stops at printable (60).
const Action& Pick(Soak& soak) {
    static const int total = [] {
        int sum = 0;
        for (const Action& action : Actions()) {
            sum += action.weight;
        }
        return sum;
    }();
    int pick = soak.Below(total);
    for (const Action& action : Actions()) {
        if (pick < action.weight) {
            return action;
        }
        pick -= action.weight;
    }
    // The draw is below the sum of the weights, so the loop has already returned; this line only
    // gives every path a value.
    return Actions().back();
}

// The cursor column stands on a character start, and follows the caret.
testing::AssertionResult CursorIsSound(const TEditBuffer& b) {
    // curCol may equal curLen, the place just after the last character, but may not stand on the
    // second byte of a two-byte character.
    if (b.curCol < 0 || b.curCol > b.curLen || ByteKind(b.curText, b.curCol) == KindSecond) {
        return testing::AssertionFailure() << "curCol " << b.curCol << " in a line of " << b.curLen;
    }
    const int caret = b.leftCol + b.caretCol;
    // The condition is true when the rule is broken. Up to the line's end curCol must equal the
    // caret column; beyond it curCol stays at the end, so a caret at column 15 in a line of 10
    // needs curCol 10.
    if (caret <= b.curLen ? b.curCol != caret : b.curCol != b.curLen) {
        return testing::AssertionFailure()
               << "curCol " << b.curCol << " with the caret at column " << caret;
    }
    return testing::AssertionSuccess();
}

struct Session {
    unsigned seed;
    int startLines;
    int16 layout2; // 1: 2-beolsik, 0: 3-beolsik
    int keys;
};

// GoogleTest uses this to print the parameter, so a failure shows the seed and start needed to
// repeat the session.
std::ostream& operator<<(std::ostream& out, const Session& s) {
    return out << "seed " << s.seed << ", " << s.startLines << " lines, " << (s.layout2 ? "2" : "3")
               << "-beolsik, " << s.keys << " keys";
}

class EngineSoak : public testing::TestWithParam<Session> {};

TEST_P(EngineSoak, EveryKeyLeavesTheDocumentSoundAndNoBlockLost) {
    const Session session = GetParam();
    // Records the message boxes that the engine raises, so the loop can check their text after
    // each key.
    ScriptedModalService modal;
    ScopedModalService scope(modal);
    SetClipboardTextFromDesktop("");
    Soak soak(session.seed, session.layout2);
    if (session.startLines > 1) {
        soak.Window().SetLines(navigation_test::NumberedLines(session.startLines));
    }
    // Clipboard text counts as exactly one block. The count below is taken after the starting
    // lines are in place, so it holds only blocks that must stay constant.
    const auto clipboardBlocks = [] { return IsClipboardFormatAvailable(CF_TEXT) ? 1 : 0; };
    // Blocks that are neither lines nor clipboard text (none are expected to come or go).
    const std::size_t others =
        GlobalBlocksInUse() - static_cast<std::size_t>(soak.B().lineCount + clipboardBlocks());
    int longest = 0;
    int mostLines = 0;
    for (int key = 0; key < session.keys; ++key) {
        const Action& action = Pick(soak);
        action.run(soak);
        const TEditBuffer& b = soak.B();
        // ASSERT ends the session at the first bad key. The message then names the action that did
        // the damage, not a later one that stumbled over it.
        ASSERT_TRUE(navigation_test::DocumentIsSound(b)) << "key " << key << ": " << action.name;
        ASSERT_TRUE(CursorIsSound(b)) << "key " << key << ": " << action.name;
        // With 200 lines and text on the clipboard, exactly others + 201 blocks must be in use.
        // More means a leak, fewer a block freed too early.
        ASSERT_EQ(GlobalBlocksInUse(),
                  others + static_cast<std::size_t>(b.lineCount + clipboardBlocks()))
            << "key " << key << ": " << action.name << " leaked or lost a block";
        // A paste that does not fit is the one message a session may raise; any other text fails
        // it.
        for (const MessageBoxCall& box : modal.messageBoxes) {
            ASSERT_EQ(box.text, PasteNoRoomText) << "key " << key << ": " << action.name;
        }
        // Emptied after each key so that a box is checked against the action that raised it, and
        // the list does not grow over the session.
        modal.Clear();
        longest = std::max<int>(longest, b.curLen);
        mostLines = std::max<int>(mostLines, b.lineCount);
    }
    // The session reached the line-length limit and a long document.
    EXPECT_GE(longest, 140);
    // Guards against a run that passes without testing much: a session that starts with one line
    // must grow to at least 200.
    EXPECT_GE(mostLines, std::max(session.startLines, 200));
    std::printf("%s: longest line %d, most lines %d\n", testing::PrintToString(session).c_str(),
                longest, mostLines);
}

// Two sessions start from one line, one for each layout; the third starts with 2500 lines. The
// last begins ten lines below MaxLines, so the engine soon works at its line limit.
INSTANTIATE_TEST_SUITE_P(QuarterMillion, EngineSoak,
                         testing::Values(Session{1, 1, 1, 250000}, Session{2, 1, 0, 250000},
                                         Session{3, 2500, 1, 250000},
                                         Session{4, MaxLines - 10, 0, 250000}));

} // namespace
