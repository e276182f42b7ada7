// Random typing in Hangul mode with layout switches and Backspace: after every
// key the automaton's state must agree with the syllable it holds, its history
// must describe that syllable, and every two-byte character in the line must
// be a valid Johab code.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "TestWindow.h"
#include "codes/Johab.h"
#include "engine/ByteKind.h"
#include "engine/Jamo.h"
#include "platform/Keyboard.h"

namespace {

// Keys a typist uses in Hangul mode: every letter in both cases, the digits
// and symbols that are jamo in the 3-beolsik layout, and a space.
constexpr std::string_view TypedKeys =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890!/'9;:<>\"() .";

void ExpectStateMatchesSyllable(const TEditBuffer& b) {
    const uint16 cur = b.imeCur;
    const bool initial = JamoOf(cur, PartInitial) != I_FILL;
    const bool vowel = JamoOf(cur, PartVowel) != V_FILL;
    const bool final = JamoOf(cur, PartFinal) != F_FILL;
    switch (b.imeState) {
    case 0:
        EXPECT_EQ(cur, FillSyllable);
        EXPECT_EQ(b.imeCount, 0);
        return;
    case 1:
        EXPECT_TRUE(initial && !vowel && !final) << std::hex << cur;
        break;
    case 2:
        EXPECT_TRUE(vowel && !final) << std::hex << cur;
        break;
    case 3:
        EXPECT_TRUE(final) << std::hex << cur;
        break;
    default:
        ADD_FAILURE() << "state " << b.imeState;
        return;
    }
    EXPECT_TRUE(IsValidJohab(cur)) << std::hex << cur;
    // A syllable takes at most six keys, and the history's last entry is now.
    ASSERT_GE(b.imeCount, 1);
    ASSERT_LE(b.imeCount, 6);
    EXPECT_EQ(b.imeSylHist[b.imeCount - 1], cur);
    EXPECT_EQ(b.imeStateHist[b.imeCount - 1], b.imeState);
    EXPECT_GE(b.imeKeyHist[b.imeCount - 1], FirstJamoKey);
}

void ExpectLineIsValidJohab(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto first = static_cast<BYTE>(line[i]);
        if (first < 0x80) {
            continue;
        }
        ASSERT_LT(i + 1, line.size()) << "a first byte ends the line";
        const WORD code = JohabValue(first, static_cast<BYTE>(line[i + 1]));
        EXPECT_TRUE(IsValidJohab(code)) << std::hex << code << " at " << std::dec << i;
        ++i;
    }
}

class AutomatonRandom : public ::testing::TestWithParam<unsigned> {};

TEST_P(AutomatonRandom, StateHistoryAndTextStayConsistent) {
    std::mt19937 random(GetParam());
    auto window = TestWindow::Open(1216, 400, static_cast<int16>(GetParam() % 2));
    TEditBuffer& b = window->Buffer();
    for (int step = 0; step < 2000; ++step) {
        const unsigned roll = random() % 100;
        if (roll < 4) {
            window->Key(VK_F8);
        } else if (roll < 12) {
            window->Char(8);
        } else if (roll < 14 || b.curLen > 120) {
            window->Char('\r');
        } else {
            const char c = TypedKeys[random() % TypedKeys.size()];
            window->Type(std::string_view(&c, 1));
        }
        ExpectStateMatchesSyllable(b);
        ExpectLineIsValidJohab(window->Line(b.curLine));
        if (::testing::Test::HasFailure()) {
            FAIL() << "after step " << step << " (seed " << GetParam() << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutomatonRandom, ::testing::Values(1u, 2u, 3u, 4u));

} // namespace
