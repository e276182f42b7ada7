#pragma once
// KS C 5601 characters outside Hangul (symbols, archaic jamo, Hanja): their
// Johab code, KS code and Unicode value, sorted by Johab code. Used by every
// conversion to and from KS X 1001, CP949 and Unicode.
#include <array>

#include "platform/Types.h"

struct KSSymbol {
    WORD johab;
    WORD ks;
    WORD unicode;
};

inline constexpr int KSSymbolCount = 5826;

extern const std::array<KSSymbol, KSSymbolCount> KSSymbolTable;

// The entry of a Johab code, a KS code or a Unicode value; nullptr when none.
const KSSymbol* FindKSSymbolByJohab(WORD johab);
const KSSymbol* FindKSSymbolByKS(WORD ks);
const KSSymbol* FindKSSymbolByUnicode(char32_t unicode);
// The KS symbol a special character (0xD4 xx) shows; nullptr when it shows none.
const KSSymbol* FindKSSymbolOfSpecialChar(WORD code);
