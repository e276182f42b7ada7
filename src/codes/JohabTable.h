#pragma once
// Tables of Johab codes written as rows of Korean text: every character of
// the rows, in order, becomes one entry. The count must match exactly, and
// every character must be a two-byte one; anything else stops the compile.
#include <array>
#include <cstddef>

#include "codes/JohabLiteral.h"

namespace johab_table_detail {
void table_rows_hold_the_wrong_number_of_characters();
void table_row_holds_a_one_byte_character();
} // namespace johab_table_detail

template <std::size_t Count, std::size_t... Ns>
consteval std::array<WORD, Count> JohabTable(const JohabText<Ns>&... rows) {
    std::array<WORD, Count> table{};
    std::size_t n = 0;
    auto append = [&](const auto& row) {
        for (std::size_t i = 0; i < row.size(); i += 2) {
            if (row[i] < 0x80 || i + 1 >= row.size()) {
                johab_table_detail::table_row_holds_a_one_byte_character();
            }
            if (n >= Count) {
                johab_table_detail::table_rows_hold_the_wrong_number_of_characters();
            }
            table[n++] = JohabValue(row[i], row[i + 1]);
        }
    };
    (append(rows), ...);
    if (n != Count) {
        johab_table_detail::table_rows_hold_the_wrong_number_of_characters();
    }
    return table;
}
