#include "SharedStrokes.h"

#include <array>
#include <span>
#include <vector>

namespace {

constexpr int InitialSets = 8;
constexpr int VowelCount = 21;
constexpr int FinalSets = 4;

// Moves what at least atLeast of the glyphs `from` share into the vowels that
// table sends to set, in each of vowelSets. With atLeast below their number,
// the syllables of the glyphs that lacked a pixel gain it.
int MoveIntoVowels(HangulGlyphs& glyphs, std::span<const std::size_t> from,
                   const std::array<BYTE, 22>& table, int set, std::span<const int> vowelSets,
                   int atLeast) {
    Cell shared{};
    for (int y = 0; y < CellSize; ++y) {
        for (int x = 0; x < CellSize; ++x) {
            int n = 0;
            for (const std::size_t g : from) {
                n += Ink(glyphs[g], x, y) ? 1 : 0;
            }
            SetInk(shared, x, y, n >= atLeast);
        }
    }
    const int moved = InkCount(shared);
    if (moved == 0) {
        return 0;
    }
    bool anyVowel = false;
    for (int v = 1; v <= VowelCount; ++v) {
        if (table[static_cast<std::size_t>(v)] != set) {
            continue;
        }
        anyVowel = true;
        for (const int vowelSet : vowelSets) {
            Cell& g =
                glyphs[static_cast<std::size_t>(VowelGlyphBase + VowelsPerSet * vowelSet + v)];
            g = g | shared;
        }
    }
    if (!anyVowel) {
        return 0;
    }
    for (const std::size_t n : from) {
        Cell& g = glyphs[n];
        for (int y = 0; y < CellSize; ++y) {
            g[y] = static_cast<std::uint16_t>(g[y] & ~shared[y]);
        }
    }
    return moved;
}

// The glyphs of one initial set, ㄱ and ㅋ (which take vowel glyphs of their
// own) left out when only the wide initials are asked for.
std::vector<std::size_t> InitialsOf(int initialSet, bool wideOnly) {
    std::vector<std::size_t> out;
    for (int i = 1; i <= InitialsPerSet; ++i) {
        if (!wideOnly || (i != 1 && i != 16)) {
            out.push_back(
                static_cast<std::size_t>(InitialGlyphBase + InitialsPerSet * initialSet + i));
        }
    }
    return out;
}

// One initial set, the vowel sets drawn beside it and whether those
// syllables have a final: the vowels of the set are those the table sends
// to it.
int MoveSet(HangulGlyphs& glyphs, int initialSet, bool withFinal) {
    const std::array<int, 2> vowelSets = {VowelSetOf(1, withFinal), VowelSetOf(2, withFinal)};
    return MoveIntoVowels(glyphs, InitialsOf(initialSet, false),
                          withFinal ? InitialSetFinal : InitialSetPlain, initialSet, vowelSets,
                          InitialsPerSet);
}

// ㄱ and ㅋ take vowel glyphs of their own, so the fit may leave part of
// their strokes there: what all those vowels of a set share and the other
// vowels of the set do not belongs to ㄱ and ㅋ.
int MoveNarrowShare(HangulGlyphs& glyphs, int initialSet, bool withFinal) {
    const auto& table = withFinal ? InitialSetFinal : InitialSetPlain;
    Cell narrow{};
    Cell wide{};
    narrow.fill(0xFFFF);
    wide.fill(0xFFFF);
    std::vector<std::size_t> narrowGlyphs;
    for (int v = 1; v <= VowelCount; ++v) {
        if (table[static_cast<std::size_t>(v)] != initialSet) {
            continue;
        }
        const auto n =
            static_cast<std::size_t>(VowelGlyphBase + VowelsPerSet * VowelSetOf(1, withFinal) + v);
        const auto w =
            static_cast<std::size_t>(VowelGlyphBase + VowelsPerSet * VowelSetOf(2, withFinal) + v);
        narrowGlyphs.push_back(n);
        for (int y = 0; y < CellSize; ++y) {
            narrow[y] = static_cast<std::uint16_t>(narrow[y] & glyphs[n][y]);
            wide[y] = static_cast<std::uint16_t>(wide[y] & glyphs[w][y]);
        }
    }
    if (narrowGlyphs.empty()) {
        return 0;
    }
    Cell own{};
    for (int y = 0; y < CellSize; ++y) {
        own[y] = static_cast<std::uint16_t>(narrow[y] & ~wide[y]);
    }
    for (const std::size_t n : narrowGlyphs) {
        for (int y = 0; y < CellSize; ++y) {
            glyphs[n][y] = static_cast<std::uint16_t>(glyphs[n][y] & ~own[y]);
        }
    }
    for (const int initial : {1, 16}) {
        Cell& g = glyphs[static_cast<std::size_t>(InitialGlyphBase + InitialsPerSet * initialSet +
                                                  initial)];
        g = g | own;
    }
    return InkCount(own);
}

// A final set is drawn only with the vowels the table sends to it, and those
// vowels' glyphs beside a final only with a final of that set: what every
// final of the set carries (the foot of ㅏ's stem above ㄳ) belongs to them.
int MoveFinalSet(HangulGlyphs& glyphs, int finalSet, int atLeast) {
    std::vector<std::size_t> finals;
    for (int f = 1; f <= FinalsPerSet; ++f) {
        finals.push_back(static_cast<std::size_t>(FinalGlyphBase + FinalsPerSet * finalSet + f));
    }
    const std::array<int, 2> vowelSets = {VowelSetOf(1, true), VowelSetOf(2, true)};
    return MoveIntoVowels(glyphs, finals, FinalSetOfVowel, finalSet, vowelSets, atLeast);
}

} // namespace

int MoveSharedStrokes(HangulGlyphs& glyphs) {
    int moved = 0;
    for (int s = 0; s < InitialSets; ++s) {
        moved += MoveSet(glyphs, s, false) + MoveSet(glyphs, s, true);
        moved += MoveNarrowShare(glyphs, s, false) + MoveNarrowShare(glyphs, s, true);
    }
    for (int s = 0; s < FinalSets; ++s) {
        moved += MoveFinalSet(glyphs, s, FinalsPerSet);
    }
    return moved;
}

int MoveFinalStrokesSharedBy(HangulGlyphs& glyphs, int finals) {
    int moved = 0;
    for (int s = 0; s < FinalSets; ++s) {
        moved += MoveFinalSet(glyphs, s, finals);
    }
    return moved;
}

int MoveWideInitialStrokesSharedBy(HangulGlyphs& glyphs, int initials) {
    int moved = 0;
    for (int s = 0; s < InitialSets; ++s) {
        for (const bool withFinal : {false, true}) {
            const std::array<int, 1> wide = {VowelSetOf(2, withFinal)};
            moved +=
                MoveIntoVowels(glyphs, InitialsOf(s, true),
                               withFinal ? InitialSetFinal : InitialSetPlain, s, wide, initials);
        }
    }
    return moved;
}
