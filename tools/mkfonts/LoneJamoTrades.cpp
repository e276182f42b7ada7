#include "LoneJamoTrades.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "FaceFigures.h"
#include "Pieces.h"
#include "SyllableSlots.h"
#include "codes/KSJamoTable.h"

namespace {

constexpr double Never = -std::numeric_limits<double>::infinity();

// 0 initial, 1 vowel, 2 final: the glyph numbers run in that order.
std::size_t PartOf(int slot) {
    if (slot <= VowelGlyphBase) {
        return 0;
    }
    return slot <= FinalGlyphBase ? 1 : 2;
}

// An initial's and a final's strokes meet the vowel's; a vowel's meet the
// initial's.
std::size_t PartnerPart(std::size_t part) {
    return part == 1 ? 0 : 1;
}

Cell Masked(const Cell& a, const Cell& mask, bool keep) {
    Cell c{};
    for (int y = 0; y < CellSize; ++y) {
        c[y] = static_cast<std::uint16_t>(keep ? a[y] & mask[y] : a[y] & ~mask[y]);
    }
    return c;
}

// How much a lone jamo's shape agreement counts against the syllables'
// summed score: a stray stroke that costs every syllable of its glyph a
// pixel is worth keeping, one that serves a few of them is not.
constexpr double LoneWeight = 1.0;

// The share of a glyph's syllables that must show a pixel for it to be
// part of what the glyph is fitted to draw whatever its partners.
constexpr double CoreShare = 0.9;

// The pixels that share of the samples of users (weighted) show.
Cell CommonInk(std::span<const FitSample> samples, const std::vector<int>& users, double share) {
    std::array<double, CellSize * CellSize> ink{};
    double total = 0;
    for (const int k : users) {
        const auto& s = samples[static_cast<std::size_t>(k)];
        total += s.weight;
        for (int y = 0; y < CellSize; ++y) {
            for (int x = 0; x < CellSize; ++x) {
                if (Ink(s.target, x, y)) {
                    ink[static_cast<std::size_t>(y * CellSize + x)] += s.weight;
                }
            }
        }
    }
    Cell common{};
    for (int y = 0; y < CellSize; ++y) {
        for (int x = 0; x < CellSize; ++x) {
            SetInk(common, x, y,
                   total > 0 && ink[static_cast<std::size_t>(y * CellSize + x)] >= share * total);
        }
    }
    return common;
}

struct Trader {
    std::span<const FitSample> samples;
    const FitOptions& options;
    std::span<const Cell> forbidden;
    HangulGlyphs& glyphs;
    std::vector<std::vector<int>> bySlot;
    std::vector<Cell> composed;
    std::vector<double> score;
    std::vector<bool> kept;

    bool MayInk(int slot, const Cell& mask) const {
        if (forbidden.empty()) {
            return true;
        }
        return InkCount(Masked(forbidden[static_cast<std::size_t>(slot)], mask, true)) == 0;
    }

    // Sample k's picture once slot a is glyphA (and slot b glyphB, when b is
    // not 0): only the pixels of mask can change.
    Cell PictureWith(int k, const Cell& mask, int a, const Cell& glyphA, int b,
                     const Cell& glyphB) const {
        Cell drawn{};
        for (const int s : samples[static_cast<std::size_t>(k)].slots) {
            if (s == 0) {
                continue;
            }
            drawn = drawn | (s == a             ? glyphA
                             : b != 0 && s == b ? glyphB
                                                : glyphs[static_cast<std::size_t>(s)]);
        }
        return Masked(composed[static_cast<std::size_t>(k)], mask, false) |
               Masked(drawn, mask, true);
    }

    // What the samples of users gain by the fit's score; Never when a kept
    // sample would change. plain gets what they gain in plain agreement.
    template <typename Picture>
    double Gain(const std::vector<int>& users, Picture picture, double& plain) const {
        double gain = 0;
        plain = 0;
        for (const int k : users) {
            const auto i = static_cast<std::size_t>(k);
            const Cell c = picture(k);
            if (c == composed[i]) {
                continue;
            }
            if (kept[i]) {
                return Never;
            }
            gain += samples[i].weight * SampleScore(samples[i], c, options) - score[i];
            plain +=
                InkAgreement(c, samples[i].target) - InkAgreement(composed[i], samples[i].target);
        }
        return gain;
    }

