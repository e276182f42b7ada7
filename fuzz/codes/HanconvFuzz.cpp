// Converts arbitrary bytes between any two codes, whole and in pieces, with
// and without substitution; the pieces must give what the whole gives. The
// same bytes go through --detect's guess, whose confidence stays in 0 to 1.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "hanconv/Detect.h"
#include "hanconv/HanconvCodes.h"
#include "hanconv/StreamConverter.h"

namespace {

// A converter builds its 65 536-entry tables when it is made: each pair of
// codes gets one, made once, and every conversion starts from a copy of it,
// assigned into one working converter so its tables' storage is reused.
const hanconv::StreamConverter& Prototype(int from, int to, bool substitute) {
    constexpr int Codes = hanconv::CodeUtf8;
    static std::array<std::unique_ptr<hanconv::StreamConverter>, Codes * Codes * 2> made;
    auto& slot = made[static_cast<std::size_t>(((from - 1) * Codes + to - 1) * 2 + substitute)];
    if (!slot) {
        slot = std::make_unique<hanconv::StreamConverter>(from, to, substitute);
    }
    return *slot;
}

std::vector<BYTE> Convert(const std::uint8_t* data, std::size_t size, int from, int to,
                          bool substitute, std::size_t piece) {
    static hanconv::StreamConverter converter(1, 1, false);
    converter = Prototype(from, to, substitute);
    std::vector<BYTE> out;
    std::vector<BYTE> held;
    for (std::size_t at = 0;;) {
        const std::size_t n = std::min(piece, size - at);
        held.insert(held.end(), data + at, data + at + n);
        at += n;
        const bool last = at == size;
        const std::size_t used = converter.Convert(held, last, out);
        if (converter.failed() || last) {
            break;
        }
        held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(used));
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const int from = data[0] % hanconv::CodeUtf8 + 1;
    const int to = data[1] % hanconv::CodeUtf8 + 1;
    const bool substitute = (data[2] & 1) != 0;
    const std::size_t piece = 1 + data[2] / 2 % 32;
    const auto whole = Convert(data + 3, size - 3, from, to, substitute, size);
    if (Convert(data + 3, size - 3, from, to, substitute, piece) != whole) {
        std::abort();
    }
    const hanconv::Detection guess = hanconv::DetectCode({data, size});
    if (!(guess.confidence >= 0 && guess.confidence <= 1) || guess.code < 1 ||
        guess.code > hanconv::CodeUtf8) {
        std::abort();
    }
    return 0;
}
