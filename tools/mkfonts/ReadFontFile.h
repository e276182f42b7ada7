#pragma once
// Reads a built font file into a glyph area of its size.
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/Types.h"

// Throws "PATH: reason" when the file cannot be read or is shorter than N.
template <std::size_t N>
void ReadFontFile(const std::filesystem::path& path, std::array<BYTE, N>& area) {
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(area.data()), static_cast<std::streamsize>(N));
    if (!in || in.gcount() != static_cast<std::streamsize>(N)) {
        throw std::runtime_error(
            path.string() + ": " +
            (in.is_open() ? "shorter than its kind of font file" : std::strerror(errno)));
    }
}
