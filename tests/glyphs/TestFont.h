#pragma once
// A small font whose every glyph says which glyph it is, so a composed or
// drawn picture can be read back as the glyph numbers it was built from.
//
// Hangul glyph g writes its number and the complement of it into two rows of
// the band of its kind: initials rows 0-1, vowels rows 5-6, finals rows 10-11.
// Two glyphs of one kind ORed together break the complement and read as
// Garbled. Glyphs 0 and 345 (never used) are solid ink everywhere.
// Latin glyph k: row r holds LatinRow(k, r). Special glyph s: row 0 holds
// 0x5A s, row 15 holds s 0xA5, the rest is blank.
#include <array>
#include <cstdio>
#include <span>
#include <string>

#include "glyphs/FontSet.h"

namespace testfont {

inline constexpr int Blank = 0;    // the band holds no ink
inline constexpr int Garbled = -1; // the band holds something no single glyph draws

inline constexpr int InitialBand = 0;
inline constexpr int VowelBand = 5;
inline constexpr int FinalBand = 10;

constexpr int BandOfGlyph(int g) {
    if (g <= 152) {
        return InitialBand;
    }
    return g <= 236 ? VowelBand : FinalBand;
}

constexpr BYTE LatinRow(int k, int r) {
    return static_cast<BYTE>((k * 37 + r * 11 + 1) ^ (r << 4));
}

inline std::array<BYTE, HangulFontSize> HangulFont() {
    std::array<BYTE, HangulFontSize> font{};
    for (int g = 0; g < 346; ++g) {
        BYTE* glyph = font.data() + 32 * g;
        if (g == 0 || g == 345) {
            for (int n = 0; n < 32; ++n) {
                glyph[n] = 0xFF;
            }
            continue;
        }
        const int band = BandOfGlyph(g);
        glyph[2 * band] = static_cast<BYTE>(g >> 8);
        glyph[2 * band + 1] = static_cast<BYTE>(g & 0xFF);
        glyph[2 * band + 2] = static_cast<BYTE>(~(g >> 8));
        glyph[2 * band + 3] = static_cast<BYTE>(~g);
    }
    return font;
}

inline std::array<BYTE, LatinFontSize> LatinFont() {
    std::array<BYTE, LatinFontSize> font{};
    for (int k = 0; k < 256; ++k) {
        for (int r = 0; r < 16; ++r) {
            font[16 * k + r] = LatinRow(k, r);
        }
    }
    return font;
}

inline std::array<BYTE, SpecialFontSize> SpecialFont() {
    std::array<BYTE, SpecialFontSize> font{};
    for (int s = 0; s < 128; ++s) {
        BYTE* glyph = font.data() + 32 * s;
        glyph[0] = 0x5A;
        glyph[1] = static_cast<BYTE>(s);
        glyph[30] = static_cast<BYTE>(s);
        glyph[31] = 0xA5;
    }
    return font;
}

inline TFontSet MakeFontSet() {
    TFontSet fontSet;
    fontSet.hangulGlyphs = HangulFont();
    fontSet.latinGlyphs = LatinFont();
    fontSet.specialGlyphs = SpecialFont();
    return fontSet;
}

// The glyph number a band of a 16 x 16 picture shows, Blank or Garbled.
inline int ReadBand(std::span<const BYTE, 32> picture, int band) {
    const BYTE hi = picture[2 * band];
    const BYTE lo = picture[2 * band + 1];
    const BYTE nhi = picture[2 * band + 2];
    const BYTE nlo = picture[2 * band + 3];
    if (hi == 0 && lo == 0 && nhi == 0 && nlo == 0) {
        return Blank;
    }
    if (static_cast<BYTE>(~hi) != nhi || static_cast<BYTE>(~lo) != nlo) {
        return Garbled;
    }
    const int g = (hi << 8) | lo;
    return BandOfGlyph(g) == band ? g : Garbled;
}

struct Parts {
    int initial;
    int vowel;
    int final;
    bool operator==(const Parts&) const = default;
};

// The three jamo glyph numbers a composed picture is made of; rows outside
// the bands must be blank, else every part reads Garbled.
inline Parts ReadParts(std::span<const BYTE, 32> picture) {
    for (int row = 0; row < 16; ++row) {
        const bool inBand = (row >= InitialBand && row < InitialBand + 2) ||
                            (row >= VowelBand && row < VowelBand + 2) ||
                            (row >= FinalBand && row < FinalBand + 2);
        if (!inBand && (picture[2 * row] != 0 || picture[2 * row + 1] != 0)) {
            return {Garbled, Garbled, Garbled};
        }
    }
    return {ReadBand(picture, InitialBand), ReadBand(picture, VowelBand),
            ReadBand(picture, FinalBand)};
}

// The special glyph number a picture shows, Blank or Garbled.
inline int ReadSpecial(std::span<const BYTE, 32> picture) {
    bool blank = true;
    for (BYTE b : picture) {
        blank = blank && b == 0;
    }
    if (blank) {
        return Blank;
    }
    for (int n = 2; n < 30; ++n) {
        if (picture[n] != 0) {
            return Garbled;
        }
    }
    if (picture[0] != 0x5A || picture[31] != 0xA5 || picture[1] != picture[30]) {
        return Garbled;
    }
    return picture[1];
}

// Writes the first size bytes of data (padded with 0x33 beyond it) to path.
template <std::size_t N>
bool WriteFontFile(const std::string& path, const std::array<BYTE, N>& data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool ok = true;
    for (std::size_t n = 0; n < size && ok; ++n) {
        ok = std::fputc(n < N ? data[n] : 0x33, file) != EOF;
    }
    return std::fclose(file) == 0 && ok;
}

} // namespace testfont
