#pragma once
// Korean literals written in Korean letters and turned into Johab bytes at
// compile time, so source stays readable and no run-time conversion is needed:
//
//     constexpr auto kTitle = Johab("상용 조합형");
//     static_assert(kTitle.size() == 11);
//
// Accepted: ASCII (unchanged), the modern syllables U+AC00-U+D7A3 and the
// compatibility jamo U+3131-U+3163 (as lone jamo). Any other character, or
// malformed UTF-8, is a compile error.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "codes/Johab.h"
#include "codes/KSJamoTable.h"

// A zero-terminated Johab byte string of at most N - 1 bytes; size() counts
// the bytes before the terminating zero.
template <std::size_t N>
struct JohabText {
    std::array<BYTE, N> text{};
    std::size_t length = 0;

    constexpr std::size_t size() const noexcept { return length; }
    constexpr bool empty() const noexcept { return length == 0; }
    constexpr const BYTE* data() const noexcept { return text.data(); }
    constexpr const BYTE* begin() const noexcept { return text.data(); }
    constexpr const BYTE* end() const noexcept { return text.data() + length; }
    constexpr BYTE operator[](std::size_t i) const noexcept { return text[i]; }
    constexpr std::span<const BYTE> bytes() const noexcept { return {text.data(), length}; }
    // For the platform calls that take text as char (MessageBox, captions).
    const char* c_str() const noexcept { return reinterpret_cast<const char*>(text.data()); }
    std::string_view view() const noexcept { return {c_str(), length}; }
};

// Johab code of one Unicode Hangul character: a modern syllable U+AC00-U+D7A3
// or a compatibility jamo U+3131-U+3163 (as a lone jamo); 0 for any other.
constexpr WORD JohabOfHangul(char32_t c) noexcept {
    if (c >= 0xAC00 && c <= 0xD7A3) {
        const unsigned s = c - 0xAC00;
        return JohabFromIndices(static_cast<int>(s / 588) + 1, static_cast<int>(s % 588 / 28) + 1,
                                static_cast<int>(s % 28));
    }
    if (c >= 0x3131 && c <= 0x3163) {
        // U+3131-U+3163 run in the order of KS C 5601 row 0xA4.
        return KSJamoTable[c - 0x3131];
    }
    return 0;
}

namespace johab_literal_detail {

// Not constexpr on purpose: reaching one of these during constant evaluation
// stops the compile with its name in the diagnostic.
void malformed_utf8_in_korean_literal();
void character_has_no_johab_form();
void literal_has_wrong_byte_length();

// constexpr, not consteval: it only ever runs inside the consteval entry
// points below, and some compilers reject one consteval call nested in another.
template <std::size_t N>
constexpr JohabText<N> Encode(const char (&utf8)[N]) {
    JohabText<N> out{};
    std::size_t o = 0;
    std::size_t i = 0;
    while (i < N && utf8[i] != 0) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        if (b0 < 0x80) {
            out.text[o++] = b0;
            ++i;
            continue;
        }
        // Every accepted non-ASCII character is a three-byte sequence.
        if ((b0 & 0xF0) != 0xE0 || i + 2 >= N) {
            malformed_utf8_in_korean_literal();
        }
        const auto b1 = static_cast<unsigned char>(utf8[i + 1]);
        const auto b2 = static_cast<unsigned char>(utf8[i + 2]);
        if ((b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) {
            malformed_utf8_in_korean_literal();
        }
        const char32_t c = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
        const WORD code = JohabOfHangul(c);
        if (code == 0) {
            character_has_no_johab_form();
        }
        out.text[o++] = HighByte(code);
        out.text[o++] = LowByte(code);
        i += 3;
    }
    out.length = o;
    return out;
}

} // namespace johab_literal_detail

// The Johab bytes of a UTF-8 literal, computed at compile time.
template <std::size_t N>
consteval JohabText<N> Johab(const char (&utf8)[N]) {
    return johab_literal_detail::Encode(utf8);
}

// The same, with the byte length the literal must have checked at compile time.
template <std::size_t Length, std::size_t N>
consteval JohabText<N> JohabOfLength(const char (&utf8)[N]) {
    const JohabText<N> out = johab_literal_detail::Encode(utf8);
    if (out.size() != Length) {
        johab_literal_detail::literal_has_wrong_byte_length();
    }
    return out;
}

// The same, held in a string of a fixed capacity, so literals of different
// lengths can stand side by side in one table. Too long is a compile error.
template <std::size_t Capacity, std::size_t N>
consteval JohabText<Capacity> JohabIn(const char (&utf8)[N]) {
    const JohabText<N> encoded = johab_literal_detail::Encode(utf8);
    if (encoded.size() >= Capacity) {
        johab_literal_detail::literal_has_wrong_byte_length();
    }
    JohabText<Capacity> out{};
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        out.text[i] = encoded.text[i];
    }
    out.length = encoded.size();
    return out;
}
