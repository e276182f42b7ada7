// Random keystrokes mixed with navigation, marking and block commands, with
// the record's invariants checked after every step, block marks included.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "NavigationTestSupport.h"
#include "TestWindow.h"
#include "engine/Block.h"
#include "engine/Clipboard.h"
#include "platform/Clipboard.h"
#include "platform/Keyboard.h"
#include "platform/Memory.h"
#include "platform/ModalService.h"
#include "platform/ScrollBar.h"

namespace {

using navigation_test::DocumentIsSound;

// Above this many lines, steps that add lines delete some instead, so the
// document stays small enough to check after every step.
constexpr int LineBudget = 300;

// A client area of one row or none, 1 to 10 columns wide, as a window
// shrunk to its title bar has.
struct TinySize {
    int width;
    int height;
};

class RandomSession {
public:
    // tiny: the session runs in tiny windows and resizes among them.
    RandomSession(unsigned seed, bool tiny)
        : random_(seed), tiny_(tiny), window_(TestWindow::Open(640, 400)) {
        if (tiny_) {
            Shrink();
        }
        std::vector<std::string> lines;
        for (int n = 0; n < 40; ++n) {
            lines.push_back(std::string(static_cast<std::size_t>(Pick(0, 90)), 'a' + n % 26));
        }
        window_->SetLines(lines);
        // The clipboard is the program's: start every session from the same one.
        SetClipboardTextFromDesktop("pasted\r\n\tand tabbed\r\n");
    }

    TEditBuffer& B() { return window_->Buffer(); }
    HWND W() const { return window_->HWindow; }

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    UINT AnyModifiers() {
        constexpr std::array<UINT, 4> choices{0, KEY_SHIFT, KEY_CONTROL, KEY_SHIFT | KEY_CONTROL};
        return choices[static_cast<std::size_t>(Pick(0, 3))];
    }

    TinySize PickTinySize() { return {8 * Pick(1, 10) + Pick(0, 7), Pick(0, 60)}; }
    void Shrink() {
        const TinySize size = PickTinySize();
        detail_ = " " + std::to_string(size.width) + "x" + std::to_string(size.height);
        window_->Resize(size.width, size.height);
    }

    void MarkSomeLines() {
        const int first = Pick(0, B().lineCount - 1);
        navigation_test::Mark(B(), first, std::min(B().lineCount - 1, first + Pick(0, 12)));
    }

    // One step of a kind chosen by weight; returns its name for the log.
    // Boxes shown go to modal, which tells an allocation failure apart.
    std::string Step(const ScriptedModalService& modal) {
        struct Kind {
            int weight;
            std::string name;
            std::function<void()> run;
            // Copying, moving and pasting prepare their lines aside: a
            // failure leaves the document as it was.
            bool keepsDocumentOnFailure = false;
        };
        const bool full = B().lineCount > LineBudget;
        const std::array<Kind, 17> kinds{{
            {30, "char", [&] { window_->Char(Pick(0x21, 0x7E)); }},
            {6, "space", [&] { window_->Char(' '); }},
            {4, "enter", [&] { window_->Char(13); }},
            {4, "backspace", [&] { window_->Char(8); }},
            {2, "tab", [&] { window_->Char(9); }},
            {1, "toggle", [&] { window_->Char(' ', KEY_SHIFT); }},
            {1, "layout", [&] { window_->Key(VK_F8); }},
            {30, "key",
             [&] {
                 constexpr std::array<int, 11> keys{VK_PRIOR,  VK_NEXT,   VK_END,   VK_HOME,
                                                    VK_LEFT,   VK_UP,     VK_RIGHT, VK_DOWN,
                                                    VK_INSERT, VK_DELETE, VK_F5};
                 const int vk = keys[static_cast<std::size_t>(Pick(0, 10))];
                 const UINT modifiers = AnyModifiers();
                 detail_ = " " + std::to_string(vk) + "/" + std::to_string(modifiers);
                 window_->Key(vk, modifiers);
             }},
            {3, "click", [&] { window_->Click(Pick(0, 85), Pick(0, 21)); }},
            {2, "scroll",
             [&] {
                 window_->Scroll(Pick(0, 1) == 0 ? SB_HORZ : SB_VERT,
                                 static_cast<WPARAM>(Pick(0, 4)), Pick(0, 80));
             }},
            {3, "mark", [&] { MarkSomeLines(); }},
            {2, "line delete", [&] { DeleteCurrentLine(B(), W(), B().curLine); }},
            {2, "block delete", [&] { BlockDelete(B(), W()); }},
            {2, full ? "block delete" : "block copy",
             [&] { full ? BlockDelete(B(), W()) : BlockCopy(B(), W()); }, !full},
            {2, "block move", [&] { BlockMove(B(), W()); }, true},
            {tiny_ ? 2 : 0, "resize", [&] { Shrink(); }},
            {4, full ? "cut" : "clipboard",
             [&] {
                 switch (full ? 1 : Pick(0, 2)) {
                 case 0:
                     CopyBlockToClipboard(B(), W());
                     break;
                 case 1:
                     CutBlock(B(), W());
                     break;
                 default:
                     PasteFromClipboard(B(), W());
                 }
             },
             true},
        }};
        int total = 0;
        for (const Kind& kind : kinds) {
            total += kind.weight;
        }
        int roll = Pick(0, total - 1);
        detail_.clear();
        failureChangedDocument_ = false;
        for (const Kind& kind : kinds) {
            if (roll < kind.weight) {
                // Now and then the step runs short of memory.
                if (Pick(0, 40) == 0) {
                    // A syllable in composition is committed first, which
                    // changes the line: only compare without one.
                    const bool composing = B().imeState != 0;
                    const std::vector<std::string> before = window_->Lines();
                    const std::size_t boxes = modal.messageBoxes.size();
                    {
                        ScopedAllocFailure failure(
                            [n = Pick(0, 3)](DWORD, int call) { return call >= n; });
                        kind.run();
                    }
                    failureChangedDocument_ = kind.keepsDocumentOnFailure && !composing &&
                                              modal.messageBoxes.size() > boxes &&
                                              window_->Lines() != before;
                    return kind.name + detail_ + " (out of memory)";
                }
                kind.run();
                return kind.name + detail_;
            }
            roll -= kind.weight;
        }
        return "none";
    }

