#include "TextLines.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "codes/CodeConversion.h"
#include "codes/HangulCode.h"

namespace {

constexpr BYTE CR = 0x0D;
constexpr BYTE LF = 0x0A;
constexpr BYTE CtrlZ = 0x1A;
constexpr BYTE Tab = 0x09;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

void LineList::Add(std::span<const BYTE> line) {
    bytes_.insert(bytes_.end(), line.begin(), line.end());
    starts_.push_back(bytes_.size());
}

bool ReadDosLines(const std::string& path, std::size_t keep, LineList& lines, std::string& error) {
    std::unique_ptr<std::FILE, FileCloser> owned;
    std::FILE* file = stdin;
    if (path != "-") {
        owned.reset(std::fopen(path.c_str(), "rb"));
        file = owned.get();
        if (file == nullptr) {
            error = "cannot open " + path + ": " + std::strerror(errno);
            return false;
        }
    }
    std::vector<BYTE> line;
    bool pending = false; // a line has begun and not yet ended
    bool ended = false;
    std::array<BYTE, 65536> buffer;
    while (!ended) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
        for (std::size_t n = 0; n < got && !ended; ++n) {
            const BYTE b = buffer[n];
            if (b == CtrlZ) {
                ended = true;
            } else if (b == LF) {
                lines.Add(line);
                line.clear();
                pending = false;
            } else if (b != CR) {
                pending = true;
                if (line.size() < keep) {
                    line.push_back(b);
                }
            }
        }
        if (got < buffer.size()) {
            if (std::ferror(file) != 0) {
                error = "cannot read " + (path == "-" ? std::string("standard input") : path) +
                        ": " + std::strerror(errno);
                return false;
            }
            break;
        }
    }
    if (pending) {
        lines.Add(line);
    }
    if (lines.size() == 0) {
        lines.Add({});
    }
    return true;
}

std::vector<BYTE> LineToJohab(std::span<const BYTE> line, int16 from) {
    const auto zero = std::find(line.begin(), line.end(), BYTE{0});
    std::vector<BYTE> source(line.begin(), zero);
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
        const std::size_t length = line[i] >= 0x80 && i + 1 < line.size() ? 2 : 1;
        if (i + length > width) {
            break;
        }
        i += length;
    }
    return line.first(i);
}

std::vector<BYTE> PrepareLine(std::span<const BYTE> line, int16 code, int columns) {
    const std::vector<BYTE> johab = LineToJohab(line, code);
    // One more than fits tells whether the character at the edge is whole.
    const std::vector<BYTE> expanded =
        ExpandTabs(johab, static_cast<std::size_t>(std::max(columns, 0)) + 1);
    const auto cut = CutAtColumns(expanded, columns);
    return {cut.begin(), cut.end()};
}
