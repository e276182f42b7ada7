/*
 * Turns XPM text into a pixel array and a parallel transparency array. The header is checked
 * first, then the colour lines fill three tables indexed by the key character, and the rows are
 * looked up in those tables. A failed check gives nullopt, so a caller does not receive a
 * half-filled picture.
 */
#include "shell/XpmPicture.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

std::optional<XpmPicture> ParseXpm(std::span<const char* const> lines) {
    if (lines.empty() || lines[0] == nullptr) {
        return std::nullopt;
    }
    int w = 0;
    int h = 0;
    int colours = 0;
    int perPixel = 0;
    // A 16 by 16 picture with 3 colours needs 1 + 3 + 16 = 20 lines; surplus lines are ignored.
    // The limit of 1024 keeps w * h within an int.
    if (std::sscanf(lines[0], "%d %d %d %d", &w, &h, &colours, &perPixel) != 4 || perPixel != 1 ||
        w <= 0 || h <= 0 || w > 1024 || h > 1024 || colours <= 0 || colours > 256 ||
        lines.size() < 1 + static_cast<std::size_t>(colours) + static_cast<std::size_t>(h)) {
        return std::nullopt;
    }
    std::array<Pixel, 256> colour{};
    std::array<bool, 256> known{};
    std::array<bool, 256> none{};
    for (int i = 0; i < colours; ++i) {
        const std::string_view line = lines[static_cast<std::size_t>(1 + i)];
        if (line.size() < 5 || line.substr(1, 3) != " c ") {
            return std::nullopt;
        }
        // Through unsigned char, a key byte of 0x80 or above indexes 128 to 255 and not a negative
        // place.
        const auto key = static_cast<unsigned char>(line[0]);
        const std::string_view value = line.substr(4);
        known[key] = true;
        if (value == "None") {
            none[key] = true;
            colour[key] = kWhitePixel;
        } else if (value.size() == 7 && value[0] == '#') {
            unsigned rgb = 0;
            if (std::sscanf(value.data() + 1, "%6x", &rgb) != 1) {
                return std::nullopt;
            }
            colour[key] = rgb;
        } else {
            return std::nullopt;
        }
    }
    XpmPicture p;
    p.width = w;
    p.height = h;
    p.pixels.reserve(static_cast<std::size_t>(w * h));
    p.transparent.reserve(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        const char* row = lines[static_cast<std::size_t>(1 + colours + y)];
        if (row == nullptr || std::strlen(row) != static_cast<std::size_t>(w)) {
            return std::nullopt;
        }
        for (int x = 0; x < w; ++x) {
            const auto key = static_cast<unsigned char>(row[x]);
            // The colour table starts at zero, so without this test an undeclared character would
            // pass as a pixel of value 0.
            if (!known[key]) {
                return std::nullopt;
            }
            p.pixels.push_back(colour[key]);
            p.transparent.push_back(none[key] ? 1 : 0);
        }
    }
    return p;
}