    // Whether the last step ran out of memory and yet changed the document.
    bool FailureChangedDocument() const { return failureChangedDocument_; }

private:
    std::mt19937 random_;
    bool tiny_;
    bool failureChangedDocument_ = false;
    std::string detail_; // what the step pressed, for the log
    std::unique_ptr<TestWindow> window_;
};

// The cursor and view fields, for the log of a failing step.
std::string State(const TEditBuffer& b) {
    std::ostringstream out;
    out << "lineCount " << b.lineCount << " curLine " << b.curLine << " curCol " << b.curCol
        << " curLen " << b.curLen << " caretRow " << b.caretRow << " caretCol " << b.caretCol
        << " topLine " << b.topLine << " leftCol " << b.leftCol << " imeState " << b.imeState
        << " insert " << b.insertMode << " block " << b.blockOn << " " << b.blockFirst << ".."
        << b.blockLast;
    return out.str();
}

struct BlockSession {
    unsigned seed;
    bool tiny; // in windows of one row or none and 1 to 10 columns
};

std::ostream& operator<<(std::ostream& out, const BlockSession& s) {
    return out << "seed " << s.seed << (s.tiny ? " in tiny windows" : "");
}

class RandomBlockSession : public testing::TestWithParam<BlockSession> {};

TEST_P(RandomBlockSession, InvariantsHoldAfterEveryStep) {
    const BlockSession param = GetParam();
    ScriptedModalService modal;
    ScopedModalService scope(modal);
    SetClipboardTextFromDesktop("");
    const std::size_t blocks = GlobalBlocksInUse();
    auto owned = std::make_unique<RandomSession>(param.seed, param.tiny);
    RandomSession& session = *owned;
    std::deque<std::string> recent;
    for (int step = 0; step < 2000; ++step) {
        const std::string before = State(session.B());
        recent.push_back(session.Step(modal));
        if (recent.size() > 8) {
            recent.pop_front();
        }
        testing::AssertionResult sound = DocumentIsSound(session.B());
        if (session.FailureChangedDocument()) {
            sound = testing::AssertionFailure() << "a failed step changed the document";
        }
        if (!sound) {
            std::ostringstream log;
            for (const std::string& name : recent) {
                log << name << "; ";
            }
            FAIL() << param << " step " << step << ": " << sound.message()
                   << "\nlast steps: " << log.str() << "\nbefore the last: " << before
                   << "\nafter it: " << State(session.B());
        }
        if (modal.messageBoxes.size() > 64) {
            modal.Clear();
        }
    }
    // Closing the document gives back every block the session made.
    owned.reset();
    SetClipboardTextFromDesktop("");
    EXPECT_EQ(GlobalBlocksInUse(), blocks);
}

// Seed 28 joins the last line into a marked block on the way.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomBlockSession,
                         testing::Values(BlockSession{1, false}, BlockSession{2, false},
                                         BlockSession{3, false}, BlockSession{4, false},
                                         BlockSession{5, false}, BlockSession{28, false}));
// Seed 101 steps Right over a Hangul character at the edge of a narrow window.
INSTANTIATE_TEST_SUITE_P(TinyWindows, RandomBlockSession,
                         testing::Values(BlockSession{1, true}, BlockSession{2, true},
                                         BlockSession{3, true}, BlockSession{4, true},
                                         BlockSession{5, true}, BlockSession{6, true},
                                         BlockSession{101, true}));

} // namespace
