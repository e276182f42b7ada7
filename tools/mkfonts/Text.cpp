/*
 * Turns UTF-32 text into Johab bytes, and UTF-8 into UTF-32 and back. ToJohab picks a code by
 * range, the special-character table coming last, and writes two bytes for it.
 */
#include "Text.h"

#include "SyllableSlots.h"
#include "codes/KSJamoTable.h"
#include "codes/SpecialChars.h"

std::vector<BYTE> ToJohab(std::u32string_view text) {
    std::vector<BYTE> out;
    for (const char32_t c : text) {
        // Zero stands for "no code found" and ends as a single '?'.
        WORD code = 0;
        if (c < 0x80) {
            out.push_back(static_cast<BYTE>(c));
            continue;
        }
        if (c >= FirstSyllable && c <= LastSyllable) {
            code = JohabOf(JamoOfSyllable(c));
        } else if (c >= 0x3131 && c < 0x3131 + KSJamoCount) {
            code = KSJamoTable[c - 0x3131];
        } else {
            // Index 0 is never matched; the index found goes into the low byte as 0x80 + g.
            for (std::size_t g = 1; g < SpecialCharUnicode.size(); ++g) {
                if (SpecialCharUnicode[g] == c) {
                    code = static_cast<WORD>((SpecialCharLead << 8) | (0x80 + g));
                }
            }
        }
        if (code == 0) {
            out.push_back('?');
        } else {
            // Lead byte first, whatever the host's byte order.
            out.push_back(HighByte(code));
            out.push_back(LowByte(code));
        }
    }
    return out;
}

std::u32string FromUtf8(std::string_view s) {
    std::u32string out;
    // The body advances i itself, past the lead byte and then each continuation byte.
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int more = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three
        // continuation bytes. EA B0 80 gives 0xA, then 0x2B0, then 0xAC00.
        char32_t c = more == 0 ? b : b & (0x3F >> more);
        ++i;
        // The size test ends a sequence cut off by the end of the input.
        for (int n = 0; n < more && i < s.size(); ++n, ++i) {
            c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        }
        out.push_back(c);
    }
    return out;
}

std::string ToUtf8(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // Top 4 bits, then 6 and 6: 0xAC00 becomes EA B0 80.
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}
