// The symbol and Hanja file: where each KS character stands, that Johab's
// symbol and Hanja codes draw from it, and the numbered symbols a reader
// confuses.
#include <gtest/gtest.h>

#include <bit>
#include <set>

#include "Cell.h"
#include "FontDir.h"
#include "SymbolFont.h"
#include "codes/KSSymbolTable.h"
#include "glyphs/ComposeGlyph.h"

namespace {

Cell Drawn(const TFontSet& set, WORD johab) {
    std::array<BYTE, 32> out{};
    ComposeGlyph(set, HighByte(johab), LowByte(johab), out);
    return LoadCell(out);
}

std::unique_ptr<TFontSet> WithSymbols() {
    auto set = FontSetWith("HANGUL.FNT");
    set->symbolGlyphs = ReadFontFile("HANJA.FNT");
    return set;
}

WORD JohabOf(char32_t c) {
    const KSSymbol* s = FindKSSymbolByUnicode(c);
    return s == nullptr ? WORD{0} : s->johab;
}

TEST(SymbolFont, KsPositionsMapToTheGlyphsComposeGlyphDraws) {
    EXPECT_EQ(SymbolGlyphOfKs(0xA1A1), 0);
    EXPECT_EQ(SymbolGlyphOfKs(0xACFE), 11 * 94 + 93);
    EXPECT_EQ(SymbolGlyphOfKs(0xCAA1), 12 * 94);
    EXPECT_EQ(SymbolGlyphOfKs(0xFDFE), 63 * 94 + 93);
    EXPECT_EQ(SymbolGlyphOfKs(0xB0A1), -1); // a syllable row
    EXPECT_EQ(SymbolGlyphOfKs(0xA1A0), -1);
    int checked = 0;
    for (const KSSymbol& s : KSSymbolTable) {
        const int glyph = SymbolGlyphOfKs(s.ks);
        if (glyph >= 0) {
            EXPECT_EQ(SymbolGlyphOf(HighByte(s.johab), LowByte(s.johab)), glyph) << s.ks;
            ++checked;
        }
    }
    EXPECT_GT(checked, 4888);
}

TEST(SymbolFont, EveryHanjaAndSymbolHasInkAndAPictureOfItsOwn) {
    const auto set = WithSymbols();
    std::set<Cell> pictures;
    int hanja = 0;
    std::size_t drawn = 0;
    for (const KSSymbol& s : KSSymbolTable) {
        // The ideographic space and the Hangul filler are blank by nature.
        if (SymbolGlyphOfKs(s.ks) < 0 || s.unicode == 0x3000 || s.unicode == 0x3164) {
            continue;
        }
        const Cell cell = Drawn(*set, s.johab);
        EXPECT_GT(InkCount(cell), 0) << std::hex << s.ks;
        // KS repeats 268 Hanja under other readings (Unicode's compatibility
        // ideographs): those are drawn like their first.
        if (s.unicode < 0xF900 || s.unicode > 0xFAFF) {
            pictures.insert(cell);
            ++drawn;
        }
        hanja += (s.ks >> 8) >= 0xCA ? 1 : 0;
    }
    EXPECT_EQ(hanja, 4888);
    // A few symbols are drawn alike by every face (the hyphen and the minus
    // sign); all the rest differ.
    EXPECT_GE(pictures.size() + 10, drawn);
}

TEST(SymbolFont, CommonCharactersOfOldDocumentsAreNotJamo) {
    const auto set = WithSymbols();
    auto without = FontSetWith("HANGUL.FNT");
    std::array<BYTE, 32> box{};
    MissingGlyphBox(box);
    for (const char32_t c : {U'◎', U'☆', U'①', U'優', U'雅', U'㉯', U'¿', U'韓', U'國'}) {
        const WORD code = JohabOf(c);
        ASSERT_NE(code, 0) << static_cast<unsigned>(c);
        EXPECT_GT(InkCount(Drawn(*set, code)), 4) << static_cast<unsigned>(c);
        EXPECT_EQ(Drawn(*without, code), LoadCell(box)) << static_cast<unsigned>(c);
    }
    EXPECT_NE(Drawn(*set, JohabOf(U'優')), Drawn(*set, JohabOf(U'雅')));
}

int PixelsApart(const Cell& a, const Cell& b) {
    int n = 0;
    for (int y = 0; y < CellSize; ++y) {
        n += std::popcount(static_cast<std::uint16_t>(a[y] ^ b[y]));
    }
    return n;
}

// Pairs a reader mistakes for each other when a stroke runs shut.
TEST(SymbolFont, NumberedSymbolsAreToldApart) {
    const auto set = WithSymbols();
    for (const auto& [a, b] : {std::pair{U'③', U'⑧'}, std::pair{U'⑶', U'⑻'}, std::pair{U'⑥', U'⑧'},
                               std::pair{U'⑩', U'⑽'}, std::pair{U'①', U'⑦'}}) {
        EXPECT_GE(PixelsApart(Drawn(*set, JohabOf(a)), Drawn(*set, JohabOf(b))), 8)
            << static_cast<unsigned>(a);
    }
}

} // namespace
