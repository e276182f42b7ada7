#pragma once
// What a typist presses on a US keyboard to type Korean text in Hangul mode:
// each syllable split into its jamo and each jamo turned into its key of the
// 2-beolsik or the 3-beolsik layout. Written from the layouts as a typist
// knows them, apart from the engine's key tables, so the two check each other.
// Upper-case letters and the shifted symbols are typed with Shift down.
#include <array>
#include <string>
#include <string_view>

namespace typing_keys {

// Keys per jamo, in Unicode's jamo order (initial 0-18, vowel 0-20, final
// 1-27 with 0 for no final).
// clang-format off
inline constexpr std::array<std::string_view, 19> TwoInitial = {
    "r", "R", "s", "e", "E", "f", "a", "q", "Q", "t", "T", "d", "w", "W", "c", "z", "x", "v", "g"};
inline constexpr std::array<std::string_view, 21> TwoVowel = {
    "k", "o", "i", "O", "j", "p", "u", "P", "h", "hk", "ho", "hl", "y", "n", "nj", "np", "nl",
    "b", "m", "ml", "l"};
inline constexpr std::array<std::string_view, 28> TwoFinal = {
    "", "r", "R", "rt", "s", "sw", "sg", "e", "f", "fr", "fa", "fq", "ft", "fx", "fv", "fg",
    "a", "q", "qt", "t", "T", "d", "w", "c", "z", "x", "v", "g"};

// 3-beolsik: doubled initials by pressing the key twice, ㅗ and ㅜ of the
// compound vowels on their own keys / and 9, one-key compound finals where
// the layout has them.
inline constexpr std::array<std::string_view, 19> ThreeInitial = {
    "k", "kk", "h", "u", "uu", "y", "i", ";", ";;", "n", "nn", "j", "l", "ll", "o", "0", "'",
    "p", "m"};
inline constexpr std::array<std::string_view, 21> ThreeVowel = {
    "f", "r", "6", "R", "t", "c", "e", "7", "v", "/f", "/r", "/d", "4", "b", "9t", "9c", "9d",
    "5", "g", "8", "d"};
inline constexpr std::array<std::string_view, 28> ThreeFinal = {
    "", "x", "F", "xq", "s", "s!", "S", "A", "w", "D", "C", "w3", "wq", "wW", "wQ", "V",
    "z", "3", "X", "q", "2", "a", "!", "Z", "E", "W", "Q", "1"};
// clang-format on

// Symbols and digits of the 3-beolsik layout that sit on other keys: the
// character, and the key (with Shift) that gives it.
inline constexpr std::string_view ThreeSymbols = "!';/<>0123456789";
inline constexpr std::string_view ThreeSymbolKeys = "BHTGYPNM<>JKLUIO";

constexpr char ThreeSymbolKey(char c) {
    const std::size_t i = ThreeSymbols.find(c);
    return i == std::string_view::npos ? c : ThreeSymbolKeys[i];
}

// True for the characters typed with Shift on a US keyboard.
constexpr bool NeedsShift(char c) {
    if (c >= 'A' && c <= 'Z') {
        return true;
    }
    return std::string_view("~!@#$%^&*()_+{}|:\"<>?").find(c) != std::string_view::npos;
}

// The keys for UTF-8 text of modern syllables, spaces, digits and ASCII
// punctuation (no Latin letters: those are jamo keys in Hangul mode).
inline std::string KeysFor(std::string_view utf8, bool twoBeolsik) {
    std::string keys;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        if (b0 < 0x80) {
            keys += twoBeolsik ? static_cast<char>(b0) : ThreeSymbolKey(static_cast<char>(b0));
            ++i;
            continue;
        }
        const char32_t c = ((b0 & 0x0Fu) << 12) |
                           ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
                           (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
        i += 3;
        const unsigned s = c - 0xAC00;
        const unsigned l = s / 588;
        const unsigned v = s % 588 / 28;
        const unsigned t = s % 28;
        if (twoBeolsik) {
            keys.append(TwoInitial[l]).append(TwoVowel[v]).append(TwoFinal[t]);
        } else {
            keys.append(ThreeInitial[l]).append(ThreeVowel[v]).append(ThreeFinal[t]);
        }
    }
    return keys;
}

} // namespace typing_keys
