#pragma once
// KS C 5601 characters outside Hangul (symbols, archaic jamo, Hanja): their
// Johab code, KS code and Unicode value, sorted by Johab code. Used by the
// Unicode conversion and by hanconv; the editor's line conversion does not
// recognise them (they are copied byte by byte or become two spaces there).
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
