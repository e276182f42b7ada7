/*
 * Lists for each glyph the slot triples of the samples that use it, then goes through the glyphs
 * one group at a time and removes the pixels which the other slots ink in all of those triples.
 * Each trimmed glyph is stored at once, so later glyphs are measured against what is left and two
 * glyphs can't both give up the same pixel of a syllable.
 */
#include "CoveredInk.h"

#include <vector>

#include "CellToolkit.h"

namespace {

// For one glyph, the pixels that the other glyphs of every syllable drawn
// with it ink.
Cell CoveredPixels(const HangulGlyphs& glyphs, int glyph,
                   const std::vector<std::array<int, 3>>& users) {
    Cell covered{};
    // Starts full because each syllable can only narrow it; with no users it would stay full, so
    // the caller skips such glyphs.
    covered.fill(0xFFFF);
    for (const auto& slots : users) {
        Cell others{};
        for (const int s : slots) {
            // Slot 0 means no glyph.
            if (s != 0 && s != glyph) {
                others = others | glyphs[static_cast<std::size_t>(s)];
            }
        }
        covered = covered & others;
    }
    return covered;
}

} // namespace

int StripCoveredInk(HangulGlyphs& glyphs, std::span<const FitSample> samples) {
    std::vector<std::vector<std::array<int, 3>>> users(glyphs.size());
    for (const auto& sample : samples) {
        const auto& slots = sample.slots;
        for (const int s : slots) {
            if (s != 0) {
                users[static_cast<std::size_t>(s)].push_back(slots);
            }
        }
    }
    int removed = 0;
    const auto strip = [&](int first, int last) {
        for (int g = first; g < last; ++g) {
            const auto& who = users[static_cast<std::size_t>(g)];
            Cell& glyph = glyphs[static_cast<std::size_t>(g)];
            if (who.empty()) {
                continue;
            }
            const Cell covered = CoveredPixels(glyphs, g, who);
            const Cell kept = Without(glyph, covered);
            if (InkCount(kept) == 0) {
                continue;
            }
            removed += InkCount(glyph) - InkCount(kept);
            glyph = kept;
        }
    };
    strip(FinalGlyphBase, HangulGlyphCount);
    strip(InitialGlyphBase, VowelGlyphBase);
    strip(VowelGlyphBase, FinalGlyphBase);
    return removed;
}
