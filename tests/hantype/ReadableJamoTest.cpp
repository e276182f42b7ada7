// The jamo of incomplete syllables written one by one, in their lone forms.
#include <gtest/gtest.h>

#include <string>

#include "OutputCode.h"
#include "ReadableJamo.h"
#include "codes/HangulCode.h"
#include "codes/Johab.h"
#include "codes/JohabLiteral.h"
#include "codes/JohabUnicode.h"

namespace {

std::string Codes(std::initializer_list<WORD> codes) {
    std::string s;
    for (const WORD c : codes) {
        s += static_cast<char>(HighByte(c));
        s += static_cast<char>(LowByte(c));
    }
    return s;
}

std::string Readable(const std::string& johab) {
    std::string out = "<";
    AppendReadableJohab(johab, out);
    return out;
}

struct Case {
    const char* what;
    std::string johab;
    std::string readable;
};

TEST(ReadableJamo, SplitsWhatLacksItsInitialOrItsVowel) {
    // Jamo indices: initials ㄱ 1, ㄴ 3, ㅅ 10, ㅋ 16; vowel ㅏ 1; finals ㄱ 1,
    // ㄳ 3, ㄴ 4, ㅅ 19, ㅋ 24.
    const WORD lone_g = 0x8841;  // ㄱ as a lone initial, as KS X 1001 has it
    const WORD lone_gs = 0x8444; // ㄳ as a lone final
    const WORD lone_a = 0x8461;  // ㅏ
    const WORD lone_n = JohabFromIndices(3, 0, 0);
    const WORD lone_s = JohabFromIndices(10, 0, 0);
    const WORD lone_k = JohabFromIndices(16, 0, 0);
    const WORD final_g = JohabFromIndices(0, 0, 1);
    const WORD g_and_final_s = JohabFromIndices(1, 0, 19);
    const WORD a_and_final_n = JohabFromIndices(0, 1, 4);
    const WORD k_and_final_k = JohabFromIndices(16, 0, 24);
    ASSERT_EQ(lone_g, JohabFromIndices(1, 0, 0));
    ASSERT_EQ(lone_gs, JohabFromIndices(0, 0, 3));
    ASSERT_EQ(lone_a, JohabFromIndices(0, 1, 0));
    const Case cases[] = {
        {"a lone initial stays", Codes({lone_g}), Codes({lone_g})},
        {"a lone vowel stays", Codes({lone_a}), Codes({lone_a})},
        {"a lone cluster stays a lone final", Codes({lone_gs}), Codes({lone_gs})},
        {"a lone final with an initial form becomes it", Codes({final_g}), Codes({lone_g})},
        {"an initial with a final", Codes({g_and_final_s}), Codes({lone_g, lone_s})},
        {"a vowel with a final", Codes({a_and_final_n}), Codes({lone_a, lone_n})},
        {"ㅋ with ㅋ", Codes({k_and_final_k}), Codes({lone_k, lone_k})},
        {"whole syllables stay", std::string(Johab("가각").c_str()),
         std::string(Johab("가각").c_str())},
        {"the blank cell stays", Codes({FillSyllable}), Codes({FillSyllable})},
        {"a special character stays", Codes({0xD4A1}), Codes({0xD4A1})},
        {"ASCII between", "a" + Codes({k_and_final_k}) + "b", "a" + Codes({lone_k, lone_k}) + "b"},
        {"a first byte at the end stays", "a\x88", "a\x88"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Readable(c.johab), "<" + c.readable) << c.what;
    }
}

TEST(ReadableJamo, EveryLoneFormIsACompatibilityJamo) {
    // Each of the 27 finals alone reads as one of the consonants U+3131-U+314E.
    for (int f = 1; f <= FinalCount; ++f) {
        std::string readable;
        AppendReadableJohab(Codes({JohabFromIndices(0, 0, f)}), readable);
        int unconverted = 0;
        const std::string utf8 = FromJohab(readable, OutputUtf8, unconverted);
        std::size_t length = 0;
        const char32_t c =
            DecodeUtf8(reinterpret_cast<const BYTE*>(utf8.data()), utf8.size(), length);
        EXPECT_EQ(length, utf8.size()) << "final " << f;
        EXPECT_GE(c, 0x3131u) << "final " << f;
        EXPECT_LE(c, 0x314Eu) << "final " << f;
        EXPECT_EQ(unconverted, 0);
    }
}

TEST(OutputEncoder, CountsEachCharacterWithoutAnEquivalent) {
    OutputEncoder encoder(CodeKSWansung);
    std::string out;
    // A vowel with a final and no initial, kept whole, twice over two calls.
    encoder.Append("\x84\x65", out);
    encoder.Append("a\x84\x65", out);
    EXPECT_EQ(out, "  a  ");
    EXPECT_EQ(encoder.unconverted(), 2);
}

} // namespace
