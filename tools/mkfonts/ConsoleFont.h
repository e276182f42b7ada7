#pragma once
// An 8 x 16 Linux console font (PSF 1 or 2, gzip-compressed as Debian ships
// them) with its Unicode table, for the Latin font files.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "SourceFont.h"

using LatinGlyph = std::array<BYTE, 16>;

class ConsoleFont {
public:
    // Throws MissingSource when the file is not there, std::runtime_error
    // when it is no 8 x 16 PSF font.
    explicit ConsoleFont(const FontSource& source);

    std::optional<LatinGlyph> Glyph(char32_t c) const;

private:
    std::vector<LatinGlyph> glyphs_;
    std::map<char32_t, std::size_t> index_;
};
