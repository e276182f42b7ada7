#pragma once
// Writes a 1-bit greyscale PNG (bit 1 white, 0 black) row by row into a
// temporary file beside the target, renamed over it only when complete, so a
// failed run never leaves a partial picture behind.
#include <cstdio>
#include <span>
#include <string>

#include "platform/Types.h"

struct png_struct_def;
struct png_info_def;

class MonoPngWriter {
public:
    MonoPngWriter() = default;
    ~MonoPngWriter(); // an unfinished file is removed
    MonoPngWriter(const MonoPngWriter&) = delete;
    MonoPngWriter& operator=(const MonoPngWriter&) = delete;

    // width and height in pixels, both at least 1. false with error set on failure.
    bool Open(const std::string& path, int width, int height, std::string& error);
    // One row of (width + 7) / 8 bytes, most significant bit leftmost.
    bool WriteRow(std::span<const BYTE> row, std::string& error);
    // After the last row: finishes the file and moves it into place.
    bool Finish(std::string& error);

private:
    void Abandon();

    std::string path_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
    png_struct_def* png_ = nullptr;
    png_info_def* info_ = nullptr;
    int rowBytes_ = 0;
    int rowsLeft_ = 0;
};

// PNG limits a side to 2^31 - 1 pixels.
inline constexpr long long MaxPngSide = 0x7FFFFFFF;
