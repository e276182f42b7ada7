// Feeds arbitrary bytes to hanrender as a text file in any code and at any
// width: every line is read by DOS rules, converted, tab-expanded, cut to the
// width and drawn, so no text file makes it read or write outside a buffer.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "TextLines.h"
#include "glyphs/DrawStrip.h"
#include "glyphs/FontSet.h"
#include "platform/Gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // The first byte picks the code (1-7), the second the width (1-150).
    const auto code = static_cast<int16>(data[0] % 7 + 1);
    const int columns = data[1] % MaxStripCells + 1;

    const std::string path = "/tmp/dalmoe-renderlines-fuzz-" + std::to_string(getpid()) + ".txt";
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data + 2, 1, size - 2, file);
        std::fclose(file);
    }
    LineList lines;
    std::string error;
    const bool read = ReadDosLines(path, static_cast<std::size_t>(columns) + 2, lines, error);
    std::remove(path.c_str());
    if (!read) {
        return 0;
    }

    static TFontSet fontSet; // blank glyphs: only the walk over the text matters
    const HBITMAP target = CreateBitmap(columns * CellWidth, StripHeight, 1, 1, nullptr);
    const HDC dc = CreateCompatibleDC(0);
    const HGDIOBJ previous = SelectObject(dc, target);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::vector<BYTE> line = PrepareLine(lines[n], code, columns);
        if (line.size() > static_cast<std::size_t>(columns)) {
            __builtin_trap(); // a row never holds more cells than the width
        }
        const int cells = static_cast<int>(line.size());
        line.push_back(0);
        DrawStrip(fontSet, dc, 0, 0, line.data(), cells);
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(target);
    return 0;
}
