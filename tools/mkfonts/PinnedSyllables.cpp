/*
 * Replaces fitted jamo glyphs with pieces cut from whole source syllables, then strips from the
 * initials what their vowels already draw. A pin's target is divided either along the current
 * glyphs, run by run, or at the first tall column, and the non-empty pieces overwrite the glyph
 * table in place. Because the cuts read the same table that the pins change, the order of the pins
 * affects the result. The returned mask tells the caller which slots now hold such pieces.
 */
#include "PinnedSyllables.h"

#include <vector>

#include "Pieces.h"

namespace {

// A run goes whole to the part that alone draws this share of it.
constexpr double WholeShare = 0.9;

} // namespace

std::array<Cell, 3> CutSyllable(const Cell& target, const std::array<int, 3>& slots,
                                const HangulGlyphs& glyphs) {
    std::array<Cell, 3> pieces{};
    std::array<const Cell*, 3> fitted{};
    for (std::size_t p = 0; p < 3; ++p) {
        fitted[p] = slots[p] != 0 ? &glyphs[static_cast<std::size_t>(slots[p])] : nullptr;
    }
    for (const Cell& run : PiecesOf(target, Touching::Edges)) {
        // own holds the pixels that exactly one fitted glyph draws, sorted by part; unsure holds
        // those that no glyph or several glyphs draw.
        std::array<Cell, 3> own{};
        Cell unsure{};
        for (int y = 0; y < CellSize; ++y) {
            for (int x = 0; x < CellSize; ++x) {
                if (!Ink(run, x, y)) {
                    continue;
                }
                int owners = 0;
                std::size_t owner = 0;
                for (std::size_t p = 0; p < 3; ++p) {
                    if (fitted[p] != nullptr && Ink(*fitted[p], x, y)) {
                        owner = p;
                        ++owners;
                    }
                }
                SetInk(owners == 1 ? own[owner] : unsure, x, y, true);
            }
        }
        // 3 stands for no part found yet. The strict comparison leaves a tie with the earlier
        // part, so the initial wins over the vowel and the vowel over the final, even when all the
        // counts are zero.
        std::size_t most = 3;
        for (std::size_t p = 0; p < 3; ++p) {
            if (fitted[p] != nullptr && (most == 3 || InkCount(own[p]) > InkCount(own[most]))) {
                most = p;
            }
        }
        if (most == 3) {
            continue; // no part at all: nothing to give the ink to
        }
        // In a run of 20 pixels, a part that alone draws 19 takes all 20. With 17 it falls short
        // of 18, so each part keeps its own pixels and the leading part also gets the unsure ones.
        if (InkCount(own[most]) >= WholeShare * InkCount(run)) {
            pieces[most] = pieces[most] | run;
            continue;
        }
        for (std::size_t p = 0; p < 3; ++p) {
            pieces[p] = pieces[p] | own[p];
        }
        pieces[most] = pieces[most] | unsure;
    }
    return pieces;
}

std::array<Cell, 3> CutAtTheStem(const Cell& target, const std::array<int, 3>& slots,
                                 const HangulGlyphs& glyphs) {
    // 12 of a cell's 16 rows. The inked rows are counted, not required to be adjacent, so a stem
    // with a gap still qualifies.
    constexpr int StemRows = CellSize * 3 / 4;
    for (int x = 0; x < CellSize; ++x) {
        int rows = 0;
        for (int y = 0; y < CellSize; ++y) {
            rows += Ink(target, x, y) ? 1 : 0;
        }
        if (rows < StemRows) {
            continue;
        }
        // The columns from x on: the leftmost pixel is the top bit.
        const auto right = static_cast<std::uint16_t>(0xFFFFu >> x);
        // The fitted glyphs play no part in this cut, and the third piece stays blank, which makes
        // PinSyllables leave any final's glyph alone.
        std::array<Cell, 3> pieces{};
        for (int y = 0; y < CellSize; ++y) {
            pieces[0][y] = static_cast<std::uint16_t>(target[y] & ~right);
            pieces[1][y] = static_cast<std::uint16_t>(target[y] & right);
        }
        return pieces;
    }
    return CutSyllable(target, slots, glyphs);
}

SlotMask PinSyllables(std::span<const Pin> pins, HangulGlyphs& glyphs) {
    SlotMask taken;
    for (const auto& s : pins) {
        const auto pieces = s.atTheStem ? CutAtTheStem(s.target, s.slots, glyphs)
                                        : CutSyllable(s.target, s.slots, glyphs);
        for (std::size_t p = 0; p < (s.initialOnly ? 1u : 3u); ++p) {
            const auto slot = static_cast<std::size_t>(s.slots[p]);
            // A blank piece neither erases the fitted glyph nor claims the slot, so a later pin
            // can still supply it.
            if (slot != 0 && !taken.test(slot) && InkCount(pieces[p]) != 0) {
                glyphs[slot] = pieces[p];
                taken.set(slot);
            }
        }
    }
    return taken;
}

void DropStrokesTheVowelsDraw(HangulGlyphs& glyphs) {
    constexpr int InitialSets = 8;
    for (int set = 0; set < InitialSets; ++set) {
        for (const bool withFinal : {false, true}) {
            const auto& table = withFinal ? InitialSetFinal : InitialSetPlain;
            Cell drawn{};
            // Starts full because each vowel glyph is ANDed in, leaving only the pixels common to
            // all of them. If no vowel used the set it would stay full and wipe out every initial,
            // hence the check on any below.
            drawn.fill(0xFFFF);
            bool any = false;
            for (int v = 1; v <= VowelCount; ++v) {
                if (table[static_cast<std::size_t>(v)] != set) {
                    continue;
                }
                any = true;
                for (const int vowelSet : {VowelSetOf(1, withFinal), VowelSetOf(2, withFinal)}) {
                    const Cell& g = glyphs[static_cast<std::size_t>(VowelGlyphBase +
                                                                    VowelsPerSet * vowelSet + v)];
                    for (int y = 0; y < CellSize; ++y) {
                        drawn[y] = static_cast<std::uint16_t>(drawn[y] & g[y]);
                    }
                }
            }
            if (!any) {
                continue;
            }
            for (int i = 1; i <= InitialsPerSet; ++i) {
                Cell& g =
                    glyphs[static_cast<std::size_t>(InitialGlyphBase + InitialsPerSet * set + i)];
                for (int y = 0; y < CellSize; ++y) {
                    g[y] = static_cast<std::uint16_t>(g[y] & ~drawn[y]);
                }
            }
        }
    }
}
