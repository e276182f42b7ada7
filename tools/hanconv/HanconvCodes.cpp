/*
 * Gives the codes their command-line names and converts single two-byte characters with Johab as
 * the pivot. A caller asks StartsPair whether two bytes belong together, passes the pair to
 * DecodeToJohab and may pass the result to EncodeFromJohab. Zero means "no such character" on both
 * sides, so it travels through the chain without a check in between. The name functions share one
 * table, whose order is also the order of the printed list.
 */
#include "hanconv/HanconvCodes.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "codes/CodeConversion.h"
#include "codes/HangulCode.h"
#include "codes/HangulCodeNames.h"
#include "codes/Johab.h"
#include "codes/JohabUnicode.h"
#include "codes/KSSymbolTable.h"

namespace hanconv {

namespace {

struct CodeNames {
    int code;
    std::array<std::string_view, 3> names; // the first is the canonical one
};

constexpr std::array<CodeNames, 8> kCodes = {{
    {CodeSangyong, {"johab", "sangyong", ""}},
    {CodeSamsung, {"samsung", "", ""}},
    {CodeGeumseong, {"geumseong", "", ""}},
    {CodeDokkaebi, {"dokkaebi", "", ""}},
    {CodeKSJ, {"ksj", "", ""}},
    {CodeKSWansung, {"euc-kr", "ks", "wansung"}},
    {Code7Bit, {"7bit", "", ""}},
    {CodeUtf8, {"utf-8", "utf8", ""}},
}};

// The sizes are compared first because std::equal takes its length from a alone. The casts are
// needed because tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsLineEnd(BYTE b) {
    return b == '\n' || b == '\r';
}

} // namespace

std::optional<int> ParseCode(std::string_view text) {
    // Only 1 to 7 are numbers here; "8" falls through to the names and is unknown, though CodeUtf8
    // is 8.
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '7') {
        return text[0] - '0';
    }
    for (const auto& entry : kCodes) {
        for (std::string_view name : entry.names) {
            // Empty slots are passed over, so an empty argument matches no code.
            if (!name.empty() && SameName(name, text)) {
                return entry.code;
            }
        }
    }
    return std::nullopt;
}

std::string_view CodeName(int code) {
    for (const auto& entry : kCodes) {
        if (entry.code == code) {
            return entry.names[0];
        }
    }
    return "?";
}

std::string CodeList() {
    std::string out;
    for (const auto& entry : kCodes) {
        std::string names;
        for (std::string_view name : entry.names) {
            if (!name.empty()) {
                names += (names.empty() ? "" : ", ") + std::string(name);
            }
        }
        // A code that ParseCode takes only by name gets blanks in place of a number.
        std::string line = entry.code <= Code7Bit ? std::to_string(entry.code) + "  " : "   ";
        line += names;
        if (const auto* row = FindCodeNames(entry.code)) {
            // Names start at column 24, or two spaces on if the line is longer: 18 characters are
            // padded to 24, but 23 to 25.
            line.resize(std::max<std::size_t>(line.size() + 2, 24), ' ');
            line += JohabToUtf8(row->statusBox.bytes());
        }
        out += line + "\n";
    }
    return out;
}

bool StartsPair(int code, BYTE b, BYTE next) noexcept {
    // A high byte just before a line end stays single, so the line break is not swallowed as a
    // second byte. Callers can pass '\n' for the end of the text too.
    if (IsLineEnd(next)) {
        return false;
    }
    if (code == Code7Bit) {
        // Johab bytes stand in 7-bit files for syllables the code lacks.
        return b >= 0x80 || BeginsTwoByteChar(Code7Bit, b, next);
    }
    return b >= 0x80;
}

WORD DecodeToJohab(int code, WORD pair) noexcept {
    switch (code) {
    case CodeSangyong:
        if (IsValidJohab(pair) || FindKSSymbolByJohab(pair) != nullptr) {
            return pair;
        }
        // Special characters count only with a second byte from 0x81 to 0xFD, so 0xFE and 0xFF
        // give 0.
        if (IsSpecialChar(pair) && LowByte(pair) >= 0x81 && LowByte(pair) <= 0xFD) {
            return pair;
        }
        return 0;
    case CodeSamsung:
    case CodeGeumseong:
    case CodeDokkaebi:
    case CodeKSJ:
        return ConvertJohabFamily(static_cast<int16>(code), CodeSangyong, pair);
    case CodeKSWansung: {
        // Hangul is tried first; the symbol table is searched only when that gives 0.
        if (const WORD j = KSToJohab(pair)) {
            return j;
        }
        const KSSymbol* symbol = FindKSSymbolByKS(pair);
        return symbol ? symbol->johab : 0;
    }
    case Code7Bit: {
        // A pair with the high bit set is Johab already, the case StartsPair lets through, and is
        // only checked.
        if (pair >= 0x8000) {
            return IsValidJohab(pair) ? pair : 0;
        }
        const WORD j = SevenBitToJohab(pair);
        return IsValidJohab(j) ? j : 0;
    }
    default:
        return 0;
    }
}

WORD EncodeFromJohab(int code, WORD johab) noexcept {
    if (johab == 0) {
        return 0;
    }
    switch (code) {
    case CodeSangyong:
        return johab;
    case CodeSamsung:
    case CodeGeumseong:
    case CodeDokkaebi:
    case CodeKSJ:
        return ConvertJohabFamily(CodeSangyong, static_cast<int16>(code), johab);
    case CodeKSWansung: {
        if (const WORD ks = JohabToKS(johab)) {
            return ks;
        }
        const KSSymbol* symbol = FindKSSymbolByJohab(johab);
        return symbol ? symbol->ks : 0;
    }
    case Code7Bit: {
        const WORD seven = JohabTo7Bit(johab);
        return seven < 0x8000 ? seven : 0; // still Johab: the code has no such syllable
    }
    default:
        return 0;
    }
}

} // namespace hanconv
