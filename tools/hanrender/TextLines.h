#pragma once
// The lines of a text file as hanrender draws them: read by DOS text rules,
// turned into Johab, tabs expanded, cut to the window width the way the
// editor cuts a row.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "platform/Types.h"

// Many lines held in one buffer: line n is bytes [starts[n], starts[n + 1]).
class LineList {
public:
    void Add(std::span<const BYTE> line);
    std::size_t size() const { return starts_.size() - 1; }
    std::span<const BYTE> operator[](std::size_t n) const {
        return {bytes_.data() + starts_[n], starts_[n + 1] - starts_[n]};
    }

private:
    std::vector<BYTE> bytes_;
    std::vector<std::size_t> starts_{0};
};

// Reads path ("-" for standard input) by DOS text rules: every CR dropped,
// LF ends a line, Ctrl-Z ends the file. A last line without LF counts; an
// empty file is one empty line, as the editor shows it. Only the first keep
// bytes of each line are kept. false with a message in error when the file
// cannot be read.
bool ReadDosLines(const std::string& path, std::size_t keep, LineList& lines, std::string& error);

// The same, with more to say about how.
struct TextReading {
    std::size_t keep = std::numeric_limits<std::size_t>::max();
    // Lines before this many are counted, not kept.
    std::size_t skip = 0;
    // Reading stops after this many lines (those skipped included).
    std::size_t lineLimit = std::numeric_limits<std::size_t>::max();
    // A code the editor's line conversion does not read (UTF-8, CP949;
    // 0 for none): the file is turned into Johab as hanconv -c turns it
    // before the lines are cut.
    int convertFrom = 0;
    // How many of the file's first bytes to keep in `sample`, as read.
    std::size_t sampleSize = 0;
};
struct TextRead {
    std::vector<BYTE> sample;
    std::uint64_t unconverted = 0;  // characters without a Johab form
    std::uint64_t invalidBytes = 0; // bytes that are no character of convertFrom
    std::size_t linesSeen = 0;      // kept or skipped
};
bool ReadTextLines(const std::string& path, const TextReading& how, LineList& lines, TextRead& read,
                   std::string& error);

// The line in Johab, converted from code `from` (a HangulCode) unless that
// is Johab already. A zero byte, which would end a line of the editor's
// store, is taken as a space: the text after it is drawn.
std::vector<BYTE> LineToJohab(std::span<const BYTE> line, int16 from);

// Whether the line holds a zero byte (drawn as a blank).
bool HoldsZeroByte(std::span<const BYTE> line);

// Tabs (every byte 9) become spaces up to the next multiple of 8 columns;
// stops once limit bytes are written.
std::vector<BYTE> ExpandTabs(std::span<const BYTE> line, std::size_t limit);

// The longest start of the line that fits in columns cells without cutting
// a two-byte character; a lead byte that ends the line takes one cell.
std::span<const BYTE> CutAtColumns(std::span<const BYTE> line, int columns);

// All of the above for one line read from the file; `cut` is set when part
// of the line does not fit.
std::vector<BYTE> PrepareLine(std::span<const BYTE> line, int16 code, int columns, bool& cut);
std::vector<BYTE> PrepareLine(std::span<const BYTE> line, int16 code, int columns);
