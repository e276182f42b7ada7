#pragma once
// Real-looking Korean text for the benchmarks, in Johab: words of common
// syllables (the frequent ones more often), short Latin words and numbers
// mixed in, punctuation, lines of 30 to 110 columns ending in CR LF. The same
// seed gives the same text.
#include <cstdint>
#include <string>
#include <vector>

#include "codes/Johab.h"
#include "codes/SevenBitTable.h"

namespace benchtext {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<std::uint32_t>(state_ >> 11);
    }
    std::uint32_t Below(std::uint32_t n) { return Next() % n; }

private:
    std::uint64_t state_;
};

inline std::string KoreanText(std::size_t bytes, std::uint64_t seed = 20261220) {
    Random random(seed);
    // A vocabulary of words; picking by the square of a uniform number makes
    // the first words far more frequent, as in real text.
    std::vector<std::string> words;
    for (int w = 0; w < 4000; ++w) {
        std::string word;
        const int syllables = 1 + static_cast<int>(random.Below(4));
        for (int s = 0; s < syllables; ++s) {
            const std::uint32_t u = random.Below(1000);
            const WORD code = SevenBitTable[u * u % SevenBitTable.size()];
            word += static_cast<char>(HighByte(code));
            word += static_cast<char>(LowByte(code));
        }
        words.push_back(std::move(word));
    }
    const char* latin[] = {"the",  "code", "file",    "Hangul", "KS", "C",    "5601", "OK", "DOS",
                           "text", "font", "Windows", "3.0",    "MB", "2350", "e.g.", "PC", "ROM"};
    const char* endings[] = {".", ",", "", "", "", "?", "!", ";", ":"};
    std::string text;
    text.reserve(bytes + 256);
    while (text.size() < bytes) {
        const std::size_t width = 30 + random.Below(81);
        std::string line;
        while (line.size() < width) {
            if (!line.empty()) {
                line += ' ';
            }
            const std::uint32_t kind = random.Below(100);
            if (kind < 10) {
                line += latin[random.Below(sizeof latin / sizeof *latin)];
            } else if (kind < 13) {
                line += std::to_string(random.Below(10000));
            } else {
                const std::uint32_t u = random.Below(64);
                line += words[u * u % words.size()];
                line += endings[random.Below(sizeof endings / sizeof *endings)];
            }
        }
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace benchtext