    void Recompose(int slot) {
        for (const int k : bySlot[static_cast<std::size_t>(slot)]) {
            const auto i = static_cast<std::size_t>(k);
            Cell c{};
            for (const int s : samples[i].slots) {
                if (s != 0) {
                    c = c | glyphs[static_cast<std::size_t>(s)];
                }
            }
            composed[i] = c;
            score[i] = samples[i].weight * SampleScore(samples[i], c, options);
        }
    }
};

} // namespace

std::vector<LoneJamo> LoneJamoOf(const SourceFont& source) {
    std::vector<LoneJamo> lone;
    for (std::size_t j = 0; j < KSJamoTable.size(); ++j) {
        const WORD code = KSJamoTable[j];
        const BYTE first = HighByte(code);
        const BYTE second = LowByte(code);
        const Jamo jamo{InitialOfField[(first >> 2) & 31],
                        VowelOfField[((first & 3) << 3) | (second >> 5)],
                        FinalOfField[second & 31]};
        const auto slots = SlotsOf(jamo);
        int drawn = 0;
        int slot = 0;
        for (const int s : slots) {
            if (s != 0) {
                ++drawn;
                slot = s;
            }
        }
        const auto target = source.Glyph(0x3131 + static_cast<char32_t>(j));
        if (drawn == 1 && target) {
            lone.push_back({slot, *target});
        }
    }
    return lone;
}

