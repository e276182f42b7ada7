#pragma once
// Writes a 1-bit greyscale PNG (bit 1 white, 0 black) row by row to an open
// file; the caller decides where the file goes (OutputFile).
#include <cstdio>
#include <span>
#include <string>

#include <png.h>

#include "platform/Types.h"

class MonoPngWriter {
public:
    MonoPngWriter() = default;
    ~MonoPngWriter();
    MonoPngWriter(const MonoPngWriter&) = delete;
    MonoPngWriter& operator=(const MonoPngWriter&) = delete;

    // width and height in pixels, from 1 to MaxPngSide. name is the file's
    // name for messages. false with error set ("NAME: reason") on failure.
    bool Open(std::FILE* file, const std::string& name, int width, int height, std::string& error);
    // One row of (width + 7) / 8 bytes, most significant bit leftmost.
    bool WriteRow(std::span<const BYTE> row, std::string& error);
    // After the last row: writes the end of the picture (the file stays open).
    bool Finish(std::string& error);

private:
    void Abandon();
    bool Failed(std::string& error);

    std::string name_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    std::string pngError_; // what libpng last reported
    int rowBytes_ = 0;
    int rowsLeft_ = 0;
};

// The tallest and widest picture libpng writes and reads without being told
// otherwise, and so the largest that other programs open.
inline constexpr int MaxPngSide = PNG_USER_HEIGHT_MAX;
