/*
 * Tallies, for each initial and final glyph, the weighted share of its samples' cores that have
 * ink at each pixel, then hands glyph and shares to ThinCell once. cores may be shorter than
 * samples: BuildHangulFont appends the filler's samples at the end, and those have no core and no
 * vote.
 */
#include "GlyphThinning.h"

#include <array>
#include <vector>

#include "StrokeThinning.h"

void ThinGlyphs(std::span<const FitSample> samples, std::span<const Cell> cores,
                const SlotMask& free, HangulGlyphs& glyphs) {
    std::vector<std::array<double, 256>> share(glyphs.size());
    std::vector<double> total(glyphs.size());
    for (std::size_t k = 0; k < samples.size() && k < cores.size(); ++k) {
        for (std::size_t part = 0; part < 3; ++part) {
            const int slot = samples[k].slots[part];
            // Slot 0 means the syllable lacks that part; part 1 is the vowel.
            if (slot == 0 || part == 1) {
                continue;
            }
            const auto g = static_cast<std::size_t>(slot);
            total[g] += samples[k].weight;
            for (int y = 0; y < CellSize; ++y) {
                for (int x = 0; x < CellSize; ++x) {
                    if (Ink(cores[k], x, y)) {
                        share[g][static_cast<std::size_t>(y * CellSize + x)] += samples[k].weight;
                    }
                }
            }
        }
    }
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
        // Vowels and glyphs without a vote have a total of 0: they keep their shape, and nothing
        // is divided by 0.
        if (!free.test(g) || total[g] <= 0) {
            continue;
        }
        for (double& s : share[g]) {
            // Weights 4 and 1 with ink only in the first core give 4 / 5 = 0.8.
            s /= total[g];
        }
        glyphs[g] = ThinCell(glyphs[g], share[g], 0.5);
    }
}
