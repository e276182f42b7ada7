// Thousands of random keystrokes, layouts, modes, window sizes and scroll
// actions through the window, with the document's invariants checked after
// every step. Run under the address sanitizer, every line block being its own
// 150-byte heap block, it also shows that no block is read or written past
// its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>

#include "RandomKeys.h"
#include "TestWindow.h"
#include "engine/ByteKind.h"
#include "engine/EditBuffer.h"
#include "platform/Keyboard.h"
#include "platform/Memory.h"
#include "platform/ModalService.h"
#include "platform/ScrollBar.h"

namespace {

using namespace random_keys;

struct Session {
    unsigned seed;
    int startLines; // lines of the document before the first key
    int steps;
    bool tiny = false; // in windows of one row or none, 1 to 10 columns wide
};

std::ostream& operator<<(std::ostream& out, const Session& s) {
    return out << "seed " << s.seed << ", " << s.startLines << " lines"
               << (s.tiny ? ", tiny windows" : "");
}

class RandomKeystrokes : public ::testing::TestWithParam<Session> {};

TEST_P(RandomKeystrokes, KeepTheDocumentSound) {
    const Session session = GetParam();
    ScriptedModalService modal;
    ScopedModalService scope(modal);
    const std::size_t blocks = GlobalBlocksInUse();
    auto owned = std::make_unique<Keystrokes>(session.seed);
    Keystrokes& keys = *owned;
    if (session.startLines > 1) {
        keys.Window().SetLines(std::vector<std::string>(session.startLines, "line"));
    }
    if (session.tiny) {
        ShrinkWindow(keys);
    }
    const std::vector<KeyKind>& kinds = session.tiny ? TinyWindowKinds() : KeyKinds();
    ASSERT_TRUE(DocumentIsSound(keys.B()));
    int longest = 0;
    int mostKeys = 0; // the most keys a syllable in composition held
    for (int step = 0; step < session.steps; ++step) {
        const KeyKind& kind = PickKind(keys, kinds);
        kind.press(keys);
        ASSERT_TRUE(DocumentIsSound(keys.B())) << "step " << step << ": " << kind.name;
        longest = std::max<int>(longest, keys.B().curLen);
        mostKeys = std::max<int>(mostKeys, keys.B().imeCount);
    }
    EXPECT_TRUE(modal.messageBoxes.empty()); // nothing ran out of memory
    // The run reached the line-length limits and composed real syllables.
    EXPECT_GE(longest, 144);
    // A window narrower than the room check's margin scrolls at every key,
    // which carries the caret out of it and commits the syllable early.
    EXPECT_GE(mostKeys, session.tiny ? 2 : 3);
    if (session.startLines > MaxLines - 20) {
        EXPECT_EQ(keys.B().lineCount, MaxLines); // Enter met the full table
    }
    // Closing the document gives back every line block it had.
    owned.reset();
    EXPECT_EQ(GlobalBlocksInUse(), blocks);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKeystrokes,
                         ::testing::Values(Session{1, 1, 4000}, Session{2, 1, 4000},
                                           Session{3, 1, 4000}, Session{20261220, 1, 4000},
                                           Session{7, MaxLines - 10, 1500}));
INSTANTIATE_TEST_SUITE_P(TinyWindows, RandomKeystrokes,
                         ::testing::Values(Session{11, 1, 4000, true}, Session{12, 30, 4000, true},
                                           Session{13, 30, 4000, true},
                                           Session{14, MaxLines - 10, 1500, true}));

} // namespace
