#include <algorithm>
#include <vector>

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
    const auto it = std::lower_bound(KSSymbolTable.begin(), KSSymbolTable.end(), johab,
                                     [](const KSSymbol& s, WORD v) { return s.johab < v; });
    return it != KSSymbolTable.end() && it->johab == johab ? &*it : nullptr;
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
