// The special-character table and the font drawn from it.
#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <utility>

#include "Cell.h"
#include "FontDir.h"
#include "KsCode.h"
#include "codes/SpecialChars.h"
#include "glyphs/ComposeGlyph.h"

namespace {

TEST(SpecialChars, HoldsOneHundredTwentyFiveDistinctKsSymbols) {
    std::set<char32_t> seen;
    for (std::size_t g = 1; g <= 125; ++g) {
        const char32_t c = SpecialCharUnicode[g];
        ASSERT_NE(c, 0u) << "glyph " << g;
        EXPECT_TRUE(seen.insert(c).second) << "glyph " << g << " repeats a symbol";
        EXPECT_TRUE(KsCodeOf(c).has_value()) << "glyph " << g << " is no KS C 5601 symbol";
        EXPECT_FALSE(c >= 0xAC00 && c <= 0xD7A3) << "glyph " << g << " is a syllable";
    }
    EXPECT_EQ(SpecialCharUnicode[0], 0u);
    EXPECT_EQ(SpecialCharUnicode[126], 0u);
    EXPECT_EQ(SpecialCharUnicode[127], 0u);
}

// The key with character c types glyph c: the layout is learnt by the keys.
struct KeySymbol {
    char key;
    char32_t symbol;
};

constexpr KeySymbol Layout[] = {
    {'1', U'①'},     {'9', U'⑨'},     {'0', U'⑩'}, {'!', U'⑴'},   {'(', U'⑼'}, {')', U'⑽'},
    {'q', U'┌'},     {'w', U'┬'},     {'e', U'┐'}, {'a', U'├'},   {'s', U'┼'}, {'d', U'┤'},
    {'z', U'└'},     {'x', U'┴'},     {'c', U'┘'}, {'r', U'─'},   {'f', U'│'}, {'Q', U'┏'},
    {'S', U'╋'},     {'C', U'┛'},     {'R', U'━'}, {'F', U'┃'},   {'i', U'↑'}, {'j', U'←'},
    {'l', U'→'},     {',', U'↓'},     {'k', U'↔'}, {'\\', U'￦'}, {'=', U'≠'}, {'+', U'±'},
    {'\x12', U'㉠'}, {'\x13', U'㉡'}, // Ctrl+R and Ctrl+S: the 2-beolsik keys of ㄱ and ㄴ
};

TEST(SpecialChars, RelatedSymbolsLieOnRelatedKeys) {
    for (const auto& [key, symbol] : Layout) {
        EXPECT_EQ(SpecialCharUnicode[static_cast<std::size_t>(key)], symbol) << "key " << key;
    }
}

Cell SpecialGlyph(const TFontSet& set, int g) {
    std::array<BYTE, 32> out{};
    ComposeGlyph(set, SpecialCharLead, static_cast<BYTE>(0x80 + g), out);
    return LoadCell(out);
}

TEST(SpecialFont, EverySymbolHasInkAndTheRestIsBlank) {
    const auto set = FontSetWith("HANGUL.FNT");
    for (int g = 0; g < 128; ++g) {
        const auto* glyph = set->specialGlyphs.data() + 32 * g;
        const bool blank = std::all_of(glyph, glyph + 32, [](BYTE b) { return b == 0; });
        EXPECT_EQ(blank, SpecialCharUnicode[static_cast<std::size_t>(g)] == 0) << "glyph " << g;
    }
}

TEST(SpecialFont, BoxDrawingLinesJoinTheirNeighbours) {
    const auto set = FontSetWith("HANGUL.FNT");
    const auto glyphOf = [&](char key) { return SpecialGlyph(*set, key); };
    // A horizontal line reaches both side edges on one row, a vertical one
    // both the top and the bottom in one column, so lines continue across cells.
    const auto reachesSides = [](const Cell& c) {
        for (int y = 0; y < 16; ++y) {
            if (Ink(c, 0, y) && Ink(c, 15, y)) {
                return true;
            }
        }
        return false;
    };
    const auto reachesEnds = [](const Cell& c) {
        for (int x = 0; x < 16; ++x) {
            if (Ink(c, x, 0) && Ink(c, x, 15)) {
                return true;
            }
        }
        return false;
    };
    for (const char key : {'r', 'R', 's', 'S', 'w', 'x'}) {
        EXPECT_TRUE(reachesSides(glyphOf(key))) << key;
    }
    for (const char key : {'f', 'F', 's', 'S', 'a', 'd'}) {
        EXPECT_TRUE(reachesEnds(glyphOf(key))) << key;
    }
    EXPECT_GT(InkCount(glyphOf('R')), InkCount(glyphOf('r'))); // thick over thin
}

TEST(SpecialFont, NumberedSymbolsAreToldApart) {
    // ③ and ⑧, ⑶ and ⑻ once differed by a pixel or two; ⑽ must keep its 0.
    const auto set = FontSetWith("HANGUL.FNT");
    for (const auto& [a, b] : {std::pair{'3', '8'}, std::pair{'#', '*'}, std::pair{'6', '8'},
                               std::pair{'^', '*'}, std::pair{'0', ')'}}) {
        int apart = 0;
        const Cell ca = SpecialGlyph(*set, a);
        const Cell cb = SpecialGlyph(*set, b);
        for (int y = 0; y < CellSize; ++y) {
            apart += std::popcount(static_cast<std::uint16_t>(ca[y] ^ cb[y]));
        }
        EXPECT_GE(apart, 8) << a << b;
    }
}

TEST(SpecialFont, CharactersOutsideTheFontDrawBlank) {
    const auto set = FontSetWith("HANGUL.FNT");
    EXPECT_EQ(InkCount(SpecialGlyph(*set, 0)), 0);
    EXPECT_EQ(InkCount(SpecialGlyph(*set, 0x7E)), 0);
    EXPECT_GT(InkCount(SpecialGlyph(*set, 1)), 0);
    EXPECT_GT(InkCount(SpecialGlyph(*set, 125)), 0);
}

} // namespace
