/*
 * Translates between Johab and Unicode, one character at a time and for whole UTF-8 texts. Johab
 * text is walked byte by byte in ToUtf8, which is handed either the exact or the readable
 * character conversion and writes the result with AppendUtf8. The way back first decodes the whole
 * UTF-8 text to code points, because UnicodeToJohab may need up to three of them for one Johab
 * code. Each step reports how much input it used, and the loops rely on that to advance.
 */
#include "codes/JohabUnicode.h"

#include <array>

#include "codes/CodeConversion.h"
#include "codes/Johab.h"
#include "codes/JohabLiteral.h"
#include "codes/KSJamoTable.h"
#include "codes/KSSymbolTable.h"
#include "codes/SpecialChars.h"

namespace {

constexpr char32_t ChoseongBase = 0x1100; // 19 modern initials
constexpr char32_t ChoseongFiller = 0x115F;
constexpr char32_t JungseongFiller = 0x1160;
constexpr char32_t JungseongBase = 0x1161; // 21 modern vowels
// Index 0, no final, has no code point in this range: a missing final is simply not written.
constexpr char32_t JongseongBase = 0x11A8; // 27 modern finals (base is index 1)

bool IsChoseong(char32_t c) {
    return c == ChoseongFiller || (c >= ChoseongBase && c < ChoseongBase + InitialCount);
}
bool IsJungseong(char32_t c) {
    return c == JungseongFiller || (c >= JungseongBase && c < JungseongBase + VowelCount);
}
// Unlike the two tests above there is no filler to accept, since a sequence without a final just
// ends after the vowel.
bool IsJongseong(char32_t c) {
    return c >= JongseongBase && c < JongseongBase + FinalCount;
}

// Only for a character that passed IsChoseong. The filler gives 0 and U+1112 gives 0x12 + 1 = 19,
// the last initial.
int ChoseongIndex(char32_t c) {
    return c == ChoseongFiller ? 0 : static_cast<int>(c - ChoseongBase) + 1;
}
int JungseongIndex(char32_t c) {
    return c == JungseongFiller ? 0 : static_cast<int>(c - JungseongBase) + 1;
}

} // namespace

namespace {
// The special font's table of Unicode values, by glyph number.
constexpr const auto& SpecialUnicode = SpecialCharUnicode;
} // namespace

char32_t SpecialCharToUnicode(int glyph) noexcept {
    // Glyph 0 is refused, and the table size is checked as well, so a shorter table is not read
    // past its end.
    if (glyph < 1 || glyph > 125 || static_cast<std::size_t>(glyph) >= SpecialUnicode.size()) {
        return 0;
    }
    return static_cast<char32_t>(SpecialUnicode[glyph]);
}

// A linear search from glyph 1, so if two glyphs share a character the lower number is returned.
// Zero is turned away first because a zero entry in the table means that the glyph has no
// character.
int UnicodeToSpecialChar(char32_t c) noexcept {
    if (c == 0) {
        return 0;
    }
    for (int glyph = 1; glyph <= 125 && static_cast<std::size_t>(glyph) < SpecialUnicode.size();
         ++glyph) {
        if (static_cast<char32_t>(SpecialUnicode[glyph]) == c) {
            return glyph;
        }
    }
    return 0;
}

// The tests run from special characters to Hangul to KS symbols. Only the first returned number of
// entries in out is meaningful; for a special character without Unicode, out[0] is set to 0 and
// the result is 0.
int JohabToUnicode(WORD code, std::span<char32_t, MaxUnicodePerJohab> out) noexcept {
    if (IsSpecialChar(code)) {
        const int second = LowByte(code);
        const char32_t c =
            second >= 0x81 && second <= 0xFD ? SpecialCharToUnicode(second - 0x80) : 0;
        out[0] = c;
        return c != 0 ? 1 : 0;
    }
    if (IsValidJohab(code)) {
        const int i = JohabInitialIndex[InitialField(code)];
        const int v = JohabVowelIndex[VowelField(code)];
        const int f = JohabFinalIndex[FinalField(code)];
        if (i > 0 && v > 0) {
            // Unicode orders syllables by initial, vowel and final, with 28 final slots including
            // none. For 한 the indices are 19, 1 and 4: (18 * 21 + 0) * 28 + 4 = 10588, and 0xAC00
            // + 10588 = U+D55C.
            out[0] = 0xAC00 + static_cast<char32_t>(((i - 1) * VowelCount + (v - 1)) * 28 + f);
            return 1;
        }
        // KSJamoTable holds lone finals only for the eleven clusters. A lone final ㄱ (0x8442) is
        // not in it and goes on to the filler form below, which keeps it distinct from the lone
        // initial ㄱ (0x8841).
        if (const int j = FindKSJamo(code); j >= 0) {
            out[0] = 0x3131 + static_cast<char32_t>(j);
            return 1;
        }
        // Both the initial and the vowel are written even when missing, so that UnicodeToJohab can
        // gather the sequence into one code again. 0x8442 becomes U+115F U+1160 U+11A8.
        out[0] = i > 0 ? ChoseongBase + static_cast<char32_t>(i - 1) : ChoseongFiller;
        out[1] = v > 0 ? JungseongBase + static_cast<char32_t>(v - 1) : JungseongFiller;
        if (f > 0) {
            out[2] = JongseongBase + static_cast<char32_t>(f - 1);
            return 3;
        }
        return 2;
    }
    if (const KSSymbol* s = FindKSSymbolByJohab(code)) {
        out[0] = s->unicode;
        return 1;
    }
    return 0;
}

