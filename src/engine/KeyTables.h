/*
 * Builds four lookup tables at compile time, one for each layout and Shift state, indexed by the
 * typed character minus 0x21. Column copies one field of every row into a table, so the rows are
 * the single place to edit a layout. The static_assert runs over the same rows and stops the build
 * when a character is missing or listed twice; Column relies on that and checks nothing itself.
 * SelectLayout stores pointers to the finished tables in the buffer, and MapKey reads them.
 */
#pragma once
// The keyboard layouts: for each typed character 0x21..0x7E, what its key
// means with Shift up and with Shift down, in the 2-beolsik and the 3-beolsik
// layout. An entry is a plain character (below 0x200) or a jamo code. The
// table is chosen by the Shift key, not by the character, so Caps Lock makes
// no difference and a letter's two cases share one row.
#include <array>

#include "engine/EditBuffer.h"
#include "engine/Jamo.h"

// The rows are filled by position, so the order of these members is the order of the table's
// columns. All four meanings share one type because Column picks among them through a pointer to
// member.
struct KeyLayoutRow {
    // Symbols sharing a key have a row each with the same four meanings, as '1' and '!' do,
    // because either may arrive with Shift up or down.
    char typed;     // the character typed
    char typedAlso; // the other case of a letter, 0 for other rows
    uint16 twoPlain;
    uint16 twoShift;
    // The 3-beolsik fields give initial and final consonants separate codes: 'k' yields I_GIYEOK
    // and 'x' yields F_GIYEOK. The 2-beolsik fields hold no F_ code at all.
    uint16 threePlain;
    uint16 threeShift;
};

// clang-format off
inline constexpr std::array<KeyLayoutRow, 68> KeyLayoutRows = {{
    // typed, other case, then the four meanings of the key:
    //          2-beolsik        2-beolsik, Shift  3-beolsik          3-beolsik, Shift
    {'!',  0,   '1',             '!',              F_HIEUT,           F_JIEUT},
    {'"',  0,   '\'',            '"',              I_TIEUT,           '"'},
    {'#',  0,   '3',             '#',              F_BIEUP,           '#'},
    {'$',  0,   '4',             '$',              V_YO,              '$'},
    {'%',  0,   '5',             '%',              V_YU,              '%'},
    {'&',  0,   '7',             '&',              V_YE,              '&'},
    {'\'', 0,   '\'',            '"',              I_TIEUT,           '"'},
    {'(',  0,   '9',             '(',              V_U,               '('},
    {')',  0,   '0',             ')',              I_KIEUK,           ')'},
    {'*',  0,   '8',             '*',              V_YI,              '*'},
    {'+',  0,   '=',             '+',              '=',               '+'},
    {',',  0,   ',',             '<',              ',',               '2'},
    {'-',  0,   '-',             '_',              '-',               '_'},
    {'.',  0,   '.',             '>',              '.',               '3'},
    {'/',  0,   '/',             '?',              V_O,               '?'},
    {'0',  0,   '0',             ')',              I_KIEUK,           ')'},
    {'1',  0,   '1',             '!',              F_HIEUT,           F_JIEUT},
    {'2',  0,   '2',             '@',              F_SSANGSIOT,       '@'},
    {'3',  0,   '3',             '#',              F_BIEUP,           '#'},
    {'4',  0,   '4',             '$',              V_YO,              '$'},
    {'5',  0,   '5',             '%',              V_YU,              '%'},
    {'6',  0,   '6',             '^',              V_YA,              '^'},
    {'7',  0,   '7',             '&',              V_YE,              '&'},
    {'8',  0,   '8',             '*',              V_YI,              '*'},
    {'9',  0,   '9',             '(',              V_U,               '('},
    {':',  0,   ';',             ':',              I_BIEUP,           ':'},
    {';',  0,   ';',             ':',              I_BIEUP,           ':'},
    {'<',  0,   ',',             '<',              ',',               '2'},
    {'=',  0,   '=',             '+',              '=',               '+'},
    {'>',  0,   '.',             '>',              '.',               '3'},
    {'?',  0,   '/',             '?',              V_O,               '?'},
    {'@',  0,   '2',             '@',              F_SSANGSIOT,       '@'},
    {'A', 'a',  I_MIEUM,         I_MIEUM,          F_IEUNG,           F_DIGEUT},
    {'B', 'b',  V_YU,            V_YU,             V_U,               '!'},
    {'C', 'c',  I_CHIEUT,        I_CHIEUT,         V_E,               F_RIEUL_MIEUM},
    {'D', 'd',  I_IEUNG,         I_IEUNG,          V_I,               F_RIEUL_GIYEOK},
    {'E', 'e',  I_DIGEUT,        I_SSANGDIGEUT,    V_YEO,             F_KIEUK},
    {'F', 'f',  I_RIEUL,         I_RIEUL,          V_A,               F_SSANGGIYEOK},
    {'G', 'g',  I_HIEUT,         I_HIEUT,          V_EU,              '/'},
    {'H', 'h',  V_O,             V_O,              I_NIEUN,           '\''},
    {'I', 'i',  V_YA,            V_YA,             I_MIEUM,           '8'},
    {'J', 'j',  V_EO,            V_EO,             I_IEUNG,           '4'},
    {'K', 'k',  V_A,             V_A,              I_GIYEOK,          '5'},
    {'L', 'l',  V_I,             V_I,              I_JIEUT,           '6'},
    {'M', 'm',  V_EU,            V_EU,             I_HIEUT,           '1'},
    {'N', 'n',  V_U,             V_U,              I_SIOT,            '0'},
    {'O', 'o',  V_AE,            V_YAE,            I_CHIEUT,          '9'},
    {'P', 'p',  V_E,             V_YE,             I_PIEUP,           '>'},
    {'Q', 'q',  I_BIEUP,         I_SSANGBIEUP,     F_SIOT,            F_PIEUP},
    {'R', 'r',  I_GIYEOK,        I_SSANGGIYEOK,    V_AE,              V_YAE},
    {'S', 's',  I_NIEUN,         I_NIEUN,          F_NIEUN,           F_NIEUN_HIEUT},
    {'T', 't',  I_SIOT,          I_SSANGSIOT,      V_EO,              ';'},
    {'U', 'u',  V_YEO,           V_YEO,            I_DIGEUT,          '7'},
    {'V', 'v',  I_PIEUP,         I_PIEUP,          V_O,               F_RIEUL_HIEUT},
    {'W', 'w',  I_JIEUT,         I_SSANGJIEUT,     F_RIEUL,           F_TIEUT},
    {'X', 'x',  I_TIEUT,         I_TIEUT,          F_GIYEOK,          F_BIEUP_SIOT},
    {'Y', 'y',  V_YO,            V_YO,             I_RIEUL,           '<'},
    {'Z', 'z',  I_KIEUK,         I_KIEUK,          F_MIEUM,           F_CHIEUT},
    {'[',  0,   '[',             '{',              '[',               '{'},
    {'\\', 0,   '\\',            '|',              '\\',              '|'},
    {']',  0,   ']',             '}',              ']',               '}'},
    {'^',  0,   '6',             '^',              V_YA,              '^'},
    {'_',  0,   '-',             '_',              '-',               '_'},
    {'`',  0,   '`',             '~',              '`',               '~'},
    {'{',  0,   '[',             '{',              '[',               '{'},
    {'|',  0,   '\\',            '|',              '\\',              '|'},
    {'}',  0,   ']',             '}',              ']',               '}'},
    {'~',  0,   '`',             '~',              '`',               '~'},
}};
// clang-format on

