/*
 * Unpacks a gzip-compressed PSF font into memory, accepts it only with 8 x 16 glyphs, and copies
 * the bitmaps out. The constructor then maps characters to glyph numbers, from the font's own
 * Unicode table where it has one, and Glyph looks a character up in that map. As emplace leaves an
 * existing entry alone, the first glyph listed for a character wins.
 */
#include "ConsoleFont.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

std::vector<unsigned char> ReadGzip(const std::string& path) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (f == nullptr) {
        throw std::runtime_error(path + ": " + std::strerror(errno));
    }
    std::vector<unsigned char> data;
    std::array<unsigned char, 65536> chunk{};
    int n = 0;
    while ((n = gzread(f, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0) {
        data.insert(data.end(), chunk.begin(), chunk.begin() + n);
    }
    gzclose(f);
    // gzread returns 0 at the end and a negative number on an error, so n is tested only after the
    // file is closed, and both outcomes release it.
    if (n < 0) {
        throw std::runtime_error(path + ": cannot decompress it");
    }
    return data;
}

std::uint32_t Le32(const std::vector<unsigned char>& d, std::size_t at) {
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) |
           (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

// Decodes one UTF-8 character at d[at], advancing at; 0 on a malformed byte.
char32_t NextUtf8(const std::vector<unsigned char>& d, std::size_t& at, std::size_t end) {
    const unsigned char b = d[at++];
    int more = b < 0x80             ? 0
               : (b & 0xE0) == 0xC0 ? 1
               : (b & 0xF0) == 0xE0 ? 2
               : (b & 0xF8) == 0xF0 ? 3
                                    : -1;
    if (more < 0) {
        return 0;
    }
    // The mask keeps the payload bits of the lead byte. For EA B0 80, more is 2 and the mask 0x0F:
    // 0x0A, then 0x2B0, then 0xAC00.
    char32_t c = more == 0 ? b : b & (0x3F >> more);
    for (; more > 0; --more) {
        // The byte that breaks a character off is not consumed, so a 0xFE or 0xFF marker right
        // after a truncated character is still seen by the caller.
        if (at >= end || (d[at] & 0xC0) != 0x80) {
            return 0;
        }
        c = (c << 6) | (d[at++] & 0x3F);
    }
    return c;
}

} // namespace

ConsoleFont::ConsoleFont(const FontSource& source) {
    const std::string path(source.path);
    if (!std::filesystem::exists(path)) {
        throw MissingSource(source);
    }
    const auto d = ReadGzip(path);
    const auto bad = [&path] { return std::runtime_error(path + ": no 8x16 PSF font"); };
    std::size_t count = 0;
    std::size_t start = 0;
    bool psf2 = false;
    bool hasTable = false;
    // PSF 1 has a four-byte header: two magic bytes, a mode byte and the glyph height. The width
    // is always 8, so only the height needs checking.
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        if (d[3] != 16) {
            throw bad();
        }
        count = (d[2] & 1) ? 512 : 256;
        hasTable = (d[2] & 6) != 0;
        start = 4;
    } else if (d.size() >= 32 && Le32(d, 0) == 0x864AB572) {
        // In PSF 2 these are the bytes per glyph, the height and the width. The glyphs start at
        // the header size the file states, not at a fixed 32.
        if (Le32(d, 20) != 16 || Le32(d, 24) != 16 || Le32(d, 28) != 8) {
            throw bad();
        }
        start = Le32(d, 8);
        hasTable = (Le32(d, 12) & 1) != 0;
        count = Le32(d, 16);
        psf2 = true;
    } else {
        throw bad();
    }
    // Both formats meet here, and the copies below rely on this check to stay inside the data.
    if (d.size() < start + 16 * count) {
        throw bad();
    }
    glyphs_.resize(count);
    for (std::size_t g = 0; g < count; ++g) {
        std::copy_n(d.begin() + static_cast<long>(start + 16 * g), 16, glyphs_[g].begin());
    }
    // Without a table the glyph number itself serves as the character code, for ASCII only.
    if (!hasTable) {
        for (std::size_t g = 0; g < count && g < 128; ++g) {
            index_.emplace(static_cast<char32_t>(g), g);
        }
        return;
    }
    // The table lists, glyph by glyph, the characters each glyph shows, then
    // sequences that it also shows (which a single character never needs).
    std::size_t at = start + 16 * count;
    for (std::size_t g = 0; g < count && at < d.size(); ++g) {
        bool inSequence = false;
        if (psf2) {
            while (at < d.size() && d[at] != 0xFF) {
                if (d[at] == 0xFE) {
                    inSequence = true;
                    ++at;
                    continue;
                }
                const char32_t c = NextUtf8(d, at, d.size());
                if (!inSequence && c != 0) {
                    index_.emplace(c, g);
                }
            }
            // Steps over the 0xFF that ends this glyph's entry. If the data ran out first, at
            // passes the end and the outer loop stops.
            ++at;
        } else {
            while (at + 1 < d.size()) {
                const unsigned v = d[at] | (d[at + 1] << 8);
                at += 2;
                if (v == 0xFFFF) {
                    break;
                }
                if (v == 0xFFFE) {
                    inSequence = true;
                } else if (!inSequence) {
                    index_.emplace(static_cast<char32_t>(v), g);
                }
            }
        }
    }
}

std::optional<LatinGlyph> ConsoleFont::Glyph(char32_t c) const {
    const auto it = index_.find(c);
    if (it == index_.end()) {
        return std::nullopt;
    }
    return glyphs_[it->second];
}
