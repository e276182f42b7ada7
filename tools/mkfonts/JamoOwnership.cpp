#include "JamoOwnership.h"

#include <array>
#include <cstddef>

#include "glyphs/ComposeGlyph.h"

namespace {

// Share of ink at each pixel over a group of samples.
struct InkShare {
    std::array<double, 256> ink{};
    double total = 0;

    // Each syllable counts once, however much the fit weighs it: a stroke
    // is a jamo's own by how many syllables show it.
    void Add(const FitSample& s) {
        total += 1;
        for (int y = 0; y < CellSize; ++y) {
            for (int x = 0; x < CellSize; ++x) {
                if (Ink(s.target, x, y)) {
                    ink[static_cast<std::size_t>(y * CellSize + x)] += 1;
                }
            }
        }
    }
    Cell AtLeast(double share) const {
        Cell c{};
        for (int y = 0; y < CellSize; ++y) {
            for (int x = 0; x < CellSize; ++x) {
                SetInk(c, x, y,
                       total > 0 &&
                           ink[static_cast<std::size_t>(y * CellSize + x)] >= share * total);
            }
        }
        return c;
    }
};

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

Cell AndNot(const Cell& a, const Cell& b) {
    Cell c{};
    for (int y = 0; y < CellSize; ++y) {
        c[y] = static_cast<std::uint16_t>(a[y] & ~b[y]);
    }
    return c;
}

// Pixels set in more than a share of the cells, each counted weight times.
struct Majority {
    std::array<double, 256> count{};
    double total = 0;
    void Add(const Cell& c, double weight) {
        total += weight;
        for (int y = 0; y < CellSize; ++y) {
            for (int x = 0; x < CellSize; ++x) {
                if (Ink(c, x, y)) {
                    count[static_cast<std::size_t>(y * CellSize + x)] += weight;
                }
            }
        }
    }
    Cell Result(double share) const {
        Cell c{};
        for (int y = 0; y < CellSize; ++y) {
            for (int x = 0; x < CellSize; ++x) {
                SetInk(c, x, y, count[static_cast<std::size_t>(y * CellSize + x)] > total * share);
            }
        }
        return c;
    }
};

} // namespace

std::vector<Cell> ForeignInk(std::span<const FitSample> samples, Ownership ownership,
                             double vowelShare, double slotShare) {
    std::array<InkShare, 2 * VowelsPerSet> byVowel{};
    std::vector<InkShare> bySlot(HangulGlyphCount);
    for (const auto& s : samples) {
        if (s.slots[1] != 0 && !NarrowInitial(s)) {
            byVowel[VowelKey(s)].Add(s);
        }
        for (int slot : s.slots) {
            if (slot != 0) {
                bySlot[static_cast<std::size_t>(slot)].Add(s);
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

    std::vector<Majority> foreign(HangulGlyphCount);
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
        foreign[static_cast<std::size_t>(vowelSlot)].Add(AndNot(others, vowel), 1);
    }
    std::vector<Cell> out(HangulGlyphCount);
    if (ownership == Ownership::None) {
        return out;
    }
    for (std::size_t g = 0; g < out.size(); ++g) {
        out[g] = foreign[g].Result(0.5);
    }
    return out;
}
