#pragma once
// Pictures kept as XPM text (the program's tool bar pictures, icon and
// cursor): a header "width height colours 1", one line per colour
// ("<char> c #RRGGBB" or "<char> c None"), then one line per row.
#include <optional>
#include <span>
#include <vector>

#include "platform/Surface.h"

struct XpmPicture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;     // row by row; None pixels are white
    std::vector<BYTE> transparent; // 1 where the colour is None
};

// Nothing for text that is not such a picture (one character a pixel).
std::optional<XpmPicture> ParseXpm(std::span<const char* const> lines);
