/*
 * Reads a text into a LineList and makes single lines ready for drawing. ReadTextLines hands the
 * file block by block, converted to Johab first when asked, to a splitter that ends lines by DOS
 * rules and keeps the wanted ones up to a byte limit. PrepareLine later takes a kept line through
 * three steps in a fixed order: conversion to Johab, tabs to blanks, then the cut at the width,
 * because tab stops and columns are counted in Johab bytes.
 */
#include "TextLines.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "codes/CodeConversion.h"
#include "codes/HangulCode.h"
#include "codes/StreamConverter.h"
#include "codes/TextCode.h"

namespace {

constexpr BYTE CR = 0x0D;
constexpr BYTE LF = 0x0A;
constexpr BYTE CtrlZ = 0x1A;
constexpr BYTE Tab = 0x09;

// Standard input is never given to the owning pointer, so only a file opened here is closed.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

// The lines lie end to end in bytes_. The offset pushed is the end of this line, which is where
// the next one starts; an empty line adds an offset and no bytes.
void LineList::Add(std::span<const BYTE> line) {
    bytes_.insert(bytes_.end(), line.begin(), line.end());
    starts_.push_back(bytes_.size());
}

bool ReadDosLines(const std::string& path, std::size_t keep, LineList& lines, std::string& error) {
    TextReading how;
    how.keep = keep;
    TextRead read;
    return ReadTextLines(path, how, lines, read, error);
}

namespace {

// Splits bytes into lines by DOS text rules as they arrive.
class DosLineSplitter {
public:
    DosLineSplitter(const TextReading& how, LineList& lines) : how_(how), lines_(lines) {}

    // false once no more is wanted (Ctrl-Z, or enough lines).
    bool Add(std::span<const BYTE> bytes) {
        for (const BYTE b : bytes) {
            // Nothing after Ctrl-Z is read, but bytes before it on the same line are still added
            // by End.
            if (b == CtrlZ) {
                return false;
            }
            if (b == LF) {
                EndLine();
                if (seen_ >= how_.lineLimit) {
                    return false;
                }
            } else if (b != CR) {
                // Set even when the byte is over the limit and dropped, so that the last line
                // counts whatever keep is. CR is left out wherever it stands, not just before LF.
                pending_ = true;
                if (line_.size() < how_.keep) {
                    line_.push_back(b);
                }
            }
        }
        return true;
    }

    // The last line without its line end counts; an empty file is one empty
    // line, as the editor shows it.
    std::size_t End() {
        // A, LF, B gives two lines and A, LF gives one: a final line end does not begin another
        // line.
        if ((pending_ || seen_ == 0) && seen_ < how_.lineLimit) {
            EndLine();
        }
        return seen_;
    }

private:
    void EndLine() {
        // seen_ is still the number of this line counted from 0, so skip = 4 lets the fifth line
        // through first. Skipped lines are counted all the same.
        if (seen_ >= how_.skip) {
            lines_.Add(line_);
        }
        ++seen_;
        line_.clear();
        pending_ = false;
    }

