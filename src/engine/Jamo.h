#pragma once
// The jamo codes the key tables produce and the automata consume, and the
// small algebra on syllables built from them. A jamo code is a fixed base per
// role plus the jamo's 5-bit field value in the Johab code, so turning a code
// into a syllable field is one subtraction. Codes below 0x200 are plain
// characters.
#include <array>

#include "codes/Johab.h"
#include "platform/Types.h"

using JamoCode = uint16;

inline constexpr JamoCode InitialBase = 0x200;
inline constexpr JamoCode VowelBase = 0x215;
inline constexpr JamoCode FinalBase = 0x233;

// Initial consonants: 0x200 + initial field.
inline constexpr JamoCode I_FILL = 0x201;
inline constexpr JamoCode I_GIYEOK = 0x202;      // ㄱ
inline constexpr JamoCode I_SSANGGIYEOK = 0x203; // ㄲ
inline constexpr JamoCode I_NIEUN = 0x204;       // ㄴ
inline constexpr JamoCode I_DIGEUT = 0x205;      // ㄷ
inline constexpr JamoCode I_SSANGDIGEUT = 0x206; // ㄸ
inline constexpr JamoCode I_RIEUL = 0x207;       // ㄹ
inline constexpr JamoCode I_MIEUM = 0x208;       // ㅁ
inline constexpr JamoCode I_BIEUP = 0x209;       // ㅂ
inline constexpr JamoCode I_SSANGBIEUP = 0x20A;  // ㅃ
inline constexpr JamoCode I_SIOT = 0x20B;        // ㅅ
inline constexpr JamoCode I_SSANGSIOT = 0x20C;   // ㅆ
inline constexpr JamoCode I_IEUNG = 0x20D;       // ㅇ
inline constexpr JamoCode I_JIEUT = 0x20E;       // ㅈ
inline constexpr JamoCode I_SSANGJIEUT = 0x20F;  // ㅉ
inline constexpr JamoCode I_CHIEUT = 0x210;      // ㅊ
inline constexpr JamoCode I_KIEUK = 0x211;       // ㅋ
inline constexpr JamoCode I_TIEUT = 0x212;       // ㅌ
inline constexpr JamoCode I_PIEUP = 0x213;       // ㅍ
inline constexpr JamoCode I_HIEUT = 0x214;       // ㅎ

// Vowels: 0x215 + vowel field.
inline constexpr JamoCode V_FILL = 0x217;
inline constexpr JamoCode V_A = 0x218;   // ㅏ
inline constexpr JamoCode V_AE = 0x219;  // ㅐ
inline constexpr JamoCode V_YA = 0x21A;  // ㅑ
inline constexpr JamoCode V_YAE = 0x21B; // ㅒ
inline constexpr JamoCode V_EO = 0x21C;  // ㅓ
inline constexpr JamoCode V_E = 0x21F;   // ㅔ
inline constexpr JamoCode V_YEO = 0x220; // ㅕ
inline constexpr JamoCode V_YE = 0x221;  // ㅖ
inline constexpr JamoCode V_O = 0x222;   // ㅗ
inline constexpr JamoCode V_WA = 0x223;  // ㅘ
inline constexpr JamoCode V_WAE = 0x224; // ㅙ
inline constexpr JamoCode V_OE = 0x227;  // ㅚ
inline constexpr JamoCode V_YO = 0x228;  // ㅛ
inline constexpr JamoCode V_U = 0x229;   // ㅜ
inline constexpr JamoCode V_WEO = 0x22A; // ㅝ
inline constexpr JamoCode V_WE = 0x22B;  // ㅞ
inline constexpr JamoCode V_WI = 0x22C;  // ㅟ
inline constexpr JamoCode V_YU = 0x22F;  // ㅠ
inline constexpr JamoCode V_EU = 0x230;  // ㅡ
inline constexpr JamoCode V_YI = 0x231;  // ㅢ
inline constexpr JamoCode V_I = 0x232;   // ㅣ

