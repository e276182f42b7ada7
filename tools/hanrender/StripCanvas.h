#pragma once
// A monochrome bitmap one strip high in a memory context: DrawStrip draws a
// line into it and its rows are read back, 1 white and 0 black, a PNG row as
// it is. What the line does not cover keeps the picture's background: white,
// or black for white-on-black pictures.
#include <span>
#include <vector>

#include "glyphs/DrawStrip.h"
#include "glyphs/FontSet.h"
#include "platform/Gdi.h"

class StripCanvas {
public:
    StripCanvas(int columns, bool inverse);
    ~StripCanvas();
    StripCanvas(const StripCanvas&) = delete;
    StripCanvas& operator=(const StripCanvas&) = delete;

    bool Ready() const { return bitmap_ != 0 && dc_ != 0; }

    // Draws one line (at most MaxStripCells bytes are drawn).
    void Draw(TFontSet& fontSet, std::span<const BYTE> text);

    // Row r (0 to StripHeight - 1) of the strip, (columns * 8 + 7) / 8 bytes.
    std::span<const BYTE> Row(int r) const;
    // A row of background, for the gap under a strip.
    std::span<const BYTE> Gap() const { return gap_; }

private:
    int columns_;
    int stride_;
    bool inverse_;
    std::vector<BYTE> background_;
    std::vector<BYTE> bits_;
    std::vector<BYTE> gap_;
    HBITMAP bitmap_ = 0;
    HDC dc_ = 0;
    HGDIOBJ previous_ = 0;
};
