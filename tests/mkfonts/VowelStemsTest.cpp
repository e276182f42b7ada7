// The one-pixel stem of ㅜ and ㅗ beside a bar their shared initials and
// finals draw two rows thick grows a row away from the bar, so that 문 and
// 믄, 온 and 은 stand two pixels apart.
#include <gtest/gtest.h>

#include "GlyphFixture.h"
#include "LookAlike.h"
#include "SyllableSlots.h"
#include "VowelStems.h"

namespace {

constexpr int Initial = 7; // ㅁ
constexpr int Final = 4;   // ㄴ
constexpr int O = 9;       // ㅗ
constexpr int U = 14;      // ㅜ
constexpr int Eu = 19;     // ㅡ

// As the fit left them: ㅁ (rows 1-4) with a row of the bar (row 7), ㄴ with
// the next (row 8); ㅜ's glyph a pixel of stem below (row 9), ㅗ's above
// (row 6), ㅡ's nothing of its own.
HangulGlyphs DoubledBar() {
    HangulGlyphs glyphs{};
    for (const int v : {O, U, Eu}) {
        const auto slots = SlotsOf({Initial, v, Final});
        Cell& initial = glyphs[static_cast<std::size_t>(slots[0])];
        Line(initial, 5, 1, 11, 1);
        Line(initial, 5, 4, 11, 4);
        Line(initial, 1, 7, 14, 7);
        Cell& final = glyphs[static_cast<std::size_t>(slots[2])];
        Line(final, 1, 8, 14, 8);
        Line(final, 2, 10, 2, 14);
        Line(final, 2, 14, 12, 14);
    }
    glyphs[static_cast<std::size_t>(SlotsOf({Initial, U, Final})[1])][9] = 0x0080;
    glyphs[static_cast<std::size_t>(SlotsOf({Initial, O, Final})[1])][6] = 0x0080;
    SetInk(glyphs[static_cast<std::size_t>(SlotsOf({Initial, Eu, Final})[1])], 14, 8, true);
    return glyphs;
}

TEST(VowelStems, TheStemGrowsAwayFromTheDoubledBar) {
    HangulGlyphs glyphs = DoubledBar();
    const auto compose = [&](int v) { return ComposeSlots(glyphs, SlotsOf({Initial, v, Final})); };
    // 문 and 믄, 몬 and 믄 a pixel apart (16 blurred), within the nearest reach.
    const int uEu = BlurredDistance(compose(U), compose(Eu));
    const int oEu = BlurredDistance(compose(O), compose(Eu));
    EXPECT_EQ(uEu, LookAlikeReach.front());
    EXPECT_EQ(oEu, LookAlikeReach.front());

    SlotMask free;
    free.set();
    EXPECT_EQ(LengthenVowelStems(U"ㅗㅜㅡ", free, glyphs), 2);
    EXPECT_GT(BlurredDistance(compose(U), compose(Eu)), uEu);
    EXPECT_GT(BlurredDistance(compose(O), compose(Eu)), oEu);
    const Cell& u = glyphs[static_cast<std::size_t>(SlotsOf({Initial, U, Final})[1])];
    EXPECT_TRUE(Ink(u, 8, 9) && Ink(u, 8, 10)); // below the bar, above ㄴ's foot
    const Cell& o = glyphs[static_cast<std::size_t>(SlotsOf({Initial, O, Final})[1])];
    EXPECT_TRUE(Ink(o, 8, 5) && Ink(o, 8, 6)); // up to the initial
    // ㅡ has no stem of its own; the glyphs drawn without a final are left.
    EXPECT_EQ(glyphs[static_cast<std::size_t>(SlotsOf({Initial, Eu, Final})[1])],
              DoubledBar()[static_cast<std::size_t>(SlotsOf({Initial, Eu, Final})[1])]);
    EXPECT_EQ(glyphs[static_cast<std::size_t>(SlotsOf({Initial, U, 0})[1])], Cell{});
}

TEST(VowelStems, LeavesAGlyphNotFreeOrWithNoRoom) {
    HangulGlyphs glyphs = DoubledBar();
    const int u = SlotsOf({Initial, U, Final})[1];
    const int o = SlotsOf({Initial, O, Final})[1];
    // ㅗ's stem already reaches the top row: nothing above it to grow into.
    glyphs[static_cast<std::size_t>(o)] = Cell{};
    glyphs[static_cast<std::size_t>(o)][0] = 0x0080;
    SlotMask free;
    free.set();
    free.reset(static_cast<std::size_t>(u));
    const HangulGlyphs before = glyphs;
    // ㅜ not free; ㅗ with no row above; their blank glyphs beside ㄱ and ㅋ.
    EXPECT_EQ(LengthenVowelStems(U"ㅗㅜ", free, glyphs), 0);
    EXPECT_EQ(glyphs[static_cast<std::size_t>(u)], before[static_cast<std::size_t>(u)]);
    EXPECT_EQ(glyphs[static_cast<std::size_t>(o)], before[static_cast<std::size_t>(o)]);
}

} // namespace