namespace {

// Compatibility jamo U+3131-U+3163 (KSJamoTable's order) and the Hangul
// filler, which KS C 5601 also has (0xA4D4).
constexpr char32_t CompatibilityJamoBase = 0x3131;
constexpr char32_t HangulFiller = 0x3164;

} // namespace

int JohabToReadableUnicode(WORD code, std::span<char32_t, MaxUnicodePerJohab> out) noexcept {
    if (!IsValidJohab(code)) {
        return JohabToUnicode(code, out);
    }
    const int i = JohabInitialIndex[InitialField(code)];
    const int v = JohabVowelIndex[VowelField(code)];
    const int f = JohabFinalIndex[FinalField(code)];
    // Past this test the initial and the vowel are not both present, so at most two jamo are
    // written below.
    if (i > 0 && v > 0) {
        return JohabToUnicode(code, out);
    }
    int n = 0;
    // Each part is asked for with the other two at 0, so KSJamoOfLonePart cannot return -1 here.
    // An initial ㄱ with a final ㄴ gives entries 0 and 3, that is U+3131 U+3134.
    if (i > 0) {
        out[n++] = CompatibilityJamoBase + static_cast<char32_t>(KSJamoOfLonePart(i, 0, 0));
    }
    if (v > 0) {
        out[n++] = CompatibilityJamoBase + static_cast<char32_t>(KSJamoOfLonePart(0, v, 0));
    }
    if (f > 0) {
        out[n++] = CompatibilityJamoBase + static_cast<char32_t>(KSJamoOfLonePart(0, 0, f));
    }
    if (n == 0) {
        out[n++] = HangulFiller;
    }
    return n;
}

WORD UnicodeToJohab(std::span<const char32_t> text, std::size_t& consumed,
                    SymbolPreference preference) noexcept {
    // Set before any return, so a character without a Johab form is still stepped over; only empty
    // text leaves it at 0.
    consumed = 1;
    if (text.empty()) {
        consumed = 0;
        return 0;
    }
    const char32_t c = text[0];
    if (const WORD hangul = JohabOfHangul(c)) {
        return hangul;
    }
    // Conjoining jamo: initial (or filler), vowel (or filler), optional final.
    if (IsChoseong(c) || IsJungseong(c) || IsJongseong(c)) {
        int i = 0;
        int v = 0;
        int f = 0;
        std::size_t n = 0;
        // Index 0 exists because empty text has already returned. The later reads check the size
        // first.
        if (IsChoseong(text[n])) {
            i = ChoseongIndex(text[n++]);
        }
        // A final is taken only after a vowel or vowel filler. An initial directly followed by a
        // final therefore uses one character, and the final becomes a code of its own on the next
        // call.
        if (n < text.size() && IsJungseong(text[n])) {
            v = JungseongIndex(text[n++]);
            if (n < text.size() && IsJongseong(text[n])) {
                f = static_cast<int>(text[n++] - JongseongBase) + 1;
            }
        } else if (n == 0) { // a final on its own
            f = static_cast<int>(text[n++] - JongseongBase) + 1;
        }
        consumed = n;
        return JohabFromIndices(i, v, f);
    }
    // Kept away from the table searches, so the mark for broken input always counts as
    // unconverted.
    if (c == ReplacementChar) {
        return 0;
    }
    const int special = UnicodeToSpecialChar(c);
    const KSSymbol* symbol = FindKSSymbolByUnicode(c);
    const WORD specialCode =
        special ? JohabValue(SpecialCharLead, static_cast<BYTE>(0x80 + special)) : 0;
    const WORD symbolCode = symbol ? symbol->johab : 0;
    // The preference matters only when both codes exist; otherwise the one that was found is used.
    // Glyph 5, for example, has the code 0xD485.
    if (preference == SymbolPreference::SpecialChars) {
        return specialCode ? specialCode : symbolCode;
    }
    return symbolCode ? symbolCode : specialCode;
}

