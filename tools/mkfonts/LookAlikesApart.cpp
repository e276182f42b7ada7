/*
 * Turns over single pixels of shared glyphs so that syllables whose blurred pictures stand closer
 * than the source's do move apart again. SetLookAlikesApart builds one Separator and runs its
 * passes until one changes nothing or the rounds run out. In a pass FollowAll lists the near
 * pairs, SetApart weighs candidate pixels with EffectOf, and Flip carries out the best. The
 * Separator keeps scores, blurred pictures, neighbour lists and nearest distances beside the
 * glyphs and judges from them, so while it is in use a glyph may be changed only through Flip.
 */
#include "LookAlikesApart.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "BlurSpread.h"
#include "LookAlike.h"
#include "Pieces.h"

namespace {

// What their distance becomes when pixel (x, y) of a changes by da and of b
// by db (each -1, 0 or 1), less what it is.
int DistanceChange(const Spread& a, const Spread& b, int x, int y, int da, int db) {
    // When both pictures gain or both lose the pixel, their difference stays as it is and so does
    // the distance.
    const int step = da - db;
    if (step == 0) {
        return 0;
    }
    // Only the nine blurred values that the pixel reaches can change. Where the two pictures agree
    // in all nine, a step of 1 adds the whole weight, 16; where a exceeds b by 1 at a weight of 2,
    // a step of -1 adds |1 - 2| - |1| = 0.
    int change = 0;
    for (int dy = 0; dy < 3; ++dy) {
        for (int dx = 0; dx < 3; ++dx) {
            const auto i = SpreadAt(x + dx, y + dy);
            const int diff = a[i] - b[i];
            const int w = SpreadWeight(dx, dy);
            change += std::abs(diff + step * w) - std::abs(diff);
        }
    }
    return change;
}

// Neighbours are followed while within the largest reach and a few pixels
// more, so that a change brings none within reach unseen.
constexpr int Followed = LookAlikeReach.back() + 3 * 16;
// The nearest distance of a syllable with no followed neighbour: beyond every reach, so Counts
// gives 0 for it.
constexpr int Far = std::numeric_limits<int>::max();

struct Neighbour {
    int other;
    int distance;
};

// The union of the glyphs in slots, leaving out the glyph without. Slot 0 means no part and is
// skipped anyway, so the default leaves nothing out.
Cell Compose(const std::array<int, 3>& slots, const HangulGlyphs& glyphs, int without = 0) {
    Cell c{};
    for (int slot : slots) {
        if (slot != 0 && slot != without) {
            c = c | glyphs[static_cast<std::size_t>(slot)];
        }
    }
    return c;
}

// Keeps references and spans to the caller's samples, mask, glyphs and options, which must outlive
// it, and edits the glyphs in place.
class Separator {
public:
    Separator(std::span<const FitSample> samples, std::size_t measured, const SlotMask& free,
              HangulGlyphs& glyphs, const FitOptions& options, std::span<const Cell> forbidden,
              double costPerSyllable)
        : samples_(samples), measured_(measured), free_(free), glyphs_(glyphs), options_(options),
          forbidden_(forbidden), costPerSyllable_(costPerSyllable), users_(HangulGlyphCount),
          measuredUsers_(HangulGlyphCount) {
        for (std::size_t k = 0; k < samples_.size(); ++k) {
            for (int slot : samples_[k].slots) {
                if (slot != 0) {
                    users_[static_cast<std::size_t>(slot)].push_back(static_cast<int>(k));
                    if (k < measured_) {
                        measuredUsers_[static_cast<std::size_t>(slot)].push_back(
                            static_cast<int>(k));
                    }
                }
            }
            // Every sample is scored, measured or not, since a shared glyph's change costs all of
            // its users.
            scores_.push_back(
                SampleScore(samples_[k], Compose(samples_[k].slots, glyphs_), options_));
        }
        std::vector<Cell> sourcePictures;
        for (std::size_t k = 0; k < measured_; ++k) {
            sourcePictures.push_back(samples_[k].target);
            spread_.push_back(SpreadOf(Compose(samples_[k].slots, glyphs_)));
        }
        // The source's distances are taken once, as the targets do not change. A lone measured
        // syllable gets distance 0 here, which exceeds no reach, so it never counts.
        for (const Nearest& n : NearestBlurred(sourcePictures)) {
            sourceNearest_.push_back(n.distance);
        }
        seen_.assign(measured_, 0);
        changed_.assign(measured_, 0);
    }

