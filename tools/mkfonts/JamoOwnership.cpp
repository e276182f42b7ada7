#include "JamoOwnership.h"

#include <array>
#include <cstddef>

#include "CellToolkit.h"
#include "glyphs/ComposeGlyph.h"

namespace {

// A vowel's strokes are the same whatever the initial, in the syllables with
// a final and in those without: the key of a vowel's own ink. ㄱ and ㅋ bend
// the vowel away and have vowel sets of their own; they are left out of it.
bool NarrowInitial(const FitSample& s) {
    const int i = (s.slots[0] - InitialGlyphBase - 1) % InitialsPerSet + 1;
    return s.slots[0] != 0 && (i == 1 || i == 16);
}

std::size_t VowelKey(const FitSample& s) {
    const int v = (s.slots[1] - VowelGlyphBase - 1) % VowelsPerSet;
    return static_cast<std::size_t>(2 * v + (s.slots[2] != 0 ? 1 : 0));
}

} // namespace

std::vector<Cell> ForeignInk(std::span<const FitSample> samples, Ownership ownership,
                             double vowelShare, double slotShare) {
    // Each syllable counts once, however much the fit weighs it: a stroke is
    // a jamo's own by how many syllables show it.
    std::array<PixelVote, 2 * VowelsPerSet> byVowel{};
    std::vector<PixelVote> bySlot(HangulGlyphCount);
    for (const auto& s : samples) {
        if (s.slots[1] != 0 && !NarrowInitial(s)) {
            byVowel[VowelKey(s)].Add(s.target);
        }
        for (int slot : s.slots) {
            if (slot != 0) {
                bySlot[static_cast<std::size_t>(slot)].Add(s.target);
            }
        }
    }
    std::array<Cell, 2 * VowelsPerSet> vowelInk{};
    for (std::size_t k = 0; k < vowelInk.size(); ++k) {
        vowelInk[k] = byVowel[k].AtLeast(vowelShare);
    }
    std::vector<Cell> slotInk(HangulGlyphCount);
    for (std::size_t g = 0; g < slotInk.size(); ++g) {
        slotInk[g] = bySlot[g].AtLeast(slotShare);
    }

    // Foreign where more than half the glyph's syllables find it foreign.
    std::vector<PixelVote> foreign(HangulGlyphCount);
    for (const auto& s : samples) {
        if (s.slots[1] == 0) {
            continue;
        }
        const Cell& vowel = vowelInk[VowelKey(s)];
        const auto [initial, vowelSlot, final] = s.slots;
        const int initialSet = (initial - InitialGlyphBase - 1) / InitialsPerSet;
        const bool besideStem = initialSet == 0 || initialSet == 5;
        if (initial != 0 && (ownership == Ownership::All || besideStem)) {
            foreign[static_cast<std::size_t>(initial)].Add(vowel, 1);
        }
        // Held to its vowel alone, ㄱ's or ㅋ's own vowel set (0, 2) would
        // keep ㄱ's bar; the vowels beside the other initials only when
        // every initial is held.
        const int vowelSet = (vowelSlot - VowelGlyphBase - 1) / VowelsPerSet;
        if (ownership != Ownership::All && vowelSet != 0 && vowelSet != 2) {
            continue;
        }
        Cell others{};
        if (initial != 0) {
            others = others | slotInk[static_cast<std::size_t>(initial)];
        }
        if (final != 0) {
            others = others | slotInk[static_cast<std::size_t>(final)];
        }
        foreign[static_cast<std::size_t>(vowelSlot)].Add(Without(others, vowel));
    }
    std::vector<Cell> out(HangulGlyphCount);
    if (ownership == Ownership::None) {
        return out;
    }
    for (std::size_t g = 0; g < out.size(); ++g) {
        out[g] = foreign[g].MoreThan(0.5);
    }
    return out;
}