// Reads p[0] unchecked, so available must be at least 1.
char32_t DecodeUtf8(const BYTE* p, std::size_t available, std::size_t& length) noexcept {
    length = 1;
    const BYTE b0 = p[0];
    if (b0 < 0x80) {
        return b0;
    }
    int extra = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
        // The smallest value that needs this many bytes; anything below it is an overlong form and
        // is rejected after the loop.
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
        minimum = 0x10000;
    } else {
        return ReplacementChar;
    }
    // A cut or broken sequence is one replacement for the bytes it got right.
    for (int k = 1; k <= extra; ++k) {
        // The length stops before the offending byte, which is then read as a new start. E3 84 at
        // the end of the text gives one replacement of length 2.
        if (static_cast<std::size_t>(k) >= available || (p[k] & 0xC0) != 0x80) {
            length = static_cast<std::size_t>(k);
            return ReplacementChar;
        }
        c = (c << 6) | (p[k] & 0x3F);
    }
    // Here length is still 1, so the continuation bytes are read again one by one: C0 80 yields
    // two replacements.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return ReplacementChar;
    }
    length = static_cast<std::size_t>(extra) + 1;
    return c;
}

// Does not check c, which must be at most U+10FFFF. U+D55C takes the three-byte branch and becomes
// ED 95 9C.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

using ToUnicode = int (*)(WORD, std::span<char32_t, MaxUnicodePerJohab>) noexcept;

std::string ToUtf8(std::span<const BYTE> johab, int* unconverted, ToUnicode toUnicode) {
    std::string out;
    // Two Johab bytes usually become one three-byte UTF-8 character; longer results just make the
    // string grow.
    out.reserve(johab.size() * 3 / 2);
    int missing = 0;
    for (std::size_t i = 0; i < johab.size(); ++i) {
        const BYTE b = johab[i];
        if (b < 0x80) {
            out += static_cast<char>(b);
            continue;
        }
        std::array<char32_t, MaxUnicodePerJohab> cps{};
        // A first byte with nothing after it counts as unconverted and becomes one U+FFFD.
        const int n = i + 1 < johab.size() ? toUnicode(JohabValue(b, johab[i + 1]), cps) : 0;
        if (n == 0) {
            AppendUtf8(out, ReplacementChar);
            ++missing;
        }
        for (int k = 0; k < n; ++k) {
            AppendUtf8(out, cps[k]);
        }
        ++i; // the second byte, whatever its value
    }
    if (unconverted) {
        *unconverted = missing;
    }
    return out;
}

} // namespace

std::string JohabToUtf8(std::span<const BYTE> johab, int* unconverted) {
    return ToUtf8(johab, unconverted, JohabToUnicode);
}

std::string JohabToReadableUtf8(std::span<const BYTE> johab, int* unconverted) {
    return ToUtf8(johab, unconverted, JohabToReadableUnicode);
}

std::vector<BYTE> Utf8ToJohab(std::string_view utf8, SymbolPreference preference, int* unconverted,
                              BYTE replacement) {
    const auto* bytes = reinterpret_cast<const BYTE*>(utf8.data());
    std::vector<char32_t> cps;
    // Every decoded character uses at least one byte, so the byte count is an upper bound.
    cps.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = 1;
        cps.push_back(DecodeUtf8(bytes + i, utf8.size() - i, length));
        i += length;
    }
    std::vector<BYTE> out;
    out.reserve(utf8.size());
    int missing = 0;
    for (std::size_t i = 0; i < cps.size();) {
        if (cps[i] < 0x80) {
            out.push_back(static_cast<BYTE>(cps[i++]));
            continue;
        }
        std::size_t consumed = 1;
        // The span runs to the end of the text so that a conjoining sequence can be seen whole.
        const WORD code =
            UnicodeToJohab(std::span<const char32_t>(cps).subspan(i), consumed, preference);
        if (code != 0) {
            out.push_back(HighByte(code));
            out.push_back(LowByte(code));
        } else {
            // Counted whether or not a replacement byte is written, so a caller can learn of
            // characters that were dropped.
            ++missing;
            if (replacement != 0) {
                out.push_back(replacement);
            }
        }
        i += consumed;
    }
    if (unconverted) {
        *unconverted = missing;
    }
    return out;
}