int TradeStrokesForLoneJamo(std::span<const FitSample> samples, std::span<const LoneJamo> lone,
                            std::span<const int> keep, HangulGlyphs& glyphs,
                            const FitOptions& options, std::span<const Cell> forbidden) {
    Trader t{samples, options, forbidden, glyphs, {}, {}, {}, {}};
    t.bySlot.resize(HangulGlyphCount);
    t.composed.resize(samples.size());
    t.score.resize(samples.size());
    t.kept.assign(samples.size(), false);
    for (const int k : keep) {
        t.kept[static_cast<std::size_t>(k)] = true;
    }
    for (std::size_t k = 0; k < samples.size(); ++k) {
        for (const int s : samples[k].slots) {
            if (s != 0) {
                t.bySlot[static_cast<std::size_t>(s)].push_back(static_cast<int>(k));
            }
        }
    }
    for (std::size_t s = 0; s < glyphs.size(); ++s) {
        t.Recompose(static_cast<int>(s));
    }
    std::array<const Cell*, HangulGlyphCount> loneTarget{};
    for (const auto& j : lone) {
        loneTarget[static_cast<std::size_t>(j.slot)] = &j.target;
    }
    const auto shapeGain = [&](int slot, const Cell& before, const Cell& after) {
        const Cell* target = loneTarget[static_cast<std::size_t>(slot)];
        return target == nullptr ? 0.0
                                 : ShapeAgreement(after, *target) - ShapeAgreement(before, *target);
    };

    // One trade: the lone jamo's glyph gives up piece, and each partner takes
    // it where that scores better.
    const auto trade = [&](int slot, std::size_t partner, const Cell& piece) {
        Cell& glyph = glyphs[static_cast<std::size_t>(slot)];
        const Cell changed = Masked(glyph, piece, false);
        if (InkCount(changed) == 0) {
            return false;
        }
        double shape = shapeGain(slot, glyph, changed);
        if (shape <= 0) {
            return false;
        }
        double gain = 0;  // the samples', by the fit's score
        double plain = 0; // and in plain agreement

        // The samples drawn with the glyph, by the partner they have.
        std::vector<std::pair<int, std::vector<int>>> byPartner;
        for (const int k : t.bySlot[static_cast<std::size_t>(slot)]) {
            const int p = samples[static_cast<std::size_t>(k)].slots[partner];
            auto it = byPartner.begin();
            while (it != byPartner.end() && it->first != p) {
                ++it;
            }
            if (it == byPartner.end()) {
                byPartner.push_back({p, {}});
                it = byPartner.end() - 1;
            }
            it->second.push_back(k);
        }
        std::vector<std::pair<int, Cell>> follow;
        for (const auto& [p, users] : byPartner) {
            double plainAlone = 0;
            const double alone = t.Gain(
                users, [&](int k) { return t.PictureWith(k, piece, slot, changed, 0, changed); },
                plainAlone);
            double along = Never;
            double alongShape = 0;
            double plainAlong = 0;
            Cell taken{};
            if (p != 0) {
                const Cell& pg = glyphs[static_cast<std::size_t>(p)];
                taken = pg | piece;
                if (taken != pg && t.MayInk(p, piece)) {
                    along = t.Gain(
                        t.bySlot[static_cast<std::size_t>(p)],
                        // clang 14 cannot capture a structured binding.
                        [&, partner = p](int k) {
                            return t.PictureWith(k, piece, slot, changed, partner, taken);
                        },
                        plainAlong);
                    alongShape = shapeGain(p, pg, taken);
                }
            }
            if (alone == Never && along == Never) {
                return false;
            }
            if (along != Never && (alone == Never || along + alongShape > alone)) {
                gain += along;
                plain += plainAlong;
                shape += alongShape;
                follow.emplace_back(p, taken);
            } else {
                gain += alone;
                plain += plainAlone;
            }
        }
        if (shape <= 1e-9 || gain + LoneWeight * shape < 0 || plain + LoneWeight * shape < 0) {
            return false;
        }
        glyph = changed;
        t.Recompose(slot);
        for (const auto& [p, taken] : follow) {
            glyphs[static_cast<std::size_t>(p)] = taken;
            t.Recompose(p);
        }
        return true;
    };

    // What nearly all of a glyph's syllables show is its own where its
    // partners' syllables do not all show it too: a piece with any of it
    // stays. The rest, a stroke all of them share, may sit in either glyph,
    // and goes where the lone jamo look more like the source's.
    std::vector<Cell> own(HangulGlyphCount);
    for (const auto& j : lone) {
        const auto slot = static_cast<std::size_t>(j.slot);
        const std::size_t partner = PartnerPart(PartOf(j.slot));
        Cell shared{};
        std::vector<bool> seen(HangulGlyphCount, false);
        for (const int k : t.bySlot[slot]) {
            const int p = samples[static_cast<std::size_t>(k)].slots[partner];
            if (p != 0 && !seen[static_cast<std::size_t>(p)]) {
                seen[static_cast<std::size_t>(p)] = true;
                shared =
                    shared | CommonInk(samples, t.bySlot[static_cast<std::size_t>(p)], CoreShare);
            }
        }
        own[slot] = Masked(CommonInk(samples, t.bySlot[slot], CoreShare), shared, false);
    }

    int trades = 0;
    for (int round = 0; round < options.maxRounds; ++round) {
        int made = 0;
        for (const auto& j : lone) {
            const std::size_t partner = PartnerPart(PartOf(j.slot));
            const Cell& mine = own[static_cast<std::size_t>(j.slot)];
            // Each stray piece alone, then all but the largest piece at once: two
            // dots above a bar stretch the shape as far as one does.
            const auto pieces =
                PiecesOf(glyphs[static_cast<std::size_t>(j.slot)], Touching::EdgesOrCorners);
            std::size_t largest = 0;
            for (std::size_t n = 1; n < pieces.size(); ++n) {
                if (InkCount(pieces[n]) > InkCount(pieces[largest])) {
                    largest = n;
                }
            }
            Cell strays{};
            int count = 0;
            for (std::size_t n = 0; n < pieces.size(); ++n) {
                const Cell& piece = pieces[n];
                if (InkCount(Masked(piece, mine, true)) != 0) {
                    continue;
                }
                made += trade(j.slot, partner, piece) ? 1 : 0;
                if (n != largest) {
                    strays = strays | piece;
                    ++count;
                }
            }
            // Pieces already traded away are no longer the glyph's.
            strays = Masked(strays, glyphs[static_cast<std::size_t>(j.slot)], true);
            if (count > 1 && InkCount(strays) != 0) {
                made += trade(j.slot, partner, strays) ? 1 : 0;
            }
        }
        trades += made;
        if (made == 0) {
            break;
        }
    }
    return trades;
}