// Final consonants: 0x233 + final field.
inline constexpr JamoCode F_NONE = 0x233; // no final at all: matches no combination
inline constexpr JamoCode F_FILL = 0x234;
inline constexpr JamoCode F_GIYEOK = 0x235;       // ㄱ
inline constexpr JamoCode F_SSANGGIYEOK = 0x236;  // ㄲ
inline constexpr JamoCode F_GIYEOK_SIOT = 0x237;  // ㄳ
inline constexpr JamoCode F_NIEUN = 0x238;        // ㄴ
inline constexpr JamoCode F_NIEUN_JIEUT = 0x239;  // ㄵ
inline constexpr JamoCode F_NIEUN_HIEUT = 0x23A;  // ㄶ
inline constexpr JamoCode F_DIGEUT = 0x23B;       // ㄷ
inline constexpr JamoCode F_RIEUL = 0x23C;        // ㄹ
inline constexpr JamoCode F_RIEUL_GIYEOK = 0x23D; // ㄺ
inline constexpr JamoCode F_RIEUL_MIEUM = 0x23E;  // ㄻ
inline constexpr JamoCode F_RIEUL_BIEUP = 0x23F;  // ㄼ
inline constexpr JamoCode F_RIEUL_SIOT = 0x240;   // ㄽ
inline constexpr JamoCode F_RIEUL_TIEUT = 0x241;  // ㄾ
inline constexpr JamoCode F_RIEUL_PIEUP = 0x242;  // ㄿ
inline constexpr JamoCode F_RIEUL_HIEUT = 0x243;  // ㅀ
inline constexpr JamoCode F_MIEUM = 0x244;        // ㅁ
inline constexpr JamoCode F_BIEUP = 0x246;        // ㅂ
inline constexpr JamoCode F_BIEUP_SIOT = 0x247;   // ㅄ
inline constexpr JamoCode F_SIOT = 0x248;         // ㅅ
inline constexpr JamoCode F_SSANGSIOT = 0x249;    // ㅆ
inline constexpr JamoCode F_IEUNG = 0x24A;        // ㅇ
inline constexpr JamoCode F_JIEUT = 0x24B;        // ㅈ
inline constexpr JamoCode F_CHIEUT = 0x24C;       // ㅊ
inline constexpr JamoCode F_KIEUK = 0x24D;        // ㅋ
inline constexpr JamoCode F_TIEUT = 0x24E;        // ㅌ
inline constexpr JamoCode F_PIEUP = 0x24F;        // ㅍ
inline constexpr JamoCode F_HIEUT = 0x250;        // ㅎ

// The first code that is a jamo rather than a plain character or the toggle.
inline constexpr JamoCode FirstJamoKey = I_GIYEOK;

// The automata tell roles apart by range only; anything from ㄱ on that is
// neither an initial nor a vowel counts as a final.
constexpr bool IsInitialJamo(JamoCode code) noexcept {
    return code >= I_GIYEOK && code <= I_HIEUT;
}
constexpr bool IsVowelJamo(JamoCode code) noexcept {
    return code >= V_A && code <= V_I;
}
constexpr bool IsFinalJamo(JamoCode code) noexcept {
    return code >= FirstJamoKey && !IsInitialJamo(code) && !IsVowelJamo(code);
}

// The part of a syllable a jamo takes.
inline constexpr int PartInitial = 0;
inline constexpr int PartVowel = 1;
inline constexpr int PartFinal = 2;

// The Johab code of three jamo codes (fills I_FILL, V_FILL, F_FILL).
constexpr uint16 ComposeSyllable(JamoCode initial, JamoCode vowel, JamoCode final) noexcept {
    return JohabFromFields(initial - InitialBase, vowel - VowelBase, final - FinalBase);
}

// The syllable with one part put in place of what it held.
constexpr uint16 ReplaceJamo(uint16 code, JamoCode jamo, int part) noexcept {
    switch (part) {
    case PartInitial:
        return static_cast<uint16>((code & 0x83FF) | ((jamo - InitialBase) << 10));
    case PartVowel:
        return static_cast<uint16>((code & 0xFC1F) | ((jamo - VowelBase) << 5));
    default:
        return static_cast<uint16>((code & 0xFFE0) | (jamo - FinalBase));
    }
}

// The jamo code a syllable holds in one part (its fill code when empty).
constexpr JamoCode JamoOf(uint16 code, int part) noexcept {
    switch (part) {
    case PartInitial:
        return static_cast<JamoCode>(InitialField(code) + InitialBase);
    case PartVowel:
        return static_cast<JamoCode>(VowelField(code) + VowelBase);
    default:
        return static_cast<JamoCode>(FinalField(code) + FinalBase);
    }
}

struct JamoCombineRow {
    int16 part;
    JamoCode current;
    JamoCode typed;
    JamoCode result;
};