    // One pass over the syllables that count; how many pixels it changed.
    int Round() {
        FollowAll();
        int flips = 0;
        for (std::size_t v = 0; v < measured_; ++v) {
            // nearest_ is kept current by Flip, so a syllable already set apart by an earlier flip
            // of this pass is passed over.
            if (Counts(static_cast<int>(v), nearest_[v]) == 0) {
                continue;
            }
            // Neighbours tied at the nearest distance are tried in turn until one yields a flip,
            // so a syllable starts at most one flip a pass. The loop runs over a copy because Flip
            // rewrites the distances in near_.
            for (const auto& [w, d] : std::vector<Neighbour>(near_[v])) {
                if (d <= LookAlikeReach.back() && d == nearest_[v] &&
                    SetApart(static_cast<int>(v), w)) {
                    ++flips;
                    break;
                }
            }
        }
        return flips;
    }

private:
    // How many reaches syllable v counts at when its nearest other is d away.
    int Counts(int v, int d) const {
        int n = 0;
        for (const int reach : LookAlikeReach) {
            // With d = 20 and the source's nearest at 50, the reaches 32 and 48 count and 16 and
            // 64 do not, giving 2.
            n += d <= reach && sourceNearest_[static_cast<std::size_t>(v)] > reach ? 1 : 0;
        }
        return n;
    }

    // Rebuilds the lists from the blurred pictures at the start of each pass, since Flip updates
    // the listed pairs but adds none. Each pair is measured once and entered on both sides; Flip
    // relies on that symmetry.
    void FollowAll() {
        near_.assign(measured_, {});
        for (std::size_t v = 0; v < measured_; ++v) {
            for (std::size_t w = v + 1; w < measured_; ++w) {
                const int d = SpreadDistanceWithin(spread_[v], spread_[w], Followed);
                if (d <= Followed) {
                    near_[v].push_back({static_cast<int>(w), d});
                    near_[w].push_back({static_cast<int>(v), d});
                }
            }
        }
        nearest_.assign(measured_, Far);
        for (std::size_t v = 0; v < measured_; ++v) {
            nearest_[v] = NearestNow(static_cast<int>(v));
        }
    }

    int NearestNow(int v) const {
        int best = Far;
        for (const auto& n : near_[static_cast<std::size_t>(v)]) {
            best = std::min(best, n.distance);
        }
        return best;
    }

    // Marks in changed_ the measured syllables whose picture turning pixel
    // (x, y) of slot over changes.
    std::vector<int> Affected(int slot, int x, int y) {
        std::vector<int> out;
        for (int u : measuredUsers_[static_cast<std::size_t>(slot)]) {
            // Where another part of the syllable inks the pixel, the picture is the same before
            // and after, so the syllable is left out.
            if (!Ink(Compose(samples_[static_cast<std::size_t>(u)].slots, glyphs_, slot), x, y)) {
                out.push_back(u);
            }
        }
        return out;
    }

    // A syllable can add up to four to gain, one for each reach it leaves. A negative cost means
    // that the samples gain by the change.
    struct Effect {
        int gain = 0; // counts set apart, less those brought together
        double cost = 0;
    };

