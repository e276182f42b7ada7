#include "codes/CodeConversion.h"

#include <algorithm>
#include <span>

#include "codes/FieldTables.h"
#include "codes/KSJamoTable.h"
#include "codes/KSSyllableTable.h"
#include "codes/KSSymbolTable.h"
#include "codes/SevenBitTable.h"

namespace {

int Bisect(std::span<const WORD> table, WORD code) noexcept {
    const auto it = std::lower_bound(table.begin(), table.end(), code);
    return it != table.end() && *it == code ? static_cast<int>(it - table.begin()) : -1;
}

// A table entry by computed index; 0 (no equivalent) outside the table, so no
// byte pair can ever read past it.
template <std::size_t N>
WORD At(const std::array<WORD, N>& table, int index) noexcept {
    return index >= 0 && index < static_cast<int>(N) ? table[index] : 0;
}

// Second byte of entry s of a run of the form 0x21, 0x23...: 0x22 is never used.
constexpr BYTE RunByte(int s) noexcept {
    return static_cast<BYTE>(s == 0 ? 0x21 : 0x22 + s);
}

constexpr WORD Pair(int first, int second) noexcept {
    return static_cast<WORD>((first << 8) | second);
}

} // namespace

int FindKSSyllable(WORD johab) noexcept {
    return Bisect(KSSyllableTable, johab);
}
int FindSevenBitSyllable(WORD johab) noexcept {
    return Bisect(SevenBitTable, johab);
}

int FindKSJamo(WORD johab) noexcept {
    const auto it = std::find(KSJamoTable.begin(), KSJamoTable.end(), johab);
    return it != KSJamoTable.end() ? static_cast<int>(it - KSJamoTable.begin()) : -1;
}

bool IsSevenBitPair(BYTE first, BYTE second) noexcept {
    // The runs of the form 0x21, 0x23...: 0x22 is never written.
    const auto inRun = [second](int last) {
        return second == 0x21 || (second >= 0x23 && second <= last);
    };
    if (first >= 0x61 && first <= 0x7A) {
        return second >= 0x40 && second <= 0x5F;
    }
    switch (first) {
    case 0x5F: // the jamo, then entries 0-41
    case 0x60:
    case 0x7B:
    case 0x7C:
    case 0x7D:
        return inRun(0x7E);
    case 0x7E:
        return inRun(0x68); // entry 1316 is the last
    default:
        return false;
    }
}

bool BeginsTwoByteChar(int16 code, BYTE b, BYTE next) noexcept {
    switch (code) {
    case CodeKSWansung:
        // The jamo and syllable rows take any second byte; the symbol and
        // Hanja rows (and a first byte of no row) only one a KS code can have.
        return b == 0xA4 || (b >= 0xB0 && b <= 0xC8) || (b >= 0x80 && IsKSByte(next));
    case Code7Bit:
        // Only a pair the writer can produce is a character: "~ " or "_\"" is
        // ASCII text, the first byte a character of its own.
        return IsSevenBitPair(b, next);
    default:
        return b >= 0x80;
    }
}

int ConvertLine(const BYTE* source, BYTE* destination, int16 from, int16 to, int* consumed,
                int* unconverted) {
    if (from == to) {
        return 0;
    }
    int i = 0;
    int o = 0;
    int missing = 0;
    while (i < ConvertedSourceLimit && source[i] != 0) {
        const BYTE b = source[i];
        const BYTE next = source[i + 1]; // at worst the terminator
        if (!BeginsTwoByteChar(from, b, next)) {
            // In a KS file a first byte without a second is no character: a
            // space, as hanconv reads it, so that it cannot pair with the
            // next character in the Johab line.
            const bool lone = from == CodeKSWansung && b >= 0x80 && next != 0;
            destination[o++] = lone ? BYTE{' '} : b;
            missing += lone ? 1 : 0;
            ++i;
            continue;
        }
        if (next == 0) { // a first byte cut off by the end of the line
            destination[o++] = b;
            ++i;
            break;
        }
        const WORD r = ConvertCode(from, to, JohabValue(b, next));
        if (r != 0) {
            destination[o++] = HighByte(r);
            destination[o++] = LowByte(r);
        } else {
            destination[o++] = ' ';
            destination[o++] = ' ';
            ++missing;
        }
        i += 2;
    }
    destination[o] = 0;
    if (consumed) {
        *consumed = i;
    }
    if (unconverted) {
        *unconverted = missing;
    }
    return 1;
}

