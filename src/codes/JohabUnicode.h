#pragma once
// Johab <-> Unicode, for the desktop clipboard and hanconv.
//
// Johab side: modern syllables, the 51 compatibility jamo, incomplete
// syllables (a part missing: written as conjoining jamo with fillers, so they
// come back unchanged), the KS C 5601 symbols and Hanja of Johab's symbol
// region, and the special characters (0xD4 xx) through the special-character
// table. A one-byte character is ASCII.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

// Where a Unicode character is both a KS symbol and a special character:
// text is held with the KS symbol, as standard files have it; the special
// one is what the special-character keyboard types.
enum class SymbolPreference { KSSymbols, SpecialChars };

inline constexpr char32_t ReplacementChar = 0xFFFD;
inline constexpr int MaxUnicodePerJohab = 3;

// The Unicode characters of one two-byte Johab code (1 to 3 of them), or 0
// when it has none (an invalid code, a special character without a picture).
int JohabToUnicode(WORD code, std::span<char32_t, MaxUnicodePerJohab> out) noexcept;

// The same as a reader expects it: a lone jamo or an incomplete syllable
// becomes compatibility jamo, one for each part it has (a lone ㅋ is U+314B,
// an initial ㅋ with a final ㅋ and no vowel U+314B U+314B, the blank cell
// the Hangul filler U+3164); everything else as JohabToUnicode. These do not
// convert back to the same Johab code (ㅋㅋ reads back as two jamo).
int JohabToReadableUnicode(WORD code, std::span<char32_t, MaxUnicodePerJohab> out) noexcept;

// The Johab code of the character(s) at the start of text, 0 when it has none.
// `consumed` gets how many were used (a conjoining sequence takes up to 3;
// always at least 1).
WORD UnicodeToJohab(std::span<const char32_t> text, std::size_t& consumed,
                    SymbolPreference preference = SymbolPreference::KSSymbols) noexcept;

// The Unicode character of a special character's glyph number 1-125, 0 if none.
char32_t SpecialCharToUnicode(int glyph) noexcept;
// The glyph number of a Unicode character among the special characters, 0 if none.
int UnicodeToSpecialChar(char32_t c) noexcept;

// One UTF-8 sequence at p (at most `available` bytes): the character, or
// ReplacementChar for a malformed sequence; `length` gets the bytes used (>= 1).
char32_t DecodeUtf8(const BYTE* p, std::size_t available, std::size_t& length) noexcept;
// Appends the UTF-8 form of c.
void AppendUtf8(std::string& out, char32_t c);

// Whole texts. A two-byte character with no Unicode becomes U+FFFD; a
// character with no Johab form (U+FFFD among them) is left out, or becomes
// the byte `replacement` when that is not 0 (the clipboard pastes "?" so the
// reader sees where something was). Each counts in *unconverted when given.
std::string JohabToUtf8(std::span<const BYTE> johab, int* unconverted = nullptr);
// The same with JohabToReadableUnicode: for text shown to a reader.
std::string JohabToReadableUtf8(std::span<const BYTE> johab, int* unconverted = nullptr);
std::vector<BYTE> Utf8ToJohab(std::string_view utf8,
                              SymbolPreference preference = SymbolPreference::KSSymbols,
                              int* unconverted = nullptr, BYTE replacement = 0);