    // Works out what a flip would do without touching the glyphs. Only the affected syllables and
    // their followed neighbours can have a new nearest distance, so only these are judged.
    Effect EffectOf(int slot, int x, int y) {
        const int sign = Ink(glyphs_[static_cast<std::size_t>(slot)], x, y) ? -1 : 1;
        const auto affected = Affected(slot, x, y);
        for (int u : affected) {
            changed_[static_cast<std::size_t>(u)] = 1;
        }
        // A fresh stamp makes all of seen_ stale without clearing it; it keeps a syllable that
        // neighbours several affected ones from being counted twice.
        ++stamp_;
        Effect e;
        const auto judge = [&](int v) {
            if (seen_[static_cast<std::size_t>(v)] == stamp_) {
                return;
            }
            seen_[static_cast<std::size_t>(v)] = stamp_;
            const int dv = changed_[static_cast<std::size_t>(v)] * sign;
            int best = Far;
            for (const auto& [w, d] : near_[static_cast<std::size_t>(v)]) {
                const int dw = changed_[static_cast<std::size_t>(w)] * sign;
                best = std::min(best, d + DistanceChange(spread_[static_cast<std::size_t>(v)],
                                                         spread_[static_cast<std::size_t>(w)], x, y,
                                                         dv, dw));
            }
            // If the source's nearest is at 70 and the nearest here moves from 48 to 60, the count
            // falls from 2 to 1 and the gain is 1.
            e.gain += Counts(v, nearest_[static_cast<std::size_t>(v)]) - Counts(v, best);
        };
        for (int u : affected) {
            judge(u);
            for (const auto& n : near_[static_cast<std::size_t>(u)]) {
                judge(n.other);
            }
        }
        // The marks must be back to 0 before the next call, which would otherwise take these
        // syllables for changed.
        for (int u : affected) {
            changed_[static_cast<std::size_t>(u)] = 0;
        }
        // SetApart refuses a flip without gain, so the costly scoring is done only for the others.
        if (e.gain > 0) {
            Cell glyph = glyphs_[static_cast<std::size_t>(slot)];
            SetInk(glyph, x, y, sign > 0);
            for (int k : users_[static_cast<std::size_t>(slot)]) {
                const auto& s = samples_[static_cast<std::size_t>(k)];
                const Cell picture = Compose(s.slots, glyphs_, slot) | glyph;
                if (s.weight > 1 && picture != Compose(s.slots, glyphs_)) {
                    return {}; // everyday prose keeps its pictures
                }
                e.cost += s.weight * (scores_[static_cast<std::size_t>(k)] -
                                      SampleScore(s, picture, options_));
            }
        }
        return e;
    }

    // Turns over the pixel of a free glyph of one of the two syllables that
    // the other lacks which is worth most, when any is worth its cost.
    bool SetApart(int v, int w) {
        const auto& sv = samples_[static_cast<std::size_t>(v)].slots;
        const auto& sw = samples_[static_cast<std::size_t>(w)].slots;
        double bestValue = 0;
        int bestSlot = 0;
        int bestX = 0;
        int bestY = 0;
        const auto tryGlyphs = [&](const std::array<int, 3>& mine, const std::array<int, 3>& theirs,
                                   int me, int them) {
            for (int slot : mine) {
                const auto g = static_cast<std::size_t>(slot);
                // A glyph that both syllables use is skipped: the distance test below takes the
                // other syllable as unchanged.
                if (slot == 0 || !free_.test(g) ||
                    std::find(theirs.begin(), theirs.end(), slot) != theirs.end()) {
                    continue;
                }
                const Cell rest = Compose(mine, glyphs_, slot);
                const Cell& own = samples_[static_cast<std::size_t>(me)].target;
                const int inked = InkCount(glyphs_[g]);
                const std::size_t pieces = PiecesOf(glyphs_[g], Touching::EdgesOrCorners).size();
                for (int y = 0; y < CellSize; ++y) {
                    for (int x = 0; x < CellSize; ++x) {
                        const bool on = Ink(glyphs_[g], x, y);
                        // The cheap tests come first. The pixel must show in the picture, move it
                        // towards its own target, leave the glyph some ink, not be forbidden, and
                        // widen the distance to the other syllable.
                        if (Ink(rest, x, y) || on == Ink(own, x, y) || (on && inked == 1) ||
                            (!on && !forbidden_.empty() && Ink(forbidden_[g], x, y)) ||
                            DistanceChange(spread_[static_cast<std::size_t>(me)],
                                           spread_[static_cast<std::size_t>(them)], x, y,
                                           on ? -1 : 1, 0) <= 0) {
                            continue;
                        }
                        // A jamo drawn alone gets no stray dot nor a broken stroke.
                        Cell flipped = glyphs_[g];
                        SetInk(flipped, x, y, !on);
                        if (PiecesOf(flipped, Touching::EdgesOrCorners).size() > pieces) {
                            continue;
                        }
                        const Effect e = EffectOf(slot, x, y);
                        // At a costPerSyllable of 0.05, a gain of 2 with a cost of 0.06 is worth
                        // 0.04. The best value starts at 0, so a flip that only breaks even is
                        // refused, and the first of equals wins.
                        const double value = costPerSyllable_ * e.gain - e.cost;
                        if (e.gain > 0 && value > bestValue) {
                            bestValue = value;
                            bestSlot = slot;
                            bestX = x;
                            bestY = y;
                        }
                    }
                }
            }
        };
        tryGlyphs(sv, sw, v, w);
        tryGlyphs(sw, sv, w, v);
        if (bestSlot == 0) {
            return false;
        }
        Flip(bestSlot, bestX, bestY);
        return true;
    }