WORD ConvertCode(int16 from, int16 to, WORD code) noexcept {
    WORD johab = 0;
    if (from == CodeKSWansung || from == Code7Bit) {
        johab = from == CodeKSWansung ? KSToJohab(code) : SevenBitToJohab(code);
        if (to == CodeKSWansung) {
            return JohabToKS(johab);
        }
        if (to == Code7Bit) {
            // The 7-bit code writes in Johab only the syllables it lacks.
            return IsValidJohab(johab) ? JohabTo7Bit(johab) : 0;
        }
        if (to == CodeSangyong && from == CodeKSWansung) {
            return johab; // a symbol or Hanja too
        }
        return ConvertJohabFamily(CodeSangyong, to, johab);
    }
    if (to == CodeKSWansung) {
        // Johab itself also holds the symbols, Hanja and special characters.
        return JohabToKS(from == CodeSangyong ? code
                                              : ConvertJohabFamily(from, CodeSangyong, code));
    }
    if (to == Code7Bit) {
        return JohabTo7Bit(ConvertJohabFamily(from, CodeSangyong, code));
    }
    return ConvertJohabFamily(from, to, code);
}

WORD ConvertJohabFamily(int16 from, int16 to, WORD code) noexcept {
    if (!IsFieldCode(from) || !IsFieldCode(to)) {
        return 0;
    }
    const FieldDecodeTable& decode = FieldDecode[from - 1];
    const int initial = decode.initial[InitialField(code)];
    const int vowel = decode.vowel[VowelField(code)];
    const int final = decode.final[FinalField(code)];
    if (initial < 0 || vowel < 0 || final < 0) {
        return 0;
    }
    const FieldEncodeTable& encode = FieldEncode[to - 1];
    return static_cast<WORD>(0x8000 + (encode.initial[initial] << 10) + (encode.vowel[vowel] << 5) +
                             encode.final[final]);
}

WORD JohabToKS(WORD code) noexcept {
    if (const int n = FindKSSyllable(code); n >= 0) {
        return Pair(0xB0 + n / 94, 0xA1 + n % 94);
    }
    if (const int j = FindKSJamo(code); j >= 0) {
        return static_cast<WORD>(0xA4A1 + j);
    }
    // The symbols and Hanja of Johab's symbol region, and the special
    // characters, each of which is also a KS symbol.
    const KSSymbol* symbol =
        IsSpecialChar(code) ? FindKSSymbolOfSpecialChar(code) : FindKSSymbolByJohab(code);
    return symbol ? symbol->ks : 0;
}

WORD KSToJohab(WORD code) noexcept {
    const int h = code >> 8;
    const int l = code & 0xFF;
    if (h == 0xA4 && l >= 0xA1 && l <= 0xD3) {
        return KSJamoTable[l - 0xA1];
    }
    if (h >= 0xB0 && h <= 0xC8 && l >= 0xA1 && l <= 0xFE) {
        return KSSyllableTable[(h - 0xB0) * 94 + (l - 0xA1)];
    }
    // Every other KS X 1001 character, at its place in Johab's symbol region.
    const KSSymbol* symbol = FindKSSymbolByKS(code);
    return symbol ? symbol->johab : 0;
}

WORD JohabTo7Bit(WORD code) noexcept {
    if (const int n = FindSevenBitSyllable(code); n >= 0) {
        if (n <= 41) {
            return Pair(0x5F, 0x55 + n);
        }
        if (n <= 134) {
            return Pair(0x60, RunByte(n - 42));
        }
        if (n <= 966) {
            return Pair(0x61 + (n - 135) / 32, 0x40 + (n - 135) % 32);
        }
        if (n <= 1245) {
            return Pair(0x7B + (n - 967) / 93, RunByte((n - 967) % 93));
        }
        return Pair(0x7E, RunByte(n - 1246));
    }
    if (const int j = FindKSJamo(code); j >= 0) {
        return Pair(0x5F, RunByte(j));
    }
    return code; // written in Johab; 0 stays 0
}

WORD SevenBitToJohab(WORD code) noexcept {
    const int h = code >> 8;
    const int l = code & 0xFF;
    const int lp = l == 0x21 ? 0x22 : l; // the run's first byte stands for 0x22
    if (l == 0x22) {
        return code;
    }
    if (h >= 0x61 && h <= 0x7A) {
        return l >= 0x40 && l <= 0x5F ? SevenBitTable[135 + (h - 0x61) * 32 + (l - 0x40)] : code;
    }
    switch (h) {
    case 0x5F:
        // Below 0x21 lies before the first jamo: no character (two spaces).
        return l < 0x55 ? At(KSJamoTable, lp - 0x22) : At(SevenBitTable, l - 0x55);
    case 0x60:
        return At(SevenBitTable, 42 + lp - 0x22);
    case 0x7B:
    case 0x7C:
    case 0x7D:
        // Past entry 1316 (0x7D above 0xC5): no character.
        return At(SevenBitTable, 967 + (h - 0x7B) * 93 + lp - 0x22);
    case 0x7E:
        return l > 0x68 ? code : At(SevenBitTable, 1246 + lp - 0x22);
    default:
        return 0;
    }
}
