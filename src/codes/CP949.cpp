#include "codes/CP949.h"

#include <algorithm>
#include <array>

#include "codes/Johab.h"
#include "codes/KSSyllableTable.h"

namespace {

constexpr int SyllableCount = 11172; // every modern syllable, in Unicode order
constexpr int FullRowSize = 178;     // first bytes 0x81-0xA0: 26 + 26 + 126 seconds
constexpr int ShortRowSize = 84;     // first bytes 0xA1-0xC6: 26 + 26 + 32 seconds
constexpr int FullRows = 32;

// The syllables KS C 5601 lacks, as Johab codes. Unicode order is ascending
// Johab order too, as is the KS table's: one walk along both finds them (and
// stays within the steps a compiler evaluates at compile time).
constexpr std::array<WORD, CP949ExtensionCount> MakeExtension() {
    std::array<WORD, CP949ExtensionCount> table{};
    std::size_t n = 0;
    std::size_t ks = 0;
    for (int u = 0; u < SyllableCount; ++u) {
        const WORD johab =
            JohabFromIndices(u / (VowelCount * 28) + 1, u / 28 % VowelCount + 1, u % 28);
        if (ks < KSSyllableTable.size() && KSSyllableTable[ks] == johab) {
            ++ks;
        } else {
            table[n++] = johab;
        }
    }
    return table;
}

constexpr std::array<WORD, CP949ExtensionCount> Extension = MakeExtension();
static_assert(Extension[0] == 0x8863); // 갂, the first syllable KS C 5601 lacks

// Position of a second byte among 0x41-0x5A, 0x61-0x7A, 0x81-0xFE; -1 if none.
constexpr int SecondIndex(int l) noexcept {
    if (l >= 0x41 && l <= 0x5A) {
        return l - 0x41;
    }
    if (l >= 0x61 && l <= 0x7A) {
        return 26 + l - 0x61;
    }
    if (l >= 0x81 && l <= 0xFE) {
        return 52 + l - 0x81;
    }
    return -1;
}

constexpr BYTE SecondByte(int s) noexcept {
    return static_cast<BYTE>(s < 26 ? 0x41 + s : s < 52 ? 0x61 + s - 26 : 0x81 + s - 52);
}

} // namespace

WORD CP949ExtensionToJohab(WORD pair) noexcept {
    const int h = pair >> 8;
    const int s = SecondIndex(pair & 0xFF);
    int n = -1;
    if (h >= 0x81 && h <= 0xA0 && s >= 0) {
        n = (h - 0x81) * FullRowSize + s;
    } else if (h >= 0xA1 && h <= 0xC6 && s >= 0 && s < ShortRowSize) {
        n = FullRows * FullRowSize + (h - 0xA1) * ShortRowSize + s;
    }
    return n >= 0 && n < CP949ExtensionCount ? Extension[static_cast<std::size_t>(n)] : 0;
}

WORD JohabToCP949Extension(WORD johab) noexcept {
    const auto it = std::lower_bound(Extension.begin(), Extension.end(), johab);
    if (it == Extension.end() || *it != johab) {
        return 0;
    }
    const int n = static_cast<int>(it - Extension.begin());
    if (n < FullRows * FullRowSize) {
        return JohabValue(static_cast<BYTE>(0x81 + n / FullRowSize), SecondByte(n % FullRowSize));
    }
    const int m = n - FullRows * FullRowSize;
    return JohabValue(static_cast<BYTE>(0xA1 + m / ShortRowSize), SecondByte(m % ShortRowSize));
}
