/*
 * Checks the conversion between Johab codes and Unicode in both directions, from single codes up
 * to whole UTF-8 texts. Two small helpers wrap the single-code functions, and most tests compare
 * their results with fixed values or send every code there and back. The symbol table is compared
 * with the C library's iconv as an independent source. The text tests add the handling of input
 * that has no counterpart: what is put in its place and how it is counted.
 */
#include <gtest/gtest.h>

#include <array>
#include <iconv.h>
#include <set>
#include <string>
#include <vector>

#include "codes/Johab.h"
#include "codes/JohabLiteral.h"
#include "codes/JohabUnicode.h"
#include "codes/KSSymbolTable.h"

namespace {

// Gives an empty string for a code without a Unicode form, since the function then reports zero
// characters.
std::u32string Unicode(WORD code) {
    std::array<char32_t, MaxUnicodePerJohab> out{};
    const int n = JohabToUnicode(code, out);
    return {out.data(), static_cast<std::size_t>(n)};
}

// Also checks how many characters were used up, because a syllable may be spelled with several. A
// result of 0 means that there is no Johab code.
WORD Back(const std::u32string& text, std::size_t expectConsumed) {
    std::size_t consumed = 0;
    const WORD code = UnicodeToJohab(std::span<const char32_t>(text.data(), text.size()), consumed);
    EXPECT_EQ(consumed, expectConsumed);
    return code;
}

// Index 0 stands for an absent part, so the loops run from 0 to the count inclusive and cover
// incomplete syllables as well as full ones. The set shows that no two codes share a Unicode form,
// without which the way back could not be exact.
TEST(Unicode, EveryValidJohabCodeRoundTrips) {
    std::set<std::u32string> seen;
    for (int i = 0; i <= InitialCount; ++i) {
        for (int v = 0; v <= VowelCount; ++v) {
            for (int f = 0; f <= FinalCount; ++f) {
                const WORD code = JohabFromIndices(i, v, f);
                const std::u32string u = Unicode(code);
                ASSERT_FALSE(u.empty()) << std::hex << code;
                ASSERT_EQ(Back(u, u.size()), code) << std::hex << code;
                EXPECT_TRUE(seen.insert(u).second);
            }
        }
    }
}

TEST(Unicode, FormsOfEachKind) {
    // A code is a set top bit and three 5-bit fields. 0x8861 holds 2, 3 and 1: initial ㄱ, vowel ㅏ
    // and the filler for no final.
    EXPECT_EQ(Unicode(0x8861), U"가");
    EXPECT_EQ(Unicode(0xD3BD), U"힣");
    EXPECT_EQ(Unicode(0x8841), U"ㄱ");
    // ㄳ exists only as a final, so alone it can take the compatibility letter. A lone final ㄱ
    // cannot, because that letter already stands for the initial ㄱ of 0x8841; it needs the
    // conjoining form.
    EXPECT_EQ(Unicode(0x8444), U"ㄳ");
    EXPECT_EQ(Unicode(0x87A1), U"ㅣ");
    // Incomplete syllables: conjoining jamo with fillers.
    EXPECT_EQ(Unicode(0x8442), U"\u115F\u1160\u11A8"); // a lone final ㄱ
    EXPECT_EQ(Unicode(0x8842), U"\u1100\u1160\u11A8"); // ㄱ + final ㄱ, no vowel
    EXPECT_EQ(Unicode(FillSyllable), U"\u115F\u1160");
    // KS C 5601 symbols and Hanja of Johab's symbol region.
    EXPECT_EQ(Unicode(0xD931), U"\u3000");
    EXPECT_EQ(Unicode(0xDAD4), U"\u3164");
    EXPECT_EQ(Unicode(0xE031), U"\u4F3D");
    // No character: unused fields, duplicates of the Hangul jamo in the symbol region.
    EXPECT_EQ(Unicode(0x8000), U"");
    EXPECT_EQ(Unicode(0xDAA1), U"");
    EXPECT_EQ(Unicode(0xD480), U"");
    EXPECT_EQ(Unicode(0xD4FE), U"");
}

TEST(Unicode, ConjoiningInputIsComposed) {
    EXPECT_EQ(Back(U"\u1100\u1161", 2), 0x8861);        // 가
    // The "x" cannot join the syllable, so 3 of the 4 characters are consumed.
    EXPECT_EQ(Back(U"\u1112\u1175\u11C2x", 3), 0xD3BD); // 힣
    EXPECT_EQ(Back(U"\u1100", 1), 0x8841);              // lone initial
    EXPECT_EQ(Back(U"\u11A8", 1), 0x8442);              // lone final
    EXPECT_EQ(Back(U"\u1161\u11A8", 2), JohabFromIndices(0, 1, 1));
    EXPECT_EQ(Back(U"\u4E00", 1), FindKSSymbolByUnicode(0x4E00)->johab);
    // Without a Johab code the result is 0, but one character still counts as consumed, so a
    // caller's loop moves on.
    EXPECT_EQ(Back(U"\U0001F600", 1), 0);
    EXPECT_EQ(Back(U"\uFFFD", 1), 0);
}

// The symbol table against glibc: every KS C 5601 character outside Hangul
// that glibc knows is there, with glibc's Johab code and Unicode value.
TEST(Unicode, SymbolTableAgreesWithTheCLibrary) {
    iconv_t toUnicode = iconv_open("UTF-32BE", "EUC-KR");
    iconv_t toJohab = iconv_open("JOHAB", "EUC-KR");
    ASSERT_NE(toUnicode, reinterpret_cast<iconv_t>(-1));
    ASSERT_NE(toJohab, reinterpret_cast<iconv_t>(-1));
    // Converts one two-byte character and returns the number of bytes written, or 0 if the library
    // does not know it.
    auto convert = [](iconv_t cd, int h, int l, BYTE* out, std::size_t size) -> std::size_t {
        char in[2] = {static_cast<char>(h), static_cast<char>(l)};
        char* ip = in;
        char* op = reinterpret_cast<char*>(out);
        std::size_t il = 2;
        std::size_t ol = size;
        // Null buffers put the descriptor back in its initial state, so an earlier failed
        // conversion cannot affect this one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1)) {
            return 0;
        }
        return size - ol;
    };
    int known = 0;
    for (int h = 0xA1; h <= 0xFD; ++h) {
        if (h > 0xAC && h < 0xCA) {
            continue; // the Hangul rows
        }
        for (int l = 0xA1; l <= 0xFE; ++l) {
            // Leaves out the Hangul letters, 0xA4A1 to 0xA4D3, which the table does not hold as
            // symbols. The filler at 0xA4D4 is included.
            if (h == 0xA4 && l <= 0xD3) {
                continue;
            }
            BYTE u[8];
            BYTE j[8];
            const bool defined = convert(toUnicode, h, l, u, sizeof u) == 4 &&
                                 convert(toJohab, h, l, j, sizeof j) == 2;
            const KSSymbol* s = FindKSSymbolByKS(static_cast<WORD>(h << 8 | l));
            // Works both ways: the table must have what the library knows and must not have what
            // it does not.
            ASSERT_EQ(s != nullptr, defined) << std::hex << h << l;
            if (!defined) {
                continue;
            }
            ++known;
            // UTF-32BE gives four bytes; the value is in the last two, as these characters lie
            // below U+10000.
            EXPECT_EQ(s->unicode, (u[2] << 8) | u[3]);
            EXPECT_EQ(s->johab, (j[0] << 8) | j[1]);
            // Compares addresses, so all three lookups must lead to the same entry.
            EXPECT_EQ(FindKSSymbolByJohab(s->johab), s);
            EXPECT_EQ(FindKSSymbolByUnicode(s->unicode), s);
            EXPECT_EQ(Unicode(s->johab), std::u32string(1, s->unicode));
        }
    }
    // Equal totals show that the table's stated size matches the symbols found by this scan.
    EXPECT_EQ(known, KSSymbolCount);
    iconv_close(toUnicode);
    iconv_close(toJohab);
}

