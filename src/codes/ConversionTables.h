#pragma once
// The dense tables of one stream conversion, so that a character costs one
// lookup: built on first use for each pair of codes and kept for the life of
// the program (a fuzzer or a test converts many texts with the same pair).
#include <cstdint>
#include <vector>

#include "platform/Types.h"

struct ConversionTables {
    // Codes to codes: each source pair (at TableIndex) to its target pair, held with its two bytes
    // in output order, so it is copied out as it stands. 0: no character, no equivalent, or a
    // second byte that ends a line; the converter looks at those one by one. Unless the source is
    // the 7-bit code, a first byte below 0x80 is a one-byte character, and its entries hold that
    // byte and a zero.
    std::vector<WORD> pairs;
    // Codes to UTF-8: each source pair to its UTF-8 form when that is one
    // character of two or three bytes: the bytes in output order in the low
    // three bytes, the length in the top byte. 0: as above, or any other
    // output. A one-byte character as in `pairs`, with length 1.
    std::vector<std::uint32_t> utf8;
    // UTF-8 to codes: each Johab code to its target pair (high byte first).
    std::vector<WORD> encode;
};

// The tables for converting from `from` to `to` (text codes); readableJamo
// as for StreamConverter. Safe to call from several threads.
const ConversionTables& TablesFor(int from, int to, bool readableJamo);

// Where the entry of the two bytes first, second stands in each table: as a
// 16-bit load at the first byte reads them on a little-endian machine, so the
// converter looks up a pair with one load.
constexpr unsigned TableIndex(BYTE first, BYTE second) noexcept {
    return static_cast<unsigned>(second) << 8 | first;
}

// The two bytes of a table pair as they go out (on a little-endian machine).
constexpr WORD OutputOrder(BYTE first, BYTE second) noexcept {
    return static_cast<WORD>(second << 8 | first);
}
