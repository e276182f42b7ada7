/*
 * Pins down the Johab bytes that compile-time literals produce and the name tables built from
 * them. Static assertions fix sizes, byte values and the terminator, so a wrong literal stops the
 * build before a test can run. The run-time tests then compare lone jamo and the modern syllables
 * with the bit fields of their codes. The name tests come last: they look rows up by code number
 * and turn the stored Johab back into UTF-8, so that an error shared by literal and expectation
 * cannot hide.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "codes/HangulCodeNames.h"
#include "codes/JohabLiteral.h"
#include "codes/JohabUnicode.h"

namespace {

// Checked at compile time: the literal forms the rest of the program uses.
constexpr auto kTitle = Johab("상용 조합형");
// Five syllables of two bytes and one space make 11; index 4 is the space after two syllables, and
// index 11, one past the size, is the terminator.
static_assert(kTitle.size() == 11);
static_assert(kTitle[0] == 0xAC && kTitle[1] == 0x77 && kTitle[4] == ' ' && kTitle[11] == 0);
static_assert(Johab("가")[0] == 0x88 && Johab("가")[1] == 0x61);
static_assert(Johab("힣").size() == 2 && Johab("힣")[0] == 0xD3 && Johab("힣")[1] == 0xBD);
static_assert(JohabOfLength<4>("AB가").size() == 4);
static_assert(Johab("").size() == 0 && Johab("")[0] == 0);

// A span has no equality operator, so the bytes are copied into a vector that EXPECT_EQ can
// compare and print.
std::vector<BYTE> Bytes(std::span<const BYTE> s) {
    return {s.begin(), s.end()};
}

TEST(JohabLiteral, LoneJamoTakeTheirLoneForms) {
    // Lone initial, lone final cluster, lone vowel, last vowel.
    EXPECT_EQ(Bytes(Johab("ㄱㄳㅏㅣ").bytes()),
              (std::vector<BYTE>{0x88, 0x41, 0x84, 0x44, 0x84, 0x61, 0x87, 0xA1}));
    // ㅎ fills only the initial field (0xD041), while ㅄ cannot begin a syllable and goes into the
    // final field (0x8454).
    EXPECT_EQ(Bytes(Johab("ㅎㅄ").bytes()), (std::vector<BYTE>{0xD0, 0x41, 0x84, 0x54}));
}

TEST(JohabLiteral, AsciiStaysAndTerminatorFollows) {
    constexpr auto text = Johab("7Bit 완성형");
    EXPECT_EQ(text.size(), 11u);
    EXPECT_EQ(text.view().substr(0, 5), "7Bit ");
    EXPECT_EQ(text[text.size()], 0);
    EXPECT_STREQ(text.c_str(), reinterpret_cast<const char*>(text.data()));
}

// Every modern syllable: the fields follow the Unicode decomposition, and the
// codes rise with the Unicode order (Johab keeps that order).
TEST(JohabLiteral, EverySyllableMapsToValidDistinctRisingCodes) {
    // Starting from 0 makes the first comparison reject a zero code too; strict rising also proves
    // that no two syllables share a code.
    WORD previous = 0;
    for (char32_t c = 0xAC00; c <= 0xD7A3; ++c) {
        const WORD code = JohabOfHangul(c);
        // An initial spans 588 syllables (21 vowels times 28 finals). For 한, s is 10588: initial
        // 18, vowel 0, final 4. The tables count initials and vowels from 1, giving 19 and 1,
        // while final 0 means none and needs no shift.
        const unsigned s = c - 0xAC00;
        ASSERT_TRUE(IsValidJohab(code)) << std::hex << code;
        EXPECT_EQ(JohabInitialIndex[InitialField(code)], static_cast<int>(s / 588) + 1);
        EXPECT_EQ(JohabVowelIndex[VowelField(code)], static_cast<int>(s % 588 / 28) + 1);
        EXPECT_EQ(JohabFinalIndex[FinalField(code)], static_cast<int>(s % 28));
        EXPECT_GT(code, previous);
        previous = code;
    }
    EXPECT_EQ(JohabOfHangul(0xAC00), 0x8861);
    EXPECT_EQ(JohabOfHangul(0xD55C), 0xD065); // 한
    // One past the last syllable, 힣: outside the range the result is 0, not a neighbouring code.
    EXPECT_EQ(JohabOfHangul(0xD7A4), 0);
    EXPECT_EQ(JohabOfHangul(0x3164), 0); // Hangul filler
}

TEST(HangulCodeNames, EachPlaceKeepsItsOwnSpelling) {
    const auto* dokkaebi = FindCodeNames(CodeDokkaebi);
    ASSERT_NE(dokkaebi, nullptr);
    EXPECT_EQ(dokkaebi->menuCommand, 404);
    EXPECT_EQ(dokkaebi->dialogControl, 111);
    EXPECT_EQ(dokkaebi->menuItem.view(), Johab("도깨비 II형").view());
    EXPECT_EQ(dokkaebi->dialogItem.view(), Johab("도깨비 II").view());
    EXPECT_EQ(FindCodeNames(Code7Bit)->statusBox.view(), Johab("7Bits 완성형").view());
    EXPECT_EQ(FindCodeNames(CodeKSJ)->menuItem.view(),
              "KS   " + std::string(Johab("조합형").view()));
    EXPECT_EQ(FindCodeNames(0), nullptr);
    EXPECT_EQ(FindCodeNames(8), nullptr);
    for (int code = 1; code <= 7; ++code) {
        // Rows are indexed by code minus one, so the table must stay in code order from 1 to 7.
        const auto& row = HangulCodeNames[code - 1];
        EXPECT_EQ(row.code, code);
        EXPECT_EQ(row.menuCommand, ReadCodeCommand(code));
        EXPECT_EQ(row.dialogControl, CodeDialogControl(code));
    }
}

// The three places' names, read back through the run-time Johab -> UTF-8
// conversion (not the compile-time helper that wrote them), byte for byte.
TEST(HangulCodeNames, LiteralsReadBackExactly) {
    struct Row {
        int code;
        const char* menu;
        const char* status;
        const char* dialog;
    };
    constexpr Row kRows[] = {
        {1, "상용 조합형", "상용 조합형", "상용 조합형"},
        {2, "삼성 조합형", "삼성 조합형", "삼성 조합형"},
        {3, "금성 조합형", "금성 조합형", "금성 조합형"},
        {4, "도깨비 II형", "도깨비 II형", "도깨비 II"},
        {5, "KS   조합형", "KSJ 조합형", "KSJ 조합형"},
        {6, "KS   완성형", "KS 완성형", "KS 완성형"},
        {7, "7Bit 완성형", "7Bits 완성형", "청계천 7Bits"},
    };
    for (const auto& row : kRows) {
        const HangulCodeNameRow* names = FindCodeNames(row.code);
        ASSERT_NE(names, nullptr) << row.code;
        EXPECT_EQ(JohabToUtf8(names->menuItem.bytes()), row.menu) << row.code;
        EXPECT_EQ(JohabToUtf8(names->statusBox.bytes()), row.status) << row.code;
        EXPECT_EQ(JohabToUtf8(names->dialogItem.bytes()), row.dialog) << row.code;
        // Zero-terminated where the platform takes them as C strings.
        EXPECT_EQ(std::strlen(names->menuItem.c_str()), names->menuItem.size());
    }
    EXPECT_EQ(NoConversionControl, 115);
    EXPECT_EQ(JohabToUtf8(NoConversionItem.bytes()), "변 환  없음");
    EXPECT_EQ(JohabToUtf8(CodeMenuTitle.bytes()), " 한글코드 ");
    EXPECT_EQ(JohabToUtf8(SourceCodeMenuItem.bytes()), "소스화일 코드");
    EXPECT_EQ(JohabToUtf8(SaveCodeMenuItem.bytes()), "저장화일 코드");
    EXPECT_EQ(SourceCodeMenuCommand, 501);
    EXPECT_EQ(SaveCodeMenuCommand, 502);
    EXPECT_EQ(JohabToUtf8(ReadCodeQuestion.bytes()), "읽어 들일 File의  한글코드는?");
    EXPECT_EQ(JohabToUtf8(SaveCodeQuestion.bytes()), "저장할 화일 %s 의 한글코드는?");
}

} // namespace
