// Johab to Unicode as a reader expects it: incomplete syllables as
// compatibility jamo.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "codes/Johab.h"
#include "codes/JohabLiteral.h"
#include "codes/JohabUnicode.h"
#include "codes/KSJamoTable.h"

namespace {

std::u32string Readable(WORD code) {
    std::array<char32_t, MaxUnicodePerJohab> out{};
    const int n = JohabToReadableUnicode(code, out);
    return {out.data(), static_cast<std::size_t>(n)};
}

std::u32string Exact(WORD code) {
    std::array<char32_t, MaxUnicodePerJohab> out{};
    const int n = JohabToUnicode(code, out);
    return {out.data(), static_cast<std::size_t>(n)};
}

// Jamo indices: ㄱ 1, ㅋ 16, ㅎ 19 (initials); ㅏ 1, ㅣ 21 (vowels); ㄱ 1, ㄳ 3,
// ㄹ 8, ㅋ 24, ㅎ 27 (finals).
TEST(ReadableJamo, IncompleteSyllablesBecomeCompatibilityJamo) {
    const struct {
        int initial, vowel, final;
        std::u32string expected;
    } cases[] = {
        {16, 0, 0, U"ㅋ"},   {0, 1, 0, U"ㅏ"},    {0, 21, 0, U"ㅣ"},    {0, 0, 3, U"ㄳ"},
        {0, 0, 1, U"ㄱ"},    {0, 0, 8, U"ㄹ"},    {0, 0, 27, U"ㅎ"},    {16, 0, 24, U"ㅋㅋ"},
        {19, 0, 8, U"ㅎㄹ"}, {0, 1, 1, U"ㅏㄱ"},  {0, 0, 0, U"\u3164"}, {1, 1, 0, U"가"},
        {16, 1, 24, U"캌"},  {19, 21, 27, U"힣"},
    };
    for (const auto& c : cases) {
        const WORD code = JohabFromIndices(c.initial, c.vowel, c.final);
        EXPECT_EQ(Readable(code), c.expected) << std::hex << code;
    }
}

// A lone initial, a lone vowel and a lone cluster final are KS jamo already:
// the exact form is the compatibility jamo too, and the two agree.
TEST(ReadableJamo, AgreesWithTheKSJamoWhereTheExactFormHasThem) {
    for (WORD jamo : KSJamoTable) {
        EXPECT_EQ(Readable(jamo), Exact(jamo)) << std::hex << jamo;
    }
    // Every final alone is one of the KS jamo (a simple consonant in its
    // initial form), and no two finals read alike.
    std::set<std::u32string> ks;
    for (WORD jamo : KSJamoTable) {
        ks.insert(Exact(jamo));
    }
    std::set<std::u32string> finals;
    for (int f = 1; f <= FinalCount; ++f) {
        const std::u32string final = Readable(JohabFromIndices(0, 0, f));
        EXPECT_TRUE(ks.count(final)) << f;
        EXPECT_TRUE(finals.insert(final).second) << f;
    }
    // Special characters and symbols are unchanged.
    for (WORD code : {WORD{0xD4A1}, WORD{0xD931}, WORD{0x8861}}) {
        EXPECT_EQ(Readable(code), Exact(code)) << std::hex << code;
    }
}

TEST(ReadableJamo, WholeTexts) {
    const auto text = Johab("ㅋ");
    std::string johab(text.view());
    johab += static_cast<char>(HighByte(JohabFromIndices(16, 0, 24)));
    johab += static_cast<char>(LowByte(JohabFromIndices(16, 0, 24)));
    johab += " ok";
    const std::span<const BYTE> bytes(reinterpret_cast<const BYTE*>(johab.data()), johab.size());
    EXPECT_EQ(JohabToReadableUtf8(bytes), "ㅋㅋㅋ ok");
    EXPECT_EQ(JohabToUtf8(bytes), "ㅋ\u110F\u1160\u11BF ok");
}

} // namespace
