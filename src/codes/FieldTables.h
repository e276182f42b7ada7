#pragma once
// The five codes that share Johab's layout (bit 15, then initial, vowel and
// final in 5-bit fields) differ only in the value each gives to every jamo and
// to the fill of each part. FieldEncode maps a jamo index (0 = fill) to the
// field value of a code; FieldDecode is its inverse over the 32 field values,
// -1 where no jamo has the value.
#include <array>

#include "codes/HangulCode.h"
#include "codes/Johab.h"

struct FieldEncodeTable {
    std::array<BYTE, InitialCount + 1> initial;
    std::array<BYTE, VowelCount + 1> vowel;
    std::array<BYTE, FinalCount + 1> final;
};

struct FieldDecodeTable {
    std::array<signed char, 32> initial;
    std::array<signed char, 32> vowel;
    std::array<signed char, 32> final;
};

namespace field_tables_detail {

// Columns are HangulCode 1 to 5, rows jamo indices, as the tables are usually printed.
template <std::size_t Rows>
using Columns = std::array<std::array<BYTE, 5>, Rows>;

// clang-format off
inline constexpr Columns<InitialCount + 1> Initial = {{
    //      1   2   3   4   5
    /* fill */ {1,  0,  0,  0,  9},
    /* ㄱ */  {2,  1,  1,  1, 10},
    /* ㄲ */  {3,  2,  2,  2, 11},
    /* ㄴ */  {4,  3,  4,  3, 12},
    /* ㄷ */  {5,  4,  7,  4, 13},
    /* ㄸ */  {6,  5,  8,  5, 14},
    /* ㄹ */  {7,  6,  9,  6, 15},
    /* ㅁ */  {8,  7, 17,  7, 16},
    /* ㅂ */  {9,  8, 18,  8, 17},
    /* ㅃ */ {10,  9, 19,  9, 18},
    /* ㅅ */ {11, 10, 21, 10, 19},
    /* ㅆ */ {12, 11, 22, 11, 20},
    /* ㅇ */ {13, 12, 23, 23, 21},
    /* ㅈ */ {14, 13, 24, 24, 22},
    /* ㅉ */ {15, 14, 25, 25, 23},
    /* ㅊ */ {16, 15, 26, 26, 24},
    /* ㅋ */ {17, 16, 27, 27, 25},
    /* ㅌ */ {18, 17, 28, 28, 26},
    /* ㅍ */ {19, 18, 29, 29, 27},
    /* ㅎ */ {20, 19, 30, 30, 28},
}};

inline constexpr Columns<VowelCount + 1> Vowel = {{
    //      1   2   3   4   5
    /* fill */ {2,  2, 31,  2,  1},
    /* ㅏ */  {3,  3,  2,  3,  2},
    /* ㅐ */  {4,  4,  3,  4,  3},
    /* ㅑ */  {5,  5,  4,  5,  5},
    /* ㅒ */  {6,  6,  5,  6,  6},
    /* ㅓ */  {7,  7,  6,  7,  7},
    /* ㅔ */ {10, 10,  7, 10,  9},
    /* ㅕ */ {11, 11, 10, 11, 10},
    /* ㅖ */ {12, 12, 11, 12, 11},
    /* ㅗ */ {13, 13, 12, 13, 13},
    /* ㅘ */ {14, 14, 13, 14, 14},
    /* ㅙ */ {15, 15, 14, 15, 15},
    /* ㅚ */ {18, 18, 15, 18, 17},
    /* ㅛ */ {19, 19, 18, 19, 18},
    /* ㅜ */ {20, 20, 19, 20, 19},
    /* ㅝ */ {21, 21, 20, 21, 21},
    /* ㅞ */ {22, 22, 21, 22, 22},
    /* ㅟ */ {23, 23, 22, 23, 23},
    /* ㅠ */ {26, 26, 23, 26, 25},
    /* ㅡ */ {27, 27, 26, 27, 26},
    /* ㅢ */ {28, 28, 27, 28, 27},
    /* ㅣ */ {29, 29, 28, 29, 29},
}};

inline constexpr Columns<FinalCount + 1> Final = {{
    //      1   2   3   4   5
    /* fill */ {1,  0,  0,  0,  1},
    /* ㄱ */  {2,  1,  1,  1,  2},
    /* ㄲ */  {3,  2,  2,  2,  3},
    /* ㄳ */  {4,  3,  3,  3,  4},
    /* ㄴ */  {5,  4,  4,  4,  5},
    /* ㄵ */  {6,  5,  5,  5,  6},
    /* ㄶ */  {7,  6,  6,  6,  7},
    /* ㄷ */  {8,  7,  7,  7,  8},
    /* ㄹ */  {9,  8,  9,  8,  9},
    /* ㄺ */ {10,  9, 10,  9, 10},
    /* ㄻ */ {11, 10, 11, 10, 11},
    /* ㄼ */ {12, 11, 12, 11, 12},
    /* ㄽ */ {13, 12, 13, 12, 13},
    /* ㄾ */ {14, 13, 14, 13, 14},
    /* ㄿ */ {15, 14, 15, 14, 15},
    /* ㅀ */ {16, 15, 16, 15, 16},
    /* ㅁ */ {17, 16, 17, 16, 17},
    /* ㅂ */ {19, 17, 18, 17, 18},
    /* ㅄ */ {20, 18, 20, 18, 19},
    /* ㅅ */ {21, 19, 21, 19, 20},
    /* ㅆ */ {22, 20, 22, 20, 21},
    /* ㅇ */ {23, 21, 23, 21, 22},
    /* ㅈ */ {24, 22, 24, 22, 23},
    /* ㅊ */ {25, 23, 26, 23, 24},
    /* ㅋ */ {26, 24, 27, 24, 25},
    /* ㅌ */ {27, 25, 28, 25, 26},
    /* ㅍ */ {28, 26, 29, 26, 27},
    /* ㅎ */ {29, 27, 30, 27, 28},
}};
// clang-format on

template <std::size_t Rows>
constexpr std::array<BYTE, Rows> Column(const Columns<Rows>& table, int code) {
    std::array<BYTE, Rows> column{};
    for (std::size_t i = 0; i < Rows; ++i) {
        column[i] = table[i][code - 1];
    }
    return column;
}

void field_table_column_is_not_one_to_one();

template <std::size_t Rows>
constexpr std::array<signed char, 32> Inverse(const std::array<BYTE, Rows>& column) {
    std::array<signed char, 32> inverse{};
    inverse.fill(-1);
    for (std::size_t i = 0; i < Rows; ++i) {
        if (column[i] > 31 || inverse[column[i]] != -1) {
            field_table_column_is_not_one_to_one();
        }
        inverse[column[i]] = static_cast<signed char>(i);
    }
    return inverse;
}

constexpr std::array<FieldEncodeTable, 5> MakeEncode() {
    std::array<FieldEncodeTable, 5> tables{};
    for (int code = 1; code <= 5; ++code) {
        tables[code - 1] = {Column(Initial, code), Column(Vowel, code), Column(Final, code)};
    }
    return tables;
}

constexpr std::array<FieldDecodeTable, 5> MakeDecode(const std::array<FieldEncodeTable, 5>& enc) {
    std::array<FieldDecodeTable, 5> tables{};
    for (std::size_t c = 0; c < 5; ++c) {
        tables[c] = {Inverse(enc[c].initial), Inverse(enc[c].vowel), Inverse(enc[c].final)};
    }
    return tables;
}

} // namespace field_tables_detail

// Indexed by HangulCode - 1, for codes 1 to 5.
inline constexpr std::array<FieldEncodeTable, 5> FieldEncode = field_tables_detail::MakeEncode();
inline constexpr std::array<FieldDecodeTable, 5> FieldDecode =
    field_tables_detail::MakeDecode(FieldEncode);

// Code 1 is Johab itself.
static_assert(FieldEncode[0].initial == JohabInitialField &&
              FieldEncode[0].vowel == JohabVowelField && FieldEncode[0].final == JohabFinalField);
