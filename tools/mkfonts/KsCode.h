#pragma once
// KS C 5601 (two-byte Wansung) codes of Unicode characters, for the bitmap
// sources that are indexed by them and for the list of the 2350 syllables the
// standard holds. The mapping comes from the C library's converter.
#include <cstdint>
#include <optional>
#include <vector>

// The Wansung code (first byte high, both bytes 0xA1-0xFE) of c, if it has one.
std::optional<std::uint16_t> KsCodeOf(char32_t c);

// The 2350 syllables of KS C 5601 rows 0xB0-0xC8, in code order.
const std::vector<char32_t>& KsSyllables();