TEST(Unicode, SpecialCharactersFollowTheirTable) {
    // Glyphs 1 to 125 have the second bytes 0x81 to 0xFD.
    for (int glyph = 1; glyph <= 125; ++glyph) {
        const WORD code = JohabValue(SpecialCharLead, static_cast<BYTE>(0x80 + glyph));
        const char32_t c = SpecialCharToUnicode(glyph);
        EXPECT_EQ(Unicode(code), c ? std::u32string(1, c) : U"") << glyph;
        if (c != 0) {
            std::size_t consumed = 0;
            const std::u32string text(1, c);
            // The preference is given because a Unicode character may also be a KS symbol; it
            // makes the special character's code the one returned.
            EXPECT_EQ(UnicodeToJohab(text, consumed, SymbolPreference::SpecialChars), code);
        }
    }
    // A special character without a Unicode form is U+FFFD in UTF-8 text.
    const BYTE unknown[] = {0xD4, 0xFE};
    int missing = 0;
    EXPECT_EQ(JohabToUtf8(unknown, &missing), "\xEF\xBF\xBD");
    EXPECT_EQ(missing, 1);
}

TEST(Unicode, WholeTexts) {
    constexpr auto text = Johab("한글 Text\r\nㄱ가");
    // Starts at -1, so the later check for 0 passes only if the call really sets the count.
    int missing = -1;
    const std::string utf8 = JohabToUtf8(text.bytes(), &missing);
    EXPECT_EQ(utf8, "한글 Text\r\nㄱ가");
    EXPECT_EQ(missing, 0);
    const std::vector<BYTE> back = Utf8ToJohab(utf8, SymbolPreference::SpecialChars, &missing);
    EXPECT_EQ(std::vector<BYTE>(text.begin(), text.end()), back);
    EXPECT_EQ(missing, 0);
    // A cut-off first byte, malformed UTF-8 and characters without Johab.
    const BYTE cut[] = {'a', 0x88};
    // 0x88 begins a two-byte character that never comes, so it becomes one U+FFFD and counts once.
    EXPECT_EQ(JohabToUtf8(cut, &missing), "a\xEF\xBF\xBD");
    EXPECT_EQ(missing, 1);
    const std::vector<BYTE> dropped = Utf8ToJohab("a\xFF\xE2\x82z\U0001F600\xEF\xBF\xBD가",
                                                  SymbolPreference::KSSymbols, &missing);
    EXPECT_EQ(dropped, (std::vector<BYTE>{'a', 'z', 0x88, 0x61}));
    // The four are 0xFF, the unfinished pair 0xE2 0x82, the emoji and the U+FFFD already in the
    // text. Without a mark to put in, they are simply left out.
    EXPECT_EQ(missing, 4);
    // The clipboard asks for a visible mark instead.
    const std::vector<BYTE> marked =
        Utf8ToJohab("a\U0001F600z", SymbolPreference::SpecialChars, &missing, '?');
    EXPECT_EQ(marked, (std::vector<BYTE>{'a', '?', 'z'}));
    EXPECT_EQ(missing, 1);
}

// The length matters as much as the value, since it tells where decoding resumes. An overlong
// form, a surrogate and a value above U+10FFFF are refused after one byte, while the unfinished
// 0xEA 0xB0 is taken as one error of two bytes.
TEST(Unicode, Utf8Decoding) {
    struct Case {
        const char* bytes;
        char32_t expected;
        std::size_t length;
    };
    constexpr Case kCases[] = {
        {"A", U'A', 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xEA\xB0\x80", 0xAC00, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xC0\xAF", ReplacementChar, 1},
        {"\xED\xA0\x80", ReplacementChar, 1},
        {"\xEA\xB0", ReplacementChar, 2},
        {"\x80", ReplacementChar, 1},
        {"\xF4\x90\x80\x80", ReplacementChar, 1},
    };
    for (const auto& c : kCases) {
        std::size_t length = 0;
        const std::string s = c.bytes;
        EXPECT_EQ(DecodeUtf8(reinterpret_cast<const BYTE*>(s.data()), s.size(), length), c.expected)
            << s;
        EXPECT_EQ(length, c.length) << s;
    }
}

} // namespace
