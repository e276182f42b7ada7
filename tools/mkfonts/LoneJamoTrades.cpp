#include "LoneJamoTrades.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "CellToolkit.h"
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

// How much a lone jamo's shape agreement counts against the syllables'
// summed score: a stray stroke that costs every syllable of its glyph a
// pixel is worth keeping, one that serves a few of them is not.
constexpr double LoneWeight = 1.0;

// The share of a glyph's syllables that must show a pixel for it to be
// part of what the glyph is fitted to draw whatever its partners.
constexpr double CoreShare = 0.9;

// The pixels that at least share of the samples of users (weighted) show.
Cell CommonInk(std::span<const FitSample> samples, const std::vector<int>& users, double share) {
    PixelVote vote;
    for (const int k : users) {
        const auto& s = samples[static_cast<std::size_t>(k)];
        vote.Add(s.target, s.weight);
    }
    return vote.AtLeast(share);
}

// The state of the trades: each sample's picture and score as the glyphs
// stand, which samples must keep theirs, and what each lone jamo's glyph
// holds of its own.
struct Trader {
    std::span<const FitSample> samples;
    const FitOptions& options;
    std::span<const Cell> forbidden;
    HangulGlyphs& glyphs;
    std::vector<std::vector<int>> bySlot;
    std::vector<Cell> composed;
    std::vector<double> score;
    std::vector<bool> kept;
    std::array<const Cell*, HangulGlyphCount> loneTarget{};
    std::vector<Cell> own;

    Trader(std::span<const FitSample> samples_, std::span<const LoneJamo> lone,
           std::span<const int> keep, HangulGlyphs& glyphs_, const FitOptions& options_,
           std::span<const Cell> forbidden_);

