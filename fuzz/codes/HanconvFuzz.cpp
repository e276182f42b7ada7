// Converts arbitrary bytes between any two codes, whole and in pieces, with
// and without substitution; the pieces must give what the whole gives. The
// same bytes go through --detect's guess, whose confidence stays in 0 to 1.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "codes/DetectCode.h"
#include "codes/StreamConverter.h"
#include "codes/TextCode.h"

namespace {

std::vector<BYTE> Convert(const std::uint8_t* data, std::size_t size, int from, int to,
                          bool substitute, std::size_t piece) {
    StreamConverter converter(from, to, substitute);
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
    const int from = data[0] % LastTextCode + 1;
    const int to = data[1] % LastTextCode + 1;
    const bool substitute = (data[2] & 1) != 0;
    const std::size_t piece = 1 + data[2] / 2 % 32;
    const auto whole = Convert(data + 3, size - 3, from, to, substitute, size);
    if (Convert(data + 3, size - 3, from, to, substitute, piece) != whole) {
        std::abort();
    }
    const Detection guess = DetectCode({data, size});
    if (!(guess.confidence >= 0 && guess.confidence <= 1) || guess.code < 0 ||
        guess.code > LastTextCode) {
        std::abort();
    }
    return 0;
}
