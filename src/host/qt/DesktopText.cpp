/*
 * Converts text between the program's Johab bytes and the desktop's UTF-8, for display and for the
 * clipboard. The two converters forward to the global functions of the same names, and the other
 * functions build on them. Display text is first tested for being UTF-8 already, while the
 * clipboard pair also translates line ends and the terminating zero.
 */
#include "host/qt/DesktopText.h"

#include <algorithm>
#include <cstring>

#include "codes/Johab.h"
#include "codes/JohabUnicode.h"

namespace qthost {

std::string JohabToUtf8(std::span<const BYTE> johab) {
    // The leading :: is needed: without it the name would find this function again and recurse.
    return ::JohabToUtf8(johab);
}

std::vector<BYTE> Utf8ToJohab(std::string_view utf8, int* unconverted) {
    // A KS symbol is held as the KS symbol, as a file read in UTF-8 holds
    // it; what has no Johab form at all is shown as "?".
    return ::Utf8ToJohab(utf8, SymbolPreference::KSSymbols, unconverted, '?');
}

bool IsUtf8BeyondAscii(std::string_view bytes) {
    bool beyond = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t c = 0;
        // Stray continuation bytes, C0, C1 and anything above F4 cannot start a character.
        // Starting at C2 also rules out overlong two-byte forms, so the check further down needs
        // only the longer ones.
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
            c = b0 & 0x1Fu;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            c = b0 & 0x0Fu;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            c = b0 & 0x07u;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text makes the whole string fail, not just its last
        // character.
        if (i + length > bytes.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(bytes[i + k]);
            if ((b & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits: EA B0 80 goes from 0xA to 0x2B0 to 0xAC00.
            c = (c << 6) | (b & 0x3Fu);
        }
        // Overlong forms, surrogates and values past Unicode are not UTF-8.
        if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
            (c >= 0xD800 && c <= 0xDFFF)) {
            return false;
        }
        beyond = true;
        i += length;
    }
    return beyond;
}

QString JohabToDisplay(const char* johab) {
    if (johab == nullptr) {
        return {};
    }
    const std::string_view text(johab);
    // Pure ASCII answers false here and takes the Johab path below.
    if (IsUtf8BeyondAscii(text)) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    const auto* bytes = reinterpret_cast<const BYTE*>(johab);
    const std::string utf8 = JohabToUtf8({bytes, text.size()});
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ClipboardToDesktop(std::span<const BYTE> clipboardBytes) {
    // With no zero byte, find returns the end and the whole span is converted.
    const auto zero = std::find(clipboardBytes.begin(), clipboardBytes.end(), BYTE{0});
    const std::string utf8 =
        JohabToUtf8(clipboardBytes.first(static_cast<std::size_t>(zero - clipboardBytes.begin())));
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Only a CR directly before LF is dropped; a lone CR is kept.
        if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') {
            continue; // CR LF becomes LF
        }
        out += utf8[i];
    }
    return out;
}

std::string UnconvertedPasteText(int unconverted) {
    if (unconverted <= 0) {
        return {};
    }
    const bool one = unconverted == 1;
    return "The pasted text holds " + std::to_string(unconverted) +
           (one ? " character that has" : " characters that have") +
           " no form the editor can hold; " + (one ? "it is" : "each is") + " pasted as \"?\".";
}

std::vector<BYTE> DesktopToClipboard(std::string_view utf8, int* unconverted) {
    const std::vector<BYTE> johab = Utf8ToJohab(utf8, unconverted);
    std::vector<BYTE> out;
    // Room for some added CRs and the final zero; the vector still grows if there are more line
    // ends.
    out.reserve(johab.size() + johab.size() / 8 + 1);
    for (std::size_t i = 0; i < johab.size(); ++i) {
        const BYTE b = johab[i];
        if (b == 0) {
            break; // the program's text ends at its first zero byte
        }
        // CR LF, a lone CR and a lone LF each count as one line end, so LF CR LF gives two CR LF
        // pairs. The LF after a CR is skipped to avoid a third.
        if (b == '\r' || b == '\n') {
            out.push_back('\r');
            out.push_back('\n');
            if (b == '\r' && i + 1 < johab.size() && johab[i + 1] == '\n') {
                ++i;
            }
            continue;
        }
        out.push_back(b);
    }
    // Added even for empty input, so the result is never empty.
    out.push_back(0);
    return out;
}

} // namespace qthost
