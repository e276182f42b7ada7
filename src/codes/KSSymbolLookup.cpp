#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "codes/Johab.h"
#include "codes/JohabUnicode.h"
#include "codes/KSSymbolTable.h"

namespace {

// Entries sorted by a key other than the Johab code, built on first use.
template <typename Key>
std::vector<const KSSymbol*> SortedBy(Key key) {
    std::vector<const KSSymbol*> index;
    index.reserve(KSSymbolTable.size());
    for (const KSSymbol& s : KSSymbolTable) {
        index.push_back(&s);
    }
    std::sort(index.begin(), index.end(),
              [&](const KSSymbol* a, const KSSymbol* b) { return key(*a) < key(*b); });
    return index;
}

template <typename Key>
const KSSymbol* Find(const std::vector<const KSSymbol*>& index, Key key, unsigned value) {
    const auto it = std::lower_bound(index.begin(), index.end(), value,
                                     [&](const KSSymbol* s, unsigned v) { return key(*s) < v; });
    return it != index.end() && key(**it) == value ? *it : nullptr;
}

unsigned KSOf(const KSSymbol& s) {
    return s.ks;
}
unsigned UnicodeOf(const KSSymbol& s) {
    return s.unicode;
}

} // namespace

const KSSymbol* FindKSSymbolByJohab(WORD johab) {
    // Where the entries of each first byte begin, so that a search looks in
    // one row only, and at nothing for the many first bytes without symbols
    // (the converters ask about every pair when they build their tables).
    static const std::array<std::uint16_t, 257> rows = [] {
        std::array<std::uint16_t, 257> r{};
        std::size_t k = 0;
        for (unsigned b = 0; b <= 256; ++b) {
            while (k < KSSymbolTable.size() && KSSymbolTable[k].johab >> 8 < b) {
                ++k;
            }
            r[b] = static_cast<std::uint16_t>(k);
        }
        return r;
    }();
    const unsigned row = johab >> 8;
    const auto first = KSSymbolTable.begin() + rows[row];
    const auto last = KSSymbolTable.begin() + rows[row + 1];
    const auto it =
        std::lower_bound(first, last, johab, [](const KSSymbol& s, WORD v) { return s.johab < v; });
    return it != last && it->johab == johab ? &*it : nullptr;
}

const KSSymbol* FindKSSymbolByKS(WORD ks) {
    static const std::vector<const KSSymbol*> index = SortedBy(KSOf);
    return Find(index, KSOf, ks);
}

const KSSymbol* FindKSSymbolByUnicode(char32_t unicode) {
    if (unicode > 0xFFFF) {
        return nullptr;
    }
    static const std::vector<const KSSymbol*> index = SortedBy(UnicodeOf);
    return Find(index, UnicodeOf, static_cast<unsigned>(unicode));
}

const KSSymbol* FindKSSymbolOfSpecialChar(WORD code) {
    if (!IsSpecialChar(code)) {
        return nullptr;
    }
    const char32_t unicode = SpecialCharToUnicode(LowByte(code) - 0x80);
    return unicode != 0 ? FindKSSymbolByUnicode(unicode) : nullptr;
}
