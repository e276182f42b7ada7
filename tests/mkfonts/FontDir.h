#pragma once
// The built font files, read the way the program reads them.
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "glyphs/FontSet.h"

inline std::filesystem::path FontDir() {
    return DALMOE_FONT_DIR;
}

inline std::vector<BYTE> ReadFontFile(const std::string& name) {
    std::ifstream in(FontDir() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A font set with the named Hangul file and the special font loaded.
inline std::unique_ptr<TFontSet> FontSetWith(const std::string& hangulFile) {
    auto set = std::make_unique<TFontSet>();
    const auto hangul = ReadFontFile(hangulFile);
    const auto special = ReadFontFile("SPECIAL.FNT");
    std::copy_n(hangul.begin(), std::min(hangul.size(), set->hangulGlyphs.size()),
                set->hangulGlyphs.begin());
    std::copy_n(special.begin(), std::min(special.size(), set->specialGlyphs.size()),
                set->specialGlyphs.begin());
    return set;
}
