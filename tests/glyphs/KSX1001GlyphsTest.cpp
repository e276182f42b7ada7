// Every character of KS X 1001, held as the loader holds it, drawn with the
// font files the build made: a picture of its own, never the empty box, and
// the jamo of row 0xA4 as the symbol file draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "FontDir.h"
#include "IconvText.h"
#include "codes/CodeConversion.h"
#include "codes/Johab.h"
#include "glyphs/ComposeGlyph.h"

namespace {

std::array<BYTE, 32> Drawn(const TFontSet& set, WORD johab) {
    std::array<BYTE, 32> out{};
    ComposeGlyph(set, HighByte(johab), LowByte(johab), out);
    return out;
}

TEST(KSX1001Glyphs, EveryCharacterDrawsAPictureNotTheEmptyBox) {
    auto set = FontSetWith("HANGUL.FNT");
    set->symbolGlyphs = ReadFontFile(SymbolFontFile);
    ASSERT_EQ(set->symbolGlyphs.size(), static_cast<std::size_t>(SymbolFontSize));
    std::array<BYTE, 32> box{};
    MissingGlyphBox(box);
    const std::array<BYTE, 32> blank{};
    int characters = 0;
    for (int h = 0xA1; h <= 0xFE; ++h) {
        for (int l = 0xA1; l <= 0xFE; ++l) {
            const std::string utf8 =
                reference::Iconv({static_cast<char>(h), static_cast<char>(l)}, "UTF-8", "EUC-KR");
            if (utf8.empty()) {
                continue; // no character
            }
            ++characters;
            const auto ks = static_cast<WORD>(h << 8 | l);
            const WORD johab = ConvertCode(CodeKSWansung, CodeSangyong, ks);
            ASSERT_NE(johab, 0) << std::hex << ks;
            const auto drawn = Drawn(*set, johab);
            EXPECT_NE(drawn, box) << std::hex << ks << " " << utf8;
            // The ideographic space and the Hangul filler are blank by nature.
            if (utf8 != "\u3000" && utf8 != "\u3164") {
                EXPECT_NE(drawn, blank) << std::hex << ks << " " << utf8;
            } else {
                EXPECT_EQ(drawn, blank) << std::hex << ks;
            }
            // The modern jamo are drawn whole, as the symbol file has them.
            if (h == 0xA4 && l <= 0xD3) {
                const auto at = set->symbolGlyphs.begin() + 32 * (LoneJamoGlyphBase + l - 0xA1);
                EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), at)) << utf8;
            }
        }
    }
    EXPECT_EQ(characters, 8227);
}

} // namespace
