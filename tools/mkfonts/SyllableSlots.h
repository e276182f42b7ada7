#pragma once
// Which glyphs of a Hangul font file a syllable is composed of: its jamo
// indices, and the initial, vowel and final glyph numbers that the set tables
// of the glyph layer choose for them.
#include <array>

#include "codes/Johab.h"
#include "glyphs/ComposeGlyph.h"

struct Jamo {
    int initial = 0; // 1-19, 0 none
    int vowel = 0;   // 1-21, 0 none
    int final = 0;   // 1-27, 0 none
};

inline constexpr char32_t FirstSyllable = 0xAC00;
inline constexpr char32_t LastSyllable = 0xD7A3;
inline constexpr int SyllableCount = 11172;

// Unicode orders the modern syllables by initial, vowel and final in the
// same jamo orders as the Johab fields, so the indices are arithmetic.
constexpr Jamo JamoOfSyllable(char32_t c) {
    const int s = static_cast<int>(c - FirstSyllable);
    return {s / 588 + 1, s % 588 / 28 + 1, s % 28};
}

constexpr WORD JohabOf(const Jamo& j) {
    return JohabFromIndices(j.initial, j.vowel, j.final);
}

// Glyph numbers of the initial, vowel and final; 0 where the part is absent.
constexpr std::array<int, 3> SlotsOf(const Jamo& j) {
    const bool hasFinal = j.final != 0;
    const int initialSet = hasFinal ? InitialSetFinal[j.vowel] : InitialSetPlain[j.vowel];
    return {
        j.initial == 0 ? 0 : InitialGlyphBase + InitialsPerSet * initialSet + j.initial,
        j.vowel == 0 ? 0
                     : VowelGlyphBase + VowelsPerSet * VowelSetOf(j.initial, hasFinal) + j.vowel,
        hasFinal ? FinalGlyphBase + FinalsPerSet * FinalSetOfVowel[j.vowel] + j.final : 0,
    };
}
