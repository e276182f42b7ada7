#pragma once
// A text too long for one picture goes into numbered pages.
#include <cstddef>
#include <string>

// The lines one picture holds: libpng writes no taller picture unless told
// to, and few programs read one.
std::size_t LinesPerPage();

// Pictures needed for `lines` lines (at least 1).
std::size_t PageCount(std::size_t lines);

// The name of page `page` (from 1) of `pages`: the number goes before the
// extension, three digits or as many as the last page needs (out.png ->
// out-001.png; out -> out-001).
std::string PagePath(const std::string& path, std::size_t page, std::size_t pages);
