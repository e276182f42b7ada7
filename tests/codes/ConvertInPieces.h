#pragma once
// A whole text through a StreamConverter the way hanconv feeds it: in pieces
// of a given size, what a call leaves unused fed again with the next piece.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "codes/StreamConverter.h"

namespace pieces {

struct Result {
    std::string text;
    bool failed = false;
    ConversionFailure failure;
    std::uint64_t unconvertible = 0;
    std::uint64_t invalidBytes = 0;
};

// piece 0: the whole text in one call.
inline Result Convert(const std::string& text, int from, int to, bool substitute = false,
                      std::size_t piece = 0, bool readableJamo = false) {
    StreamConverter converter(from, to, substitute, readableJamo);
    std::vector<BYTE> out;
    std::vector<BYTE> held;
    const auto* bytes = reinterpret_cast<const BYTE*>(text.data());
    const std::size_t step = piece ? piece : text.size() + 1;
    for (std::size_t at = 0;; at += step) {
        const std::size_t n = at < text.size() ? std::min(step, text.size() - at) : 0;
        held.insert(held.end(), bytes + at, bytes + at + n);
        const bool last = n == 0 || at + n >= text.size();
        const std::size_t used = converter.Convert(held, last, out);
        if (converter.failed() || last) {
            break;
        }
        held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(used));
    }
    return {std::string(out.begin(), out.end()), converter.failed(), converter.failure(),
            converter.unconvertible(), converter.invalidBytes()};
}

} // namespace pieces