// Double initials, compound vowels and compound finals, searched first row
// first. Both jamo of a final row are final codes.
// clang-format off
inline constexpr std::array<JamoCombineRow, 25> JamoCombineTable = {{
    {PartInitial, I_GIYEOK, I_GIYEOK, I_SSANGGIYEOK},   // ㄱ+ㄱ=ㄲ
    {PartInitial, I_DIGEUT, I_DIGEUT, I_SSANGDIGEUT},   // ㄷ+ㄷ=ㄸ
    {PartInitial, I_BIEUP,  I_BIEUP,  I_SSANGBIEUP},    // ㅂ+ㅂ=ㅃ
    {PartInitial, I_SIOT,   I_SIOT,   I_SSANGSIOT},     // ㅅ+ㅅ=ㅆ
    {PartInitial, I_JIEUT,  I_JIEUT,  I_SSANGJIEUT},    // ㅈ+ㅈ=ㅉ

    {PartVowel,   V_O,      V_A,      V_WA},            // ㅗ+ㅏ=ㅘ
    {PartVowel,   V_O,      V_AE,     V_WAE},           // ㅗ+ㅐ=ㅙ
    {PartVowel,   V_O,      V_I,      V_OE},            // ㅗ+ㅣ=ㅚ
    {PartVowel,   V_U,      V_EO,     V_WEO},           // ㅜ+ㅓ=ㅝ
    {PartVowel,   V_U,      V_E,      V_WE},            // ㅜ+ㅔ=ㅞ
    {PartVowel,   V_U,      V_I,      V_WI},            // ㅜ+ㅣ=ㅟ
    {PartVowel,   V_EU,     V_I,      V_YI},            // ㅡ+ㅣ=ㅢ

    {PartFinal,   F_GIYEOK, F_GIYEOK, F_SSANGGIYEOK},   // ㄱ+ㄱ=ㄲ
    {PartFinal,   F_GIYEOK, F_SIOT,   F_GIYEOK_SIOT},   // ㄱ+ㅅ=ㄳ
    {PartFinal,   F_NIEUN,  F_JIEUT,  F_NIEUN_JIEUT},   // ㄴ+ㅈ=ㄵ
    {PartFinal,   F_NIEUN,  F_HIEUT,  F_NIEUN_HIEUT},   // ㄴ+ㅎ=ㄶ
    {PartFinal,   F_RIEUL,  F_GIYEOK, F_RIEUL_GIYEOK},  // ㄹ+ㄱ=ㄺ
    {PartFinal,   F_RIEUL,  F_MIEUM,  F_RIEUL_MIEUM},   // ㄹ+ㅁ=ㄻ
    {PartFinal,   F_RIEUL,  F_BIEUP,  F_RIEUL_BIEUP},   // ㄹ+ㅂ=ㄼ
    {PartFinal,   F_RIEUL,  F_SIOT,   F_RIEUL_SIOT},    // ㄹ+ㅅ=ㄽ
    {PartFinal,   F_RIEUL,  F_TIEUT,  F_RIEUL_TIEUT},   // ㄹ+ㅌ=ㄾ
    {PartFinal,   F_RIEUL,  F_PIEUP,  F_RIEUL_PIEUP},   // ㄹ+ㅍ=ㄿ
    {PartFinal,   F_RIEUL,  F_HIEUT,  F_RIEUL_HIEUT},   // ㄹ+ㅎ=ㅀ
    {PartFinal,   F_BIEUP,  F_SIOT,   F_BIEUP_SIOT},    // ㅂ+ㅅ=ㅄ
    {PartFinal,   F_SIOT,   F_SIOT,   F_SSANGSIOT},     // ㅅ+ㅅ=ㅆ
}};

// The final code of each initial code, indexed by initial code - 0x200.
// ㄸ, ㅃ and ㅉ cannot end a syllable: F_NONE combines with nothing.
inline constexpr std::array<JamoCode, 21> InitialToFinal = {
    F_NONE,                       // 0x200: no jamo
    F_FILL,                       // fill
    F_GIYEOK, F_SSANGGIYEOK, F_NIEUN, F_DIGEUT, F_NONE /* ㄸ */, F_RIEUL, F_MIEUM,
    F_BIEUP, F_NONE /* ㅃ */, F_SIOT, F_SSANGSIOT, F_IEUNG, F_JIEUT, F_NONE /* ㅉ */,
    F_CHIEUT, F_KIEUK, F_TIEUT, F_PIEUP, F_HIEUT,
};
// clang-format on

// The final code of an initial code; F_NONE for anything that is not one.
constexpr JamoCode FinalOfInitial(JamoCode initial) noexcept {
    if (initial < InitialBase || initial - InitialBase >= static_cast<int>(InitialToFinal.size())) {
        return F_NONE;
    }
    return InitialToFinal[initial - InitialBase];
}

// The jamo that the part's current jamo and the typed one join into, 0 when
// the table has no such pair.
constexpr JamoCode CombineJamo(uint16 code, JamoCode jamo, int part) noexcept {
    const JamoCode current = JamoOf(code, part);
    for (const JamoCombineRow& row : JamoCombineTable) {
        if (row.part == part && row.current == current && row.typed == jamo) {
            return row.result;
        }
    }
    return 0;
}
