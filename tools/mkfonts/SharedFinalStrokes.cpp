#include "SharedFinalStrokes.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// The faces whose fit left the vowels' stem to their finals: UnDinaru's
// finals below ㅏ, ㅓ and ㅐ all carry the foot of the stem.
constexpr std::string_view FacesWithStemInFinals[] = {"HAN_1.FNT"};

constexpr int FinalSets = 4;
constexpr int VowelCount = 21;

Cell& FinalGlyph(HangulGlyphs& glyphs, int set, int final) {
    return glyphs[static_cast<std::size_t>(FinalGlyphBase + FinalsPerSet * set + final)];
}

// A pixel that all finals of a set but a few carry is the vowels' too: the
// fit gave the top of ㅏ's stem to every final of its set but ㄴ and ㅅ.
// Those few syllables gain the pixel.
constexpr int MostFinals = FinalsPerSet - 3;

int MoveSet(HangulGlyphs& glyphs, int set) {
    Cell shared{};
    for (int y = 0; y < CellSize; ++y) {
        for (int x = 0; x < CellSize; ++x) {
            int n = 0;
            for (int f = 1; f <= FinalsPerSet; ++f) {
                n += Ink(FinalGlyph(glyphs, set, f), x, y) ? 1 : 0;
            }
            SetInk(shared, x, y, n >= MostFinals);
        }
    }
    const int moved = InkCount(shared);
    if (moved == 0) {
        return 0;
    }
    for (int v = 1; v <= VowelCount; ++v) {
        if (FinalSetOfVowel[static_cast<std::size_t>(v)] != set) {
            continue;
        }
        for (const int vowelSet : {VowelSetOf(1, true), VowelSetOf(2, true)}) {
            Cell& g =
                glyphs[static_cast<std::size_t>(VowelGlyphBase + VowelsPerSet * vowelSet + v)];
            g = g | shared;
        }
    }
    for (int f = 1; f <= FinalsPerSet; ++f) {
        Cell& g = FinalGlyph(glyphs, set, f);
        for (int y = 0; y < CellSize; ++y) {
            g[static_cast<std::size_t>(y)] = static_cast<std::uint16_t>(
                g[static_cast<std::size_t>(y)] & ~shared[static_cast<std::size_t>(y)]);
        }
    }
    return moved;
}

} // namespace

int MoveSharedFinalStrokes(std::string_view file, HangulGlyphs& glyphs) {
    if (std::find(std::begin(FacesWithStemInFinals), std::end(FacesWithStemInFinals), file) ==
        std::end(FacesWithStemInFinals)) {
        return 0;
    }
    int moved = 0;
    for (int s = 0; s < FinalSets; ++s) {
        moved += MoveSet(glyphs, s);
    }
    return moved;
}