    // Makes the change and brings all kept state in line with it. The sign is read before the ink
    // is set.
    void Flip(int slot, int x, int y) {
        const auto g = static_cast<std::size_t>(slot);
        const int sign = Ink(glyphs_[g], x, y) ? -1 : 1;
        const auto affected = Affected(slot, x, y);
        SetInk(glyphs_[g], x, y, sign > 0);
        for (int k : users_[g]) {
            const auto& s = samples_[static_cast<std::size_t>(k)];
            scores_[static_cast<std::size_t>(k)] =
                SampleScore(s, Compose(s.slots, glyphs_), options_);
        }
        // All blurred pictures are updated before a distance is taken, because two affected
        // syllables may be neighbours of each other.
        for (int u : affected) {
            SpreadPixel(spread_[static_cast<std::size_t>(u)], x, y, sign);
        }
        std::vector<int> touched;
        for (int u : affected) {
            touched.push_back(u);
            for (auto& n : near_[static_cast<std::size_t>(u)]) {
                // The limit is Far because a listed pair may have moved beyond Followed, and its
                // entry stays until the next pass.
                n.distance = SpreadDistanceWithin(spread_[static_cast<std::size_t>(u)],
                                                  spread_[static_cast<std::size_t>(n.other)], Far);
                for (auto& back : near_[static_cast<std::size_t>(n.other)]) {
                    if (back.other == u) {
                        back.distance = n.distance;
                    }
                }
                touched.push_back(n.other);
            }
        }
        // Nearest distances come last, when every list entry is current; a syllable listed twice
        // is merely worked out again.
        for (int t : touched) {
            nearest_[static_cast<std::size_t>(t)] = NearestNow(t);
        }
    }

    std::span<const FitSample> samples_;
    std::size_t measured_;
    const SlotMask& free_;
    HangulGlyphs& glyphs_;
    const FitOptions& options_;
    std::span<const Cell> forbidden_;
    double costPerSyllable_;
    std::vector<std::vector<int>> users_;         // every sample of each slot
    std::vector<std::vector<int>> measuredUsers_; // the measured ones
    std::vector<double> scores_;
    std::vector<Spread> spread_;
    std::vector<int> sourceNearest_;
    // By measured syllable; if w is in the list of v, v is in that of w, at the same distance.
    std::vector<std::vector<Neighbour>> near_;
    std::vector<int> nearest_;
    std::vector<int> seen_;
    // 1 for the syllables that the flip under judgement alters, 0 outside EffectOf.
    std::vector<int> changed_;
    int stamp_ = 0;
};

} // namespace

// A measured beyond the number of samples is cut down to it. The result counts flips, so a pixel
// turned over twice counts twice.
int SetLookAlikesApart(std::span<const FitSample> samples, std::size_t measured,
                       const SlotMask& free, HangulGlyphs& glyphs, const FitOptions& options,
                       std::span<const Cell> forbidden, double costPerSyllable) {
    Separator separator(samples, std::min(measured, samples.size()), free, glyphs, options,
                        forbidden, costPerSyllable);
    int flips = 0;
    for (int round = 0; round < options.maxRounds; ++round) {
        const int n = separator.Round();
        flips += n;
        if (n == 0) {
            break;
        }
    }
    return flips;
}
