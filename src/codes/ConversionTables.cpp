#include "codes/ConversionTables.h"

#include <array>
#include <bit>
#include <map>
#include <memory>
#include <mutex>

#include "codes/HangulCode.h"
#include "codes/Johab.h"
#include "codes/JohabPivot.h"
#include "codes/JohabUnicode.h"
#include "codes/TextCode.h"

// The UTF-8 entries are laid out for copying out on a little-endian machine.
static_assert(std::endian::native == std::endian::little);

namespace {

unsigned Index(unsigned pair) {
    return TableIndex(HighByte(static_cast<WORD>(pair)), LowByte(static_cast<WORD>(pair)));
}

// A character's entry in `utf8`: its UTF-8 bytes in output order, the
// length in the top byte. A character of four bytes has none: 0.
std::uint32_t Utf8Entry(char32_t c) {
    if (c < 0x80) {
        return 1u << 24 | c;
    }
    if (c < 0x800) {
        return 2u << 24 | (0x80 | (c & 0x3F)) << 8 | (0xC0 | c >> 6);
    }
    if (c < 0x10000) {
        return 3u << 24 | (0x80 | (c & 0x3F)) << 16 | (0x80 | (c >> 6 & 0x3F)) << 8 |
               (0xE0 | c >> 12);
    }
    return 0;
}

bool IsLineEnd(BYTE b) {
    return b == '\n' || b == '\r';
}

std::unique_ptr<ConversionTables> Build(int from, int to, bool readableJamo) {
    auto t = std::make_unique<ConversionTables>();
    if (from == CodeUtf8) {
        if (to != CodeUtf8) {
            t->encode.assign(65536, 0);
            for (unsigned johab = 0x8000; johab < 65536; ++johab) {
                t->encode[johab] = EncodeFromJohab(to, static_cast<WORD>(johab));
            }
        }
        return t;
    }
    if (to == CodeUtf8) {
        t->utf8.assign(65536, 0);
    } else {
        t->pairs.assign(65536, 0);
    }
    // Where every pair begins at 0x80 or above, a "pair" with a first byte
    // below is a one-byte character followed by anything: its entry is that
    // byte, so the fast loop treats both kinds alike.
    if (from != Code7Bit) {
        for (unsigned pair = 0; pair < 0x8000; ++pair) {
            const BYTE b = HighByte(static_cast<WORD>(pair));
            if (to == CodeUtf8) {
                t->utf8[TableIndex(b, LowByte(static_cast<WORD>(pair)))] = 1u << 24 | b;
            } else {
                t->pairs[TableIndex(b, LowByte(static_cast<WORD>(pair)))] = OutputOrder(b, 0);
            }
        }
    }
    for (unsigned pair = from == Code7Bit ? 0x2000 : 0x8000; pair < 65536; ++pair) {
        if (IsLineEnd(LowByte(static_cast<WORD>(pair)))) {
            continue; // a first byte before a line end is no pair
        }
        const WORD johab = DecodeToJohab(from, static_cast<WORD>(pair));
        if (johab == 0) {
            continue;
        }
        if (to != CodeUtf8) {
            const WORD r = EncodeFromJohab(to, johab);
            t->pairs[Index(pair)] = r ? OutputOrder(HighByte(r), LowByte(r)) : 0;
            continue;
        }
        std::array<char32_t, MaxUnicodePerJohab> cps{};
        const int n =
            readableJamo ? JohabToReadableUnicode(johab, cps) : JohabToUnicode(johab, cps);
        if (n != 1 || cps[0] < 0x80) {
            continue; // the fast loop takes a pair's output to be two bytes or more
        }
        t->utf8[Index(pair)] = Utf8Entry(cps[0]);
    }
    return t;
}

} // namespace

const ConversionTables& TablesFor(int from, int to, bool readableJamo) {
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<ConversionTables>> tables;
    const int key = (from * 16 + to) * 2 + (readableJamo ? 1 : 0);
    const std::lock_guard lock(mutex);
    auto& slot = tables[key];
    if (!slot) {
        slot = Build(from, to, readableJamo);
    }
    return *slot;
}