    const TextReading& how_;
    LineList& lines_;
    std::vector<BYTE> line_;
    bool pending_ = false; // a line has begun and not yet ended
    std::size_t seen_ = 0;
};

} // namespace

bool ReadTextLines(const std::string& path, const TextReading& how, LineList& lines, TextRead& read,
                   std::string& error) {
    std::unique_ptr<std::FILE, FileCloser> owned;
    std::FILE* file = stdin;
    const std::string name = path == "-" ? std::string("(standard input)") : path;
    if (path != "-") {
        owned.reset(std::fopen(path.c_str(), "rb"));
        file = owned.get();
        if (file == nullptr) {
            error = name + ": " + std::strerror(errno);
            return false;
        }
    }
    DosLineSplitter splitter(how, lines);
    std::unique_ptr<StreamConverter> converter;
    if (how.convertFrom != 0) {
        converter = std::make_unique<StreamConverter>(how.convertFrom, CodeSangyong, true);
    }
    std::vector<BYTE> buffer(65536);
    std::vector<BYTE> converted;
    std::size_t carried = 0; // bytes a conversion left for the next read
    bool wanted = true;
    while (wanted) {
        const std::size_t got =
            std::fread(buffer.data() + carried, 1, buffer.size() - carried, file);
        // A short read means the end or an error, and ferror tells which. A file that ends exactly
        // with the block takes one more round with got = 0, so the converter still gets a call
        // with last set.
        const bool last = got < buffer.size() - carried;
        if (last && std::ferror(file) != 0) {
            error = name + ": " + std::strerror(errno);
            return false;
        }
        // Taken before conversion, and from carried on, because the bytes moved to the front were
        // already sampled in the round before.
        if (read.sample.size() < how.sampleSize) {
            const std::size_t more = std::min(how.sampleSize - read.sample.size(), got);
            read.sample.insert(read.sample.end(),
                               buffer.begin() + static_cast<std::ptrdiff_t>(carried),
                               buffer.begin() + static_cast<std::ptrdiff_t>(carried + more));
        }
        const std::span<const BYTE> input(buffer.data(), carried + got);
        if (converter == nullptr) {
            wanted = splitter.Add(input);
        } else {
            converted.clear();
            const std::size_t used = converter->Convert(input, last, converted);
            wanted = splitter.Add(converted);
            // If Convert uses 65534 of 65536 bytes, the other 2 move to the front and the next
            // fread asks for 65534 behind them, so a character split between two reads comes
            // together again.
            carried = input.size() - used;
            std::copy(input.begin() + static_cast<std::ptrdiff_t>(used), input.end(),
                      buffer.begin());
            read.unconverted = converter->unconvertible();
            read.invalidBytes = converter->invalidBytes();
        }
        if (last) {
            break;
        }
    }
    // Needed after each way out of the loop: an unfinished last line stays in the splitter until
    // End adds it.
    read.linesSeen = splitter.End();
    return true;
}

// Sees only the bytes the reader kept; a zero byte beyond that limit goes unnoticed.
bool HoldsZeroByte(std::span<const BYTE> line) {
    return std::find(line.begin(), line.end(), BYTE{0}) != line.end();
}

std::vector<BYTE> LineToJohab(std::span<const BYTE> line, int16 from) {
    // No code has a zero byte inside a two-byte character: it stands alone.
    std::vector<BYTE> source(line.begin(), line.end());
    // The converted text is taken up to its first zero byte, so a zero left in would lose the rest
    // of its chunk. Done before the early return, so Johab lines get their blanks too.
    std::replace(source.begin(), source.end(), BYTE{0}, BYTE{' '});
    if (from == CodeSangyong) {
        return source;
    }
    // ConvertLine takes at most 146 bytes of character starts: feed it
    // chunks that end on a character boundary of the source code.
    constexpr std::size_t Chunk = 128;
    std::vector<BYTE> out;
    std::size_t i = 0;
    while (i < source.size()) {
        std::size_t end = i;
        while (end < source.size() && end - i < Chunk) {
            const BYTE next = end + 1 < source.size() ? source[end + 1] : BYTE{0};
            // With 127 bytes taken, a two-byte character still goes in whole and makes 129; the
            // array of 131 then keeps zeros behind the text. A first byte at the end of the line
            // sees next = 0 and counts as one.
            end += BeginsTwoByteChar(from, source[end], next) && next != 0 ? 2 : 1;
        }
        end = std::min(end, source.size());
        std::array<BYTE, Chunk + 3> chunk{};
        std::copy(source.begin() + static_cast<std::ptrdiff_t>(i),
                  source.begin() + static_cast<std::ptrdiff_t>(end), chunk.begin());
        std::array<BYTE, ConvertedLineSize> converted{};
        ConvertLine(chunk.data(), converted.data(), from, CodeSangyong);
        const auto length = std::find(converted.begin(), converted.end(), BYTE{0});
        out.insert(out.end(), converted.begin(), length);
        i = end;
    }
    return out;
}

std::vector<BYTE> ExpandTabs(std::span<const BYTE> line, std::size_t limit) {
    std::vector<BYTE> out;
    for (BYTE b : line) {
        if (out.size() >= limit) {
            break;
        }
        if (b == Tab) {
            // A tab gives at least one blank: at position 2 it fills up to 8, at 8 up to 16. It
            // can run past limit, which the resize below takes back.
            do {
                out.push_back(' ');
            } while (out.size() % 8 != 0);
        } else {
            out.push_back(b);
        }
    }
    if (out.size() > limit) {
        out.resize(limit);
    }
    return out;
}

std::span<const BYTE> CutAtColumns(std::span<const BYTE> line, int columns) {
    const std::size_t width = columns > 0 ? static_cast<std::size_t>(columns) : 0;
    std::size_t i = 0;
    while (i < line.size()) {
        // With 80 columns, a two-byte character at index 79 would need 81 and is left out whole,
        // so 79 bytes come back. The result points into line, which must outlive it.
        const std::size_t length = line[i] >= 0x80 && i + 1 < line.size() ? 2 : 1;
        if (i + length > width) {
            break;
        }
        i += length;
    }
    return line.first(i);
}

std::vector<BYTE> PrepareLine(std::span<const BYTE> line, int16 code, int columns, bool& cut) {
    const std::vector<BYTE> johab = LineToJohab(line, code);
    // One more than fits tells whether the character at the edge is whole.
    const std::vector<BYTE> expanded =
        ExpandTabs(johab, static_cast<std::size_t>(std::max(columns, 0)) + 1);
    const auto shown = CutAtColumns(expanded, columns);
    cut = shown.size() < expanded.size();
    return {shown.begin(), shown.end()};
}

std::vector<BYTE> PrepareLine(std::span<const BYTE> line, int16 code, int columns) {
    bool cut = false;
    return PrepareLine(line, code, columns, cut);
}
