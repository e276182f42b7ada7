/*
 * Renders lines of Johab text into a one-bit picture and saves it as a PNG. WriteSheet sizes a
 * pixel buffer from the longest line, has DrawLine ink each line into it, then enlarges and packs
 * the buffer into rows of bits for WritePng. Drawing works in unscaled pixels throughout; the
 * scale enters only at packing.
 */
#include "SampleSheet.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "Cell.h"
#include "glyphs/ComposeGlyph.h"

namespace {

constexpr int Margin = 2;

// One flag per pixel, row after row. Set checks no bounds, so width, height and ink must be sized
// before anything is drawn.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<bool> ink;
    void Set(int x, int y) { ink[static_cast<std::size_t>(y * width + x)] = true; }
};

// Two bytes give a 16-pixel character and one byte an 8-pixel one, so a line is 8 pixels wide per
// byte whatever its mix. WriteSheet relies on that for the picture's width. A high byte at the
// very end of a line has no partner and takes the one-byte branch.
void DrawLine(const TFontSet& fontSet, std::span<const BYTE> text, int top, Picture& pic) {
    int x = Margin;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] >= 0x80 && i + 1 < text.size()) {
            std::array<BYTE, 32> glyph{};
            ComposeGlyph(fontSet, text[i], text[i + 1], glyph);
            const Cell cell = LoadCell(glyph);
            for (int y = 0; y < 16; ++y) {
                for (int gx = 0; gx < 16; ++gx) {
                    if (Ink(cell, gx, y)) {
                        pic.Set(x + gx, top + y);
                    }
                }
            }
            x += 16;
            i += 2;
        } else {
            const BYTE* glyph = fontSet.latinGlyphs.data() + 16 * text[i];
            for (int y = 0; y < 16; ++y) {
                for (int gx = 0; gx < 8; ++gx) {
                    if ((glyph[y] >> (7 - gx)) & 1) {
                        pic.Set(x + gx, top + y);
                    }
                }
            }
            x += 8;
            i += 1;
        }
    }
}

// libpng reports errors by longjmp, so this keeps no C++ objects of its own.
bool WritePng(FILE* file, int width, int height, const png_byte* packed, std::size_t rowBytes) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // A libpng call that fails further down jumps back to this point with a nonzero result, so
    // this one branch frees both structures for every later error.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 1,
                 PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, packed + rowBytes * static_cast<std::size_t>(y));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

void WriteSheet(const TFontSet& fontSet, std::span<const std::vector<BYTE>> lines,
                const std::string& path, int scale) {
    Picture pic;
    std::size_t widest = 0;
    for (const auto& l : lines) {
        widest = std::max(widest, l.size());
    }
    // With a longest line of 10 bytes and 3 lines, the picture is 84 by 52 pixels, margins
    // included.
    pic.width = static_cast<int>(widest) * 8 + 2 * Margin;
    pic.height = static_cast<int>(lines.size()) * 16 + 2 * Margin;
    pic.ink.assign(static_cast<std::size_t>(pic.width * pic.height), false);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        DrawLine(fontSet, lines[n], Margin + 16 * static_cast<int>(n), pic);
    }

    // Black ink on white paper: a 1 bit in a grey PNG is white.
    const int width = pic.width * scale;
    const int height = pic.height * scale;
    // Rounded up to whole bytes: 84 pixels need 11 bytes, and the last 4 bits of each row are
    // padding.
    const std::size_t rowBytes = static_cast<std::size_t>((width + 7) / 8);
    std::vector<png_byte> packed(rowBytes * static_cast<std::size_t>(height), png_byte{0});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The buffer starts all black, so only paper pixels set a bit. Integer division does
            // the enlarging: at scale 3, output columns 6 to 8 all read column 2. Column 10 of the
            // output is bit 0x20 of byte 1, the leftmost pixel being the top bit.
            if (!pic.ink[static_cast<std::size_t>(y / scale * pic.width + x / scale)]) {
                packed[rowBytes * static_cast<std::size_t>(y) + static_cast<std::size_t>(x / 8)] |=
                    static_cast<png_byte>(0x80 >> (x % 8));
            }
        }
    }
    // The pointer closes the file on the throwing path too, and skips the close when the open
    // failed.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file || !WritePng(file.get(), width, height, packed.data(), rowBytes)) {
        // errno explains only a failed open; a failure inside libpng gets the fixed text.
        throw std::runtime_error(path + ": " +
                                 (file ? "cannot write the picture" : std::strerror(errno)));
    }
}
