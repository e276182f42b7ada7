// Feeds arbitrary bytes to hanrender as a text file in any of its codes and
// at any width, read the way hanrender reads it: by DOS rules, UTF-8 and
// CP949 turned into Johab as a whole, a range of lines skipped or kept, the
// start sampled for the code guess. Every line is then tab-expanded, cut to
// the width and drawn into hanrender's strip, so no text file makes it read
// or write outside a buffer, and what it keeps stays within what it was asked.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "FuzzSupport.h"
#include "StripCanvas.h"
#include "TextLines.h"
#include "codes/DetectCode.h"
#include "codes/HangulCode.h"
#include "codes/TextCode.h"
#include "glyphs/DrawStrip.h"
#include "glyphs/FontSet.h"

namespace {

using fuzz_support::Require;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    // The first byte picks the code (1-9) and whether it was given or is
    // guessed, the second the width (1-150), the third the --lines range:
    // lines skipped (0-7) and kept after them (1-31, or all for 0).
    const int code = data[0] % LastTextCode + 1;
    const bool codeGiven = data[0] / LastTextCode % 2 == 0;
    const int columns = data[1] % MaxStripCells + 1;
    const std::size_t skip = data[2] % 8;
    const std::size_t kept = data[2] / 8;

    const std::string path = "/tmp/dalmoe-renderlines-fuzz-" + std::to_string(getpid()) + ".txt";
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data + 3, 1, size - 3, file);
        std::fclose(file);
    }
    // As hanrender sets its reading up from its options.
    TextReading how;
    how.keep = static_cast<std::size_t>(columns) + 2;
    how.skip = skip;
    if (kept != 0) {
        how.lineLimit = skip + kept;
    }
    how.convertFrom = IsHangulCode(code) ? 0 : code;
    how.sampleSize = codeGiven ? 0 : 1024;
    LineList lines;
    TextRead read;
    std::string error;
    const bool ok = ReadTextLines(path, how, lines, read, error);
    std::remove(path.c_str());
    if (!ok) {
        return 0;
    }
    Require(read.sample.size() <= how.sampleSize && read.sample.size() <= size - 3);
    Require(lines.size() == read.linesSeen - std::min(skip, read.linesSeen));
    Require(read.linesSeen <= how.lineLimit);
    if (!codeGiven) {
        const Detection guess = DetectCode(read.sample);
        Require(guess.code >= 0 && guess.code <= LastTextCode);
    }

    static TFontSet fontSet; // blank glyphs: only the walk over the text matters
    StripCanvas canvas(columns, data[1] / MaxStripCells % 2 != 0);
    Require(canvas.Ready());
    const auto drawn = static_cast<int16>(how.convertFrom != 0 ? CodeSangyong : code);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        Require(lines[n].size() <= how.keep);
        bool cut = false;
        const std::vector<BYTE> line = PrepareLine(lines[n], drawn, columns, cut);
        Require(line.size() <= static_cast<std::size_t>(columns)); // a row never holds more
        canvas.Draw(fontSet, line);
    }
    return 0;
}
