/*
 * Looks characters up in the C library's EUC-KR table through two iconv converters, one for each
 * direction, each opened on first use and shared by later calls. One function turns a single
 * character into its two-byte code or reports none. The other decodes a block of codes once and
 * keeps the resulting list, so the reference it returns stays good for later callers.
 */
#include "KsCode.h"

#include <iconv.h>

#include <array>
#include <span>
#include <stdexcept>
#include <string>

namespace {

// One converter for the whole run; mkfonts is single-threaded.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        // Throwing here means the destructor does not run, so iconv_close is not handed the -1.
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv: the C library cannot convert ") + from +
                                     " to " + to);
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts in to at most out.size() bytes; the number written, or -1.
    int Convert(std::span<const char> in, std::span<char> out) {
        // The null arguments put the descriptor back in its initial state, so an earlier failed
        // conversion cannot affect this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        char* outPtr = out.data();
        std::size_t outLeft = out.size();
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
            inLeft != 0) {
            return -1;
        }
        return static_cast<int>(out.size() - outLeft);
    }

private:
    iconv_t cd_;
};

Converter& ToKs() {
    static Converter c("EUC-KR", "UTF-32LE");
    return c;
}

Converter& FromKs() {
    static Converter c("UTF-32LE", "EUC-KR");
    return c;
}

} // namespace

std::optional<std::uint16_t> KsCodeOf(char32_t c) {
    const std::array<char, 4> in = {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF),
                                    static_cast<char>((c >> 16) & 0xFF),
                                    static_cast<char>((c >> 24) & 0xFF)};
    std::array<char, 8> out{};
    // ASCII comes out as one byte and an unmapped character as -1, so neither gets a code. 가
    // (U+AC00) goes in as 00 AC 00 00 and comes out as B0 A1, giving 0xB0A1.
    if (ToKs().Convert(in, out) != 2) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>((static_cast<unsigned char>(out[0]) << 8) |
                                      static_cast<unsigned char>(out[1]));
}

const std::vector<char32_t>& KsSyllables() {
    static const std::vector<char32_t> list = [] {
        std::vector<char32_t> l;
        for (int hi = 0xB0; hi <= 0xC8; ++hi) {
            for (int lo = 0xA1; lo <= 0xFE; ++lo) {
                const std::array<char, 2> in = {static_cast<char>(hi), static_cast<char>(lo)};
                std::array<char, 8> out{};
                if (FromKs().Convert(in, out) != 4) {
                    continue;
                }
                const char32_t c = static_cast<unsigned char>(out[0]) |
                                   (static_cast<unsigned char>(out[1]) << 8) |
                                   (static_cast<unsigned char>(out[2]) << 16);
                if (c >= 0xAC00 && c <= 0xD7A3) {
                    l.push_back(c);
                }
            }
        }
        // 25 lead bytes times 94 trail bytes is exactly 2350, so a single code skipped above is
        // enough to throw.
        if (l.size() != 2350) {
            throw std::runtime_error("iconv: the C library's KS C 5601 table lacks syllables");
        }
        return l;
    }();
    return list;
}
