#include "glyphs/ComposeGlyph.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "codes/KSJamoTable.h"

namespace {

std::span<const BYTE, 32> HangulGlyph(const TFontSet& fontSet, int glyph) {
    return std::span<const BYTE, GlyphBytes>(fontSet.hangulGlyphs.data() + GlyphBytes * glyph,
                                             GlyphBytes);
}

// Copies the symbol file's glyph of KSJamoTable entry j; false when the file
// is not loaded or leaves that glyph blank.
bool DrawLoneJamo(const TFontSet& fontSet, int j, std::span<BYTE, 32> out) {
    if (fontSet.symbolGlyphs.size() < static_cast<std::size_t>(SymbolFontSize)) {
        return false;
    }
    const auto glyph = fontSet.symbolGlyphs.begin() + GlyphBytes * (LoneJamoGlyphBase + j);
    if (std::all_of(glyph, glyph + GlyphBytes, [](BYTE b) { return b == 0; })) {
        return false;
    }
    std::copy_n(glyph, GlyphBytes, out.begin());
    return true;
}

} // namespace

void OrGlyph(std::span<BYTE, 32> out, std::span<const BYTE, 32> glyph) {
    // Eight bytes at a time: the same as byte by byte, in four steps.
    for (std::size_t n = 0; n < out.size(); n += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::uint64_t ink = 0;
        // The spans promise only byte alignment, so the words go through memcpy and not through a
        // pointer cast.
        std::memcpy(&word, out.data() + n, sizeof word);
        std::memcpy(&ink, glyph.data() + n, sizeof ink);
        word |= ink;
        std::memcpy(out.data() + n, &word, sizeof word);
    }
}

void MissingGlyphBox(std::span<BYTE, 32> out) {
    // Rows 2-13, columns 2-13: a frame a pixel wide.
    std::fill(out.begin(), out.end(), BYTE{0});
    for (int y = 2; y <= 13; ++y) {
        const bool edge = y == 2 || y == 13;
        // The top bit is the leftmost pixel: 0x20 in the left byte is column 2, 0x04 in the right
        // byte column 13.
        out[static_cast<std::size_t>(2 * y)] = edge ? 0x3F : 0x20;
        out[static_cast<std::size_t>(2 * y + 1)] = edge ? 0xFC : 0x04;
    }
}

void ComposeGlyph(const TFontSet& fontSet, BYTE first, BYTE second, std::span<BYTE, 32> out) {
    if (InSymbolRegion(first)) {
        const int glyph = SymbolGlyphOf(first, second);
        if (glyph >= 0 && fontSet.symbolGlyphs.size() >= static_cast<std::size_t>(SymbolFontSize)) {
            std::copy_n(fontSet.symbolGlyphs.begin() + GlyphBytes * glyph, GlyphBytes, out.begin());
        } else {
            MissingGlyphBox(out);
        }
        return;
    }
    if (first == SpecialCharLead) {
        if (second >= SpecialFirstSecond && second <= SpecialLastSecond) {
            const auto* glyph = fontSet.specialGlyphs.data() + GlyphBytes * (second - 0x80);
            std::copy_n(glyph, GlyphBytes, out.begin());
        } else {
            std::fill(out.begin(), out.end(), BYTE{0});
        }
        return;
    }

    const int i = InitialOfField[(first >> 2) & 31];
    const int v = VowelOfField[((first & 3) << 3) | (second >> 5)];
    const int f = FinalOfField[second & 31];

    // A lone jamo (the other parts fill) is drawn whole, as KS row 0xA4 has
    // it, where the symbol file holds it: the Hangul font's parts are shaped
    // to share a cell and stand small in their corner.
    if (const int j = KSJamoOfLonePart(i, v, f);
        j >= 0 && IsValidJohab(JohabValue(first, second)) && DrawLoneJamo(fontSet, j, out)) {
        return;
    }

    const int vowelGlyph = VowelGlyphBase + VowelsPerSet * VowelSetOf(i, f != 0) + v;
    int initialGlyph = 0;
    int finalGlyph = 0;
    if (f == 0) {
        initialGlyph = InitialGlyphBase + InitialsPerSet * InitialSetPlain[v] + i;
    } else {
        initialGlyph = InitialGlyphBase + InitialsPerSet * InitialSetFinal[v] + i;
        finalGlyph = FinalGlyphBase + FinalsPerSet * FinalSetOfVowel[v] + f;
    }

    if (i != 0) {
        const auto glyph = HangulGlyph(fontSet, initialGlyph);
        std::copy(glyph.begin(), glyph.end(), out.begin());
    } else {
        std::fill(out.begin(), out.end(), BYTE{0});
    }
    if (v != 0) {
        OrGlyph(out, HangulGlyph(fontSet, vowelGlyph));
    }
    if (f != 0) {
        OrGlyph(out, HangulGlyph(fontSet, finalGlyph));
    }
}
