/*
 * For each initial glyph, every sample that uses it offers its own target, less its vowel and
 * final, as the new shape, and the candidate with the highest weighted agreement over all those
 * samples wins; the vowels and finals are then refitted.
 */
#include "RepresentativeInitials.h"

#include "CellToolkit.h"

#include <algorithm>
#include <cstdint>
#include <vector>

int UseRepresentativeInitials(std::span<const FitSample> samples, HangulGlyphs& glyphs,
                              const FitOptions& options, std::span<const Cell> forbidden) {
    std::vector<std::vector<std::size_t>> bySlot(HangulGlyphCount);
    for (std::size_t k = 0; k < samples.size(); ++k) {
        if (samples[k].slots[0] != 0) {
            bySlot[static_cast<std::size_t>(samples[k].slots[0])].push_back(k);
        }
    }
    // What the vowel and final of each sample draw, the initial aside.
    std::vector<Cell> rest(samples.size());
    // Worked out once, before any glyph changes: the loop below replaces only glyphs used as
    // initials.
    for (std::size_t k = 0; k < samples.size(); ++k) {
        for (std::size_t part = 1; part < 3; ++part) {
            if (samples[k].slots[part] != 0) {
                rest[k] = rest[k] | glyphs[static_cast<std::size_t>(samples[k].slots[part])];
            }
        }
    }
    int changed = 0;
    for (std::size_t slot = 0; slot < bySlot.size(); ++slot) {
        const auto& users = bySlot[slot];
        Cell best = glyphs[slot];
        // Below zero, so a first candidate that scores 0 still replaces the fitted glyph.
        double bestScore = -1;
        for (const std::size_t j : users) {
            Cell candidate = Without(samples[j].target, rest[j]);
            if (!forbidden.empty()) {
                candidate = Without(candidate, forbidden[slot]);
            }
            // Nothing is left when the other glyphs and forbidden cover the target; if this holds
            // for all users, the slot keeps its glyph.
            if (InkCount(candidate) == 0) {
                continue;
            }
            double score = 0;
            for (const std::size_t k : users) {
                score += samples[k].weight * InkAgreement(candidate | rest[k], samples[k].target);
            }
            // On a tie the earliest sample stays.
            if (score > bestScore) {
                bestScore = score;
                best = candidate;
            }
        }
        if (best != glyphs[slot]) {
            glyphs[slot] = best;
            ++changed;
        }
    }
    SlotMask others;
    // Starts past the initials, so the refit keeps the shapes just chosen.
    for (int g = VowelGlyphBase + 1; g < HangulGlyphCount - 1; ++g) {
        others.set(static_cast<std::size_t>(g));
    }
    FitJamo(samples, others, glyphs, options, forbidden);
    return changed;
}
