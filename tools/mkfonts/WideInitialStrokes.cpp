#include "WideInitialStrokes.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// The faces fitted without holding each glyph to its own jamo's strokes,
// where the initials may take a stroke of the vowel: UnDinaru's ㅞ lost its
// second stem to the initials beside it.
constexpr std::string_view FacesWithVowelStrokesInInitials[] = {"HAN_1.FNT"};

constexpr int InitialSets = 8;
constexpr int VowelCount = 21;

bool Narrow(int initial) {
    return initial == 1 || initial == 16; // ㄱ, ㅋ: vowel sets of their own
}

Cell& InitialGlyph(HangulGlyphs& glyphs, int set, int initial) {
    return glyphs[static_cast<std::size_t>(InitialGlyphBase + InitialsPerSet * set + initial)];
}

// A stroke that all the initials but one carry is the vowels' too:
// UnDinaru's ㄸ beside ㅝ, ㅞ and ㅟ lacks their stem, which 뛰 then gains.
constexpr int MostInitials = InitialsPerSet - 2 - 1;

int MoveSet(HangulGlyphs& glyphs, int initialSet, bool withFinal) {
    const auto& table = withFinal ? InitialSetFinal : InitialSetPlain;
    Cell shared{};
    for (int y = 0; y < CellSize; ++y) {
        for (int x = 0; x < CellSize; ++x) {
            int n = 0;
            for (int i = 1; i <= InitialsPerSet; ++i) {
                n += !Narrow(i) && Ink(InitialGlyph(glyphs, initialSet, i), x, y) ? 1 : 0;
            }
            SetInk(shared, x, y, n >= MostInitials);
        }
    }
    const int moved = InkCount(shared);
    bool anyVowel = false;
    for (int v = 1; v <= VowelCount && moved > 0; ++v) {
        if (table[static_cast<std::size_t>(v)] != initialSet) {
            continue;
        }
        anyVowel = true;
        Cell& g = glyphs[static_cast<std::size_t>(VowelGlyphBase +
                                                  VowelsPerSet * VowelSetOf(2, withFinal) + v)];
        g = g | shared;
    }
    if (!anyVowel) {
        return 0;
    }
    for (int i = 1; i <= InitialsPerSet; ++i) {
        if (!Narrow(i)) {
            Cell& g = InitialGlyph(glyphs, initialSet, i);
            for (std::size_t y = 0; y < g.size(); ++y) {
                g[y] = static_cast<std::uint16_t>(g[y] & ~shared[y]);
            }
        }
    }
    return moved;
}

} // namespace

int MoveWideInitialStrokes(std::string_view file, HangulGlyphs& glyphs) {
    if (std::find(std::begin(FacesWithVowelStrokesInInitials),
                  std::end(FacesWithVowelStrokesInInitials),
                  file) == std::end(FacesWithVowelStrokesInInitials)) {
        return 0;
    }
    int moved = 0;
    for (int s = 0; s < InitialSets; ++s) {
        moved += MoveSet(glyphs, s, false) + MoveSet(glyphs, s, true);
    }
    return moved;
}