    bool MayInk(int slot, const Cell& mask) const {
        if (forbidden.empty()) {
            return true;
        }
        return InkCount(forbidden[static_cast<std::size_t>(slot)] & mask) == 0;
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
        return Without(composed[static_cast<std::size_t>(k)], mask) | (drawn & mask);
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

    double ShapeGain(int slot, const Cell& before, const Cell& after) const;
    std::vector<std::pair<int, std::vector<int>>> ByPartner(int slot, std::size_t partner) const;
    bool Trade(int slot, std::size_t partner, const Cell& piece);
    int TradePieces(const LoneJamo& j);
    void FindOwnStrokes(std::span<const LoneJamo> lone);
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

namespace {

Trader::Trader(std::span<const FitSample> samples_, std::span<const LoneJamo> lone,
               std::span<const int> keep, HangulGlyphs& glyphs_, const FitOptions& options_,
               std::span<const Cell> forbidden_)
    : samples(samples_), options(options_), forbidden(forbidden_), glyphs(glyphs_),
      bySlot(HangulGlyphCount), composed(samples_.size()), score(samples_.size()),
      kept(samples_.size(), false) {
    for (const int k : keep) {
        kept[static_cast<std::size_t>(k)] = true;
    }
    for (std::size_t k = 0; k < samples.size(); ++k) {
        for (const int s : samples[k].slots) {
            if (s != 0) {
                bySlot[static_cast<std::size_t>(s)].push_back(static_cast<int>(k));
            }
        }
    }
    for (std::size_t s = 0; s < glyphs.size(); ++s) {
        Recompose(static_cast<int>(s));
    }
    for (const auto& j : lone) {
        loneTarget[static_cast<std::size_t>(j.slot)] = &j.target;
    }
    FindOwnStrokes(lone);
}

// How much more the slot's lone jamo looks like the source's (0 for a glyph
// that draws no lone jamo).
double Trader::ShapeGain(int slot, const Cell& before, const Cell& after) const {
    const Cell* target = loneTarget[static_cast<std::size_t>(slot)];
    return target == nullptr ? 0.0
                             : ShapeAgreement(after, *target) - ShapeAgreement(before, *target);
}

// The samples drawn with the glyph, by the partner they have, in the order
// the partners first come.
std::vector<std::pair<int, std::vector<int>>> Trader::ByPartner(int slot,
                                                                std::size_t partner) const {
    std::vector<std::pair<int, std::vector<int>>> byPartner;
    for (const int k : bySlot[static_cast<std::size_t>(slot)]) {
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
    return byPartner;
}

// One trade: the lone jamo's glyph gives up piece, and each partner takes it
// where that scores better. True when it was made.
bool Trader::Trade(int slot, std::size_t partner, const Cell& piece) {
    Cell& glyph = glyphs[static_cast<std::size_t>(slot)];
    const Cell changed = Without(glyph, piece);
    if (InkCount(changed) == 0) {
        return false;
    }
    double shape = ShapeGain(slot, glyph, changed);
    if (shape <= 0) {
        return false;
    }
    double gain = 0;  // the samples', by the fit's score
    double plain = 0; // and in plain agreement
    const auto byPartner = ByPartner(slot, partner);
    std::vector<std::pair<int, Cell>> follow;
    for (const auto& group : byPartner) {
        // Named copies, not a structured binding: the lambdas below capture them.
        const int p = group.first;
        const auto& users = group.second;
        double plainAlone = 0;
        const double alone = Gain(
            users, [&](int k) { return PictureWith(k, piece, slot, changed, 0, changed); },
            plainAlone);
        double along = Never;
        double alongShape = 0;
        double plainAlong = 0;
        Cell taken{};
        if (p != 0) {
            const Cell& pg = glyphs[static_cast<std::size_t>(p)];
            taken = pg | piece;
            if (taken != pg && MayInk(p, piece)) {
                along = Gain(
                    bySlot[static_cast<std::size_t>(p)],
                    [&](int k) { return PictureWith(k, piece, slot, changed, p, taken); },
                    plainAlong);
                alongShape = ShapeGain(p, pg, taken);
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
    Recompose(slot);
    for (const auto& [p, taken] : follow) {
        glyphs[static_cast<std::size_t>(p)] = taken;
        Recompose(p);
    }
    return true;
}

// What nearly all of a glyph's syllables show is its own where its partners'
// syllables do not all show it too: a piece with any of it stays. The rest, a
// stroke all of them share, may sit in either glyph, and goes where the lone
// jamo look more like the source's.
void Trader::FindOwnStrokes(std::span<const LoneJamo> lone) {
    own.assign(HangulGlyphCount, Cell{});
    for (const auto& j : lone) {
        const auto slot = static_cast<std::size_t>(j.slot);
        const std::size_t partner = PartnerPart(PartOf(j.slot));
        Cell shared{};
        std::vector<bool> seen(HangulGlyphCount, false);
        for (const int k : bySlot[slot]) {
            const int p = samples[static_cast<std::size_t>(k)].slots[partner];
            if (p != 0 && !seen[static_cast<std::size_t>(p)]) {
                seen[static_cast<std::size_t>(p)] = true;
                shared =
                    shared | CommonInk(samples, bySlot[static_cast<std::size_t>(p)], CoreShare);
            }
        }
        own[slot] = Without(CommonInk(samples, bySlot[slot], CoreShare), shared);
    }
}

// One round's trades for one lone jamo: each stray piece alone, then all but
// the largest piece at once (two dots above a bar stretch the shape as far as
// one does). Returns how many were made.
int Trader::TradePieces(const LoneJamo& j) {
    int made = 0;
    const std::size_t partner = PartnerPart(PartOf(j.slot));
    const Cell& mine = own[static_cast<std::size_t>(j.slot)];
    const auto pieces =
        PiecesOf(glyphs[static_cast<std::size_t>(j.slot)], Touching::EdgesOrCorners);
    const std::size_t largest = LargestPiece(pieces);
    Cell strays{};
    int count = 0;
    for (std::size_t n = 0; n < pieces.size(); ++n) {
        const Cell& piece = pieces[n];
        if (InkCount(piece & mine) != 0) {
            continue;
        }
        made += Trade(j.slot, partner, piece) ? 1 : 0;
        if (n != largest) {
            strays = strays | piece;
            ++count;
        }
    }
    // Pieces already traded away are no longer the glyph's.
    strays = strays & glyphs[static_cast<std::size_t>(j.slot)];
    if (count > 1 && InkCount(strays) != 0) {
        made += Trade(j.slot, partner, strays) ? 1 : 0;
    }
    return made;
}

} // namespace

int TradeStrokesForLoneJamo(std::span<const FitSample> samples, std::span<const LoneJamo> lone,
                            std::span<const int> keep, HangulGlyphs& glyphs,
                            const FitOptions& options, std::span<const Cell> forbidden) {
    Trader t(samples, lone, keep, glyphs, options, forbidden);
    int trades = 0;
    for (int round = 0; round < options.maxRounds; ++round) {
        int made = 0;
        for (const auto& j : lone) {
            made += t.TradePieces(j);
        }
        trades += made;
        if (made == 0) {
            break;
        }
    }
    return trades;
}