inline constexpr int FirstKeyChar = 0x21;
// Both ends are included, which gives 0x7E - 0x21 + 1 = 94 entries. Space, 0x20, lies just below
// the range and has no entry.
inline constexpr int LastKeyChar = 0x7E;

namespace key_tables_detail {

// One column of the layout rows spread over the 94 typed characters.
constexpr KeyTable Column(uint16 KeyLayoutRow::*column) {
    // A zero would remain only for a character without a row, which the assertion below rules out.
    KeyTable table{};
    for (const KeyLayoutRow& row : KeyLayoutRows) {
        // The cast makes the index independent of whether char is signed. '!' lands at 0, 'A'
        // (0x41) at 32 and '~' at 93.
        table[static_cast<unsigned char>(row.typed) - FirstKeyChar] = row.*column;
        // A letter's value is stored twice: the 'A' row fills index 32 and, through 'a' (0x61),
        // index 64. Zero has to be skipped, since 0 - 0x21 would index before the table.
        if (row.typedAlso != 0) {
            table[static_cast<unsigned char>(row.typedAlso) - FirstKeyChar] = row.*column;
        }
    }
    return table;
}

// Every typed character has exactly one row.
constexpr bool CoversEachCharacterOnce() {
    // The 26 letter rows count for two characters and the other 42 rows for one: 52 + 42 = 94.
    std::array<int, 94> seen{};
    for (const KeyLayoutRow& row : KeyLayoutRows) {
        for (const char c : {row.typed, row.typedAlso}) {
            if (c == 0) {
                continue;
            }
            // A signed index lets a character below 0x21 show up as negative, so the range test
            // can reject it before seen is touched.
            const int i = static_cast<unsigned char>(c) - FirstKeyChar;
            if (i < 0 || i >= 94) {
                return false;
            }
            ++seen[i];
        }
    }
    for (const int n : seen) {
        // A count of 0 would leave a zero entry in the tables; with 2 or more, the later row would
        // overwrite the earlier one in Column. Adding a separate 'a' row beside the 'A' row fails
        // here.
        if (n != 1) {
            return false;
        }
    }
    return true;
}
// This proves which characters have rows, not what the rows say: a mistyped meaning still builds.
static_assert(CoversEachCharacterOnce());

} // namespace key_tables_detail

// These tables have static storage, so the pointers kept in a buffer stay valid for the whole run.
inline constexpr KeyTable KeyTable2 = key_tables_detail::Column(&KeyLayoutRow::twoPlain);
inline constexpr KeyTable KeyTable2Shift = key_tables_detail::Column(&KeyLayoutRow::twoShift);
// For '1', index 16, the four tables hold '1', '!', F_HIEUT and F_JIEUT in the order declared
// here.
inline constexpr KeyTable KeyTable3 = key_tables_detail::Column(&KeyLayoutRow::threePlain);
// A plain entry may differ from the character typed: Shift with the comma key types '<', index 27,
// and gives '2' here.
inline constexpr KeyTable KeyTable3Shift = key_tables_detail::Column(&KeyLayoutRow::threeShift);
