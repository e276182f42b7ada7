#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "TestFont.h"
#include "codes/JohabLiteral.h"
#include "glyphs/ComposeGlyph.h"

namespace {

using testfont::Parts;

// GoogleTest builds a new fixture object for each test, so a test may overwrite the jamo glyphs or
// the symbol glyphs of fontSet without affecting the others.
class ComposeGlyphTest : public ::testing::Test {
protected:
    TFontSet fontSet = testfont::MakeFontSet();

    // Composes into a buffer full of ink, so a part left unwritten shows.
    std::array<BYTE, 32> Compose(BYTE first, BYTE second) const {
        std::array<BYTE, 32> out;
        out.fill(0xFF);
        ComposeGlyph(fontSet, first, second, out);
        return out;
    }
    Parts PartsOf(BYTE first, BYTE second) const {
        const auto out = Compose(first, second);
        return testfont::ReadParts(out);
    }
};

// A code is a set top bit and three five-bit fields, with first as the high byte. 0x88 0x62 is 1
// 00010 00011 00010: initial field 2, vowel field 3, final field 2, the syllable 각. Glyphs 1 to
// 152 are eight sets of 19 initials, 153 to 236 four sets of 21 vowels, and 237 to 344 four sets
// of 27 finals. So 96 is the first initial of set 5, counted from 0: 1 + 5 * 19.
struct SyllableCase {
    const char* name;
    BYTE first;
    BYTE second;
    Parts parts; // initial, vowel and final glyph numbers, 0 = not drawn
};

// Glyph numbers worked out by hand from the font layout and the set tables.
constexpr SyllableCase SyllableCases[] = {
    {"ga", 0x88, 0x61, {1, 153, 0}},
    {"gak", 0x88, 0x62, {96, 195, 237}},
    {"kka_vowel_set_1", 0x8C, 0x61, {2, 174, 0}},
    {"ka_vowel_set_0", 0xC4, 0x61, {16, 153, 0}},
    {"kak_vowel_set_2", 0xC4, 0x62, {111, 195, 237}},
    {"gap_final_after_gap_field", 0x88, 0x73, {96, 195, 253}},
    {"gok_round_vowel", 0x89, 0xA2, {115, 203, 318}},
    {"gwi_compound_vowel", 0x8A, 0xE1, {77, 169, 0}},
    {"hih_last_jamo", 0xD3, 0xBD, {114, 236, 290}},
    {"bwelg", 0xA6, 0xCA, {141, 231, 299}},
    {"lone_initial_g", 0x88, 0x41, {1, 0, 0}},
    {"lone_vowel_a", 0x84, 0x61, {0, 174, 0}},
    {"lone_vowel_o", 0x85, 0xA1, {0, 182, 0}},
    {"lone_final_gs", 0x84, 0x44, {0, 0, 239}},
    {"all_fill", 0x84, 0x41, {0, 0, 0}},
    {"initial_field_0", 0x80, 0x61, {0, 174, 0}},
    {"initial_field_21", 0xD5, 0x61, {0, 180, 0}},
    {"vowel_field_0", 0x88, 0x01, {1, 0, 0}},
    {"vowel_field_1_second_byte_below_0x80", 0x88, 0x21, {1, 0, 0}},
    {"vowel_field_8", 0x89, 0x01, {1, 0, 0}},
    {"final_field_18", 0x88, 0x72, {1, 153, 0}},
    {"final_field_30", 0x88, 0x7E, {1, 153, 0}},
    {"all_fields_31", 0xFF, 0xFF, {0, 0, 0}},
    {"initial_with_final_no_vowel", 0x88, 0x42, {1, 0, 237}},
};

class ComposeSyllable : public ComposeGlyphTest,
                        public ::testing::WithParamInterface<SyllableCase> {};

TEST_P(ComposeSyllable, UsesTheGlyphsOfItsShape) {
    const SyllableCase& c = GetParam();
    // The vowel field straddles the bytes: two low bits of first, three high bits of second. That
    // is why 0xD5 0x61 expects vowel 180 and not 174: its field is 01 011 = 11, the seventh vowel,
    // and 173 + 7 = 180.
    EXPECT_EQ(PartsOf(c.first, c.second), c.parts);
}

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ComposeSyllable, ::testing::ValuesIn(SyllableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComposeGlyphTest, KoreanLiteralsComposeLikeTheirCodes) {
    constexpr auto text = Johab("가각까카ㄳ");
    // Five characters of two bytes each. The lone ㄳ is a full code too, with fill in its initial
    // and vowel fields, so it draws final glyph 239 alone.
    static_assert(text.size() == 10);
    EXPECT_EQ(PartsOf(text[0], text[1]), (Parts{1, 153, 0}));
    EXPECT_EQ(PartsOf(text[2], text[3]), (Parts{96, 195, 237}));
    EXPECT_EQ(PartsOf(text[4], text[5]), (Parts{2, 174, 0}));
    EXPECT_EQ(PartsOf(text[6], text[7]), (Parts{16, 153, 0}));
    EXPECT_EQ(PartsOf(text[8], text[9]), (Parts{0, 0, 239}));
}

TEST_F(ComposeGlyphTest, AllFillIsThirtyTwoZeroBytes) {
    // 0x84 0x41 is 1 00001 00010 00001: fill is field value 1 for the initial and final but 2 for
    // the vowel. The raw bytes are checked here, so a single stray bit fails the test.
    const auto out = Compose(0x84, 0x41);
    for (BYTE b : out) {
        EXPECT_EQ(b, 0);
    }
}

TEST_F(ComposeGlyphTest, ComposedGlyphIsTheOrOfItsJamoGlyphs) {
    // With a real-looking font whose jamo overlap, the result is the plain OR.
    for (std::size_t n = 0; n < fontSet.hangulGlyphs.size(); ++n) {
        // The first term alone moves on by 96 (mod 256) from one glyph to the next and would
        // repeat every 8 glyphs. The second adds 7 per glyph, making the step 103, which is odd,
        // so glyphs less than 256 apart differ.
        fontSet.hangulGlyphs[n] = static_cast<BYTE>(n * 131 + (n >> 5) * 7);
    }
    const auto out = Compose(0x88, 0x62); // 각: 96, 195, 237
    for (int n = 0; n < 32; ++n) {
        const BYTE expected = fontSet.hangulGlyphs[32 * 96 + n] |
                              fontSet.hangulGlyphs[32 * 195 + n] |
                              fontSet.hangulGlyphs[32 * 237 + n];
        EXPECT_EQ(out[n], expected) << "byte " << n;
    }
}

TEST_F(ComposeGlyphTest, EveryCodeComposesFromJamoGlyphsOnly) {
    // Any first byte but the special lead, any second byte: each part is one
    // jamo glyph of its own kind (never glyph 0 or 345) or blank.
    for (int first = 0x80; first <= 0xFF; ++first) {
        // These first bytes do not select jamo: the lead copies a special glyph, and the region
        // draws a symbol or the box. ReadParts has no meaning for either.
        if (first == SpecialCharLead || InSymbolRegion(static_cast<BYTE>(first))) {
            continue;
        }
        for (int second = 0; second <= 0xFF; ++second) {
            const Parts parts = PartsOf(static_cast<BYTE>(first), static_cast<BYTE>(second));
            // ASSERT stops at the first bad code; EXPECT could report thousands from this sweep.
            ASSERT_NE(parts.initial, testfont::Garbled) << first << " " << second;
            ASSERT_NE(parts.vowel, testfont::Garbled) << first << " " << second;
            ASSERT_NE(parts.final, testfont::Garbled) << first << " " << second;
        }
    }
}

TEST_F(ComposeGlyphTest, SpecialCharactersInRangeCopyTheirGlyph) {
    // The glyph number is the second byte less 0x80, so 0xA1 gives 33. The first and last pairs
    // are the two ends of the valid range.
    constexpr std::array<std::array<int, 2>, 4> cases = {
        {{0x81, 1}, {0xA1, 33}, {0xC0, 64}, {0xFD, 125}}};
    for (const auto& [second, glyph] : cases) {
        const auto out = Compose(SpecialCharLead, static_cast<BYTE>(second));
        EXPECT_EQ(testfont::ReadSpecial(out), glyph) << "second byte " << second;
        for (int n = 0; n < 32; ++n) {
            EXPECT_EQ(out[n], fontSet.specialGlyphs[32 * glyph + n]);
        }
    }
}

TEST_F(ComposeGlyphTest, SpecialCharactersOutOfRangeAreBlank) {
    // 0x80 and 0xFE lie just outside the range 0x81 to 0xFD. Blank means written as zero, because
    // Compose starts from 0xFF.
    for (int second : {0x00, 0x41, 0x7F, 0x80, 0xFE, 0xFF}) {
        const auto out = Compose(SpecialCharLead, static_cast<BYTE>(second));
        for (BYTE b : out) {
            ASSERT_EQ(b, 0) << "second byte " << second;
        }
    }
}

// A symbol file whose glyph g holds g in its first two bytes and 0xA5 after.
std::vector<BYTE> NumberedSymbols() {
    std::vector<BYTE> font(SymbolFontSize);
    for (int g = 0; g < SymbolRows * SymbolsPerRow; ++g) {
        // Glyph numbers reach 63 * 94 + 93 = 6015, or 0x177F, so one byte would not tell them
        // apart.
        font[static_cast<std::size_t>(32 * g)] = static_cast<BYTE>(g >> 8);
        font[static_cast<std::size_t>(32 * g + 1)] = static_cast<BYTE>(g & 0xFF);
        // Glyph 0 has zeros in both number bytes, like a blank result; this marker proves that a
        // glyph was really copied.
        font[static_cast<std::size_t>(32 * g + 2)] = 0xA5;
    }
    return font;
}

// Each first byte covers two rows of 94. Second bytes 0x31 to 0x7E give positions 0 to 77, and
// 0x91 to 0xFE give 78 to 187. So 0xD9 0xA0 is 78 + 15 = 93, the end of one row, and 0xD9 0xA1 is
// 94, the start of the next.
struct SymbolCase {
    BYTE first;
    BYTE second;
    int glyph; // KS row from 0xA1 (Hanja from 0xCA after the 12 symbol rows), column
};

// Worked out from the KS positions: 0xD931 is KS 0xA1A1, 0xD9A1 KS 0xA2A1,
// 0xDEFE KS 0xACFE, 0xE031 KS 0xCAA1 (伽), 0xF9FE KS 0xFDFE (詰).
constexpr SymbolCase SymbolCases[] = {
    {0xD9, 0x31, 0},       {0xD9, 0x7E, 77},           {0xD9, 0x91, 78},
    {0xD9, 0xA0, 93},      {0xD9, 0xA1, 94},           {0xD9, 0xFE, 94 + 93},
    {0xDA, 0x31, 2 * 94},  {0xDE, 0xFE, 11 * 94 + 93}, {0xE0, 0x31, 12 * 94},
    {0xE0, 0xA1, 13 * 94}, {0xF9, 0xFE, 63 * 94 + 93},
};

TEST_F(ComposeGlyphTest, SymbolAndHanjaCodesDrawTheirGlyphOfTheSymbolFile) {
    fontSet.symbolGlyphs = NumberedSymbols();
    for (const auto& c : SymbolCases) {
        const auto out = Compose(c.first, c.second);
        EXPECT_EQ((out[0] << 8) | out[1], c.glyph) << int(c.first) << " " << int(c.second);
        EXPECT_EQ(out[2], 0xA5);
        EXPECT_EQ(SymbolGlyphOf(c.first, c.second), c.glyph);
    }
}

// With the symbol file, a code of one part alone draws KS row 0xA4's jamo
// whole; syllables, the blank cell and codes of two parts compose as ever.
TEST_F(ComposeGlyphTest, LoneJamoDrawTheFullCellJamoOfTheSymbolFile) {
    const TFontSet plain = fontSet;
    fontSet.symbolGlyphs = NumberedSymbols();
    const int row4 = 3 * SymbolsPerRow;
    const struct {
        WORD code;
        int glyph;
    } lone[] = {
        {0x8841, row4 + 0},  // ㄱ, a lone initial
        {0xC441, row4 + 26}, // ㅋ
        {0x8461, row4 + 30}, // ㅏ, a lone vowel
        {0x8741, row4 + 47}, // ㅠ
        {0x87A1, row4 + 50}, // ㅣ, the last
        {0x8444, row4 + 2},  // ㄳ, a lone final
        {0x8442, row4 + 0},  // ㄱ as a lone final
        {0x845D, row4 + 29}, // ㅎ as a lone final
    };
    for (const auto& c : lone) {
        const auto out = Compose(HighByte(c.code), LowByte(c.code));
        EXPECT_EQ((out[0] << 8) | out[1], c.glyph) << std::hex << c.code;
        EXPECT_EQ(out[2], 0xA5);
    }
    for (const WORD code :
         {WORD{0x8861}, WORD{0x8862}, WORD{0x8441}, WORD{0x8C42}, WORD{0x8462}, WORD{0x8801}}) {
        std::array<BYTE, 32> composed{};
        ComposeGlyph(plain, HighByte(code), LowByte(code), composed);
        EXPECT_EQ(Compose(HighByte(code), LowByte(code)), composed) << std::hex << code;
    }
    // A symbol file without a picture of the jamo leaves it composed.
    std::fill_n(fontSet.symbolGlyphs.begin() + 32 * row4, 32, BYTE{0});
    EXPECT_EQ(PartsOf(0x88, 0x41), (Parts{1, 0, 0}));
}

TEST_F(ComposeGlyphTest, SymbolRegionCodesOutsideTheRowsDrawTheBox) {
    fontSet.symbolGlyphs = NumberedSymbols();
    std::array<BYTE, 32> box{};
    MissingGlyphBox(box);
    // Row 2 is the top edge, 0x3FFC, ink in columns 2 to 13. Row 3 is 0x2004, only the two sides.
    // Rows 0 and 15 stay empty as a margin.
    EXPECT_EQ(box[4], 0x3F);
    EXPECT_EQ(box[5], 0xFC);
    EXPECT_EQ(box[6], 0x20);
    EXPECT_EQ(box[7], 0x04);
    EXPECT_EQ(box[0], 0);
    EXPECT_EQ(box[30], 0);
    // 0xD8 and 0xDF carry no rows even with a good second byte. The other pairs have a valid first
    // byte and a second byte outside the two valid ranges, such as 0x30, 0x7F and 0x90.
    for (const auto& [first, second] : std::initializer_list<std::pair<BYTE, BYTE>>{{0xD8, 0x31},
                                                                                    {0xD8, 0xA1},
                                                                                    {0xDF, 0xA1},
                                                                                    {0xD9, 0x30},
                                                                                    {0xD9, 0x7F},
                                                                                    {0xD9, 0x90},
                                                                                    {0xE0, 0x00},
                                                                                    {0xF9, 0xFF}}) {
        EXPECT_EQ(Compose(first, second), box) << int(first) << " " << int(second);
        EXPECT_EQ(SymbolGlyphOf(first, second), -1);
    }
}

TEST_F(ComposeGlyphTest, WithoutTheSymbolFileTheRegionDrawsTheBoxNotJamo) {
    // The rest of the test depends on this: with a symbol file loaded, valid codes would draw
    // symbols instead of the box.
    ASSERT_TRUE(fontSet.symbolGlyphs.empty());
    std::array<BYTE, 32> box{};
    MissingGlyphBox(box);
    for (int first = SymbolRegionFirst; first <= SymbolRegionLast; ++first) {
        for (int second = 0; second <= 0xFF; ++second) {
            ASSERT_EQ(Compose(static_cast<BYTE>(first), static_cast<BYTE>(second)), box)
                << first << " " << second;
        }
    }
    // The codes beside the region still compose as jamo fields.
    EXPECT_EQ(PartsOf(0xD5, 0x61), (Parts{0, 180, 0}));
    EXPECT_EQ(PartsOf(0xFA, 0x61).vowel, 152 + 21 + 13); // vowel field 19, ㅛ
}

TEST(OrGlyph, OrsEveryByteAndLeavesTheGlyph) {
    std::array<BYTE, 32> out{};
    std::array<BYTE, 32> glyph{};
    for (int n = 0; n < 32; ++n) {
        // Periods 5 and 3 pair the patterns in 15 ways. At n = 0, 0x0F and 0x81 share bit 0, so OR
        // gives 0x8F where adding would give 0x90 and XOR 0x8E.
        out[n] = static_cast<BYTE>(0x0F << (n % 5));
        glyph[n] = static_cast<BYTE>(0x81 >> (n % 3));
    }
    const auto before = out;
    const auto glyphBefore = glyph;
    OrGlyph(out, glyph);
    for (int n = 0; n < 32; ++n) {
        EXPECT_EQ(out[n], static_cast<BYTE>(before[n] | glyph[n])) << n;
    }
    EXPECT_EQ(glyph, glyphBefore);
}

TEST(SetTables, FieldTablesNameEveryJamoOnceAndNothingElse) {
    // Each jamo index appears at exactly one field value; every other value is 0.
    const auto check = [](const std::array<BYTE, 32>& table, int count) {
        std::array<int, 32> seen{};
        for (BYTE index : table) {
            // This must come before the count, since index is used as a subscript of seen. A
            // failure leaves only the lambda, so the remaining tables are still checked.
            ASSERT_LE(index, count);
            ++seen[index];
        }
        for (int index = 1; index <= count; ++index) {
            EXPECT_EQ(seen[index], 1) << "index " << index;
        }
        // Field values without a jamo map to 0: 13 for initials, 11 for vowels and 5 for finals.
        EXPECT_EQ(seen[0], 32 - count);
    };
    check(InitialOfField, 19);
    check(VowelOfField, 21);
    check(FinalOfField, 27);
    EXPECT_EQ(InitialOfField[1], 0);
    EXPECT_EQ(VowelOfField[2], 0);
    EXPECT_EQ(FinalOfField[1], 0);
}

} // namespace
