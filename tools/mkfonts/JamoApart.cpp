#include "JamoApart.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "LookAlike.h"

namespace {

// A picture spread by the look-alike measure's one-pixel blur, kept as
// figures so that one pixel's change is a change of its 3 x 3 window.
constexpr int Side = CellSize + 2;
using Spread = std::array<std::int16_t, Side * Side>;
constexpr std::array<int, 9> Kernel{1, 2, 1, 2, 4, 2, 1, 2, 1};

std::size_t At(int x, int y) {
    return static_cast<std::size_t>(y * Side + x);
}

void AddPixel(Spread& s, int x, int y, int sign) {
    for (int dy = 0; dy < 3; ++dy) {
        for (int dx = 0; dx < 3; ++dx) {
            s[At(x + dx, y + dy)] = static_cast<std::int16_t>(
                s[At(x + dx, y + dy)] + sign * Kernel[static_cast<std::size_t>(3 * dy + dx)]);
        }
    }
}

Spread SpreadOf(const Cell& c) {
    Spread s{};
    for (int y = 0; y < CellSize; ++y) {
        for (int x = 0; x < CellSize; ++x) {
            if (Ink(c, x, y)) {
                AddPixel(s, x, y, 1);
            }
        }
    }
    return s;
}

int Apart(const Spread& a, const Spread& b) {
    int d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        d += std::abs(a[i] - b[i]);
    }
    return d;
}

// The jamo (1-based in its part) that glyph number slot draws in place 0
// (initial), 1 (vowel) or 2 (final); 0 for no glyph.
int JamoOfSlot(int place, int slot) {
    if (slot == 0) {
        return 0;
    }
    switch (place) {
    case 0:
        return (slot - InitialGlyphBase - 1) % InitialsPerSet + 1;
    case 1:
        return (slot - VowelGlyphBase - 1) % VowelsPerSet + 1;
    default:
        return (slot - FinalGlyphBase - 1) % FinalsPerSet + 1;
    }
}

// Two samples a jamo apart: sample a has the lower glyph in that place.
struct Pair {
    int a = 0;
    int b = 0;
    int place = 0;
    int source = 0; // the targets' distance
    int face = 0;   // the composed pictures' distance
};

struct Move {
    int glyph = 0;
    int x = 0;
    int y = 0;
    bool on = false;
    auto operator<=>(const Move&) const = default;
};

// Pairs farther apart than this cannot come within the reach in a round.
constexpr int LiveReach = 2 * LookAlikeReach.back();
constexpr int Far = LiveReach + 1;

int ReachesWithin(int distance) {
    int n = 0;
    for (const int r : LookAlikeReach) {
        n += distance <= r ? 1 : 0;
    }
    return n;
}

class JamoSeparator {
public:
    JamoSeparator(std::span<const FitSample> samples, const SlotMask& free, HangulGlyphs& glyphs,
                  const FitOptions& fit, std::span<const Cell> forbidden,
                  const JamoApartOptions& options)
        : samples_(samples), free_(free), glyphs_(glyphs), fit_(fit), forbidden_(forbidden),
          options_(options) {
        const std::size_t n = samples.size();
        composed_.resize(n);
        spread_.resize(n);
        score_.resize(n);
        mark_.assign(n, 0);
        long targetInk = 0;
        for (std::size_t k = 0; k < n; ++k) {
            Compose(k);
            score_[k] = samples[k].weight * SampleScore(samples[k], composed_[k], fit);
            ink_ += InkCount(composed_[k]);
            targetInk += InkCount(samples[k].target);
            for (const int slot : samples[k].slots) {
                if (slot != 0) {
                    users_[static_cast<std::size_t>(slot)].push_back(static_cast<int>(k));
                }
            }
        }
        inkLimit_ = static_cast<long>(options.maxInk * static_cast<double>(targetInk));
        targetSpread_.reserve(n);
        for (const auto& s : samples) {
            targetSpread_.push_back(SpreadOf(s.target));
        }
        FindPairs();
    }

    // One round: every move the source's votes suggest, best first, each
    // kept while it still pays. Returns how many were made.
    int Round() {
        Refresh();
        std::vector<std::pair<double, Move>> worth;
        for (const Move& m : Candidates()) {
            if (const auto price = PriceOf(m); price) {
                worth.emplace_back(*price, m);
            }
        }
        std::sort(worth.begin(), worth.end());
        int made = 0;
        for (const auto& [ignored, m] : worth) {
            if (PriceOf(m)) {
                Make(m);
                ++made;
            }
        }
        return made;
    }

private:
    void Compose(std::size_t k) {
        Cell c{};
        for (const int slot : samples_[k].slots) {
            if (slot != 0) {
                c = c | glyphs_[static_cast<std::size_t>(slot)];
            }
        }
        composed_[k] = c;
        spread_[k] = SpreadOf(c);
    }

    // Every two samples a jamo apart, found by the two jamo they share.
    void FindPairs() {
        for (int place = 0; place < 3; ++place) {
            std::map<std::array<int, 3>, std::vector<int>> alike;
            for (std::size_t k = 0; k < samples_.size(); ++k) {
                std::array<int, 3> key{};
                for (int p = 0; p < 3; ++p) {
                    key[static_cast<std::size_t>(p)] =
                        p == place ? -1
                                   : JamoOfSlot(p, samples_[k].slots[static_cast<std::size_t>(p)]);
                }
                alike[key].push_back(static_cast<int>(k));
            }
            for (const auto& [key, group] : alike) {
                for (std::size_t i = 0; i < group.size(); ++i) {
                    for (std::size_t j = i + 1; j < group.size(); ++j) {
                        AddPair(group[i], group[j], place);
                    }
                }
            }
        }
    }

    int GlyphOf(int sample, int place) const {
        return samples_[static_cast<std::size_t>(sample)].slots[static_cast<std::size_t>(place)];
    }

    void AddPair(int a, int b, int place) {
        if (GlyphOf(a, place) > GlyphOf(b, place)) {
            std::swap(a, b);
        }
        const int id = static_cast<int>(pairs_.size());
        pairs_.push_back({a, b, place,
                          Apart(targetSpread_[static_cast<std::size_t>(a)],
                                targetSpread_[static_cast<std::size_t>(b)]),
                          0});
        families_[{place, GlyphOf(a, place), GlyphOf(b, place)}].push_back(id);
    }

    // Each pair's distance, the pairs within reach of a change, and each
    // sample's nearest of them.
    void Refresh() {
        live_.assign(samples_.size(), {});
        for (std::size_t e = 0; e < pairs_.size(); ++e) {
            Pair& p = pairs_[e];
            p.face = Apart(spread_[static_cast<std::size_t>(p.a)],
                           spread_[static_cast<std::size_t>(p.b)]);
            if (p.face <= LiveReach) {
                live_[static_cast<std::size_t>(pairs_[e].a)].push_back(static_cast<int>(e));
                live_[static_cast<std::size_t>(pairs_[e].b)].push_back(static_cast<int>(e));
            }
        }
        pairMark_.assign(pairs_.size(), 0);
        newFace_.assign(pairs_.size(), 0);
        nearest_.resize(samples_.size());
        for (std::size_t k = 0; k < samples_.size(); ++k) {
            nearest_[k] = NearestNow(k);
        }
    }

    int FaceNow(int e) const {
        return pairMark_[static_cast<std::size_t>(e)] == stamp_
                   ? newFace_[static_cast<std::size_t>(e)]
                   : pairs_[static_cast<std::size_t>(e)].face;
    }

    int NearestNow(std::size_t k) const {
        int best = Far;
        for (const int e : live_[k]) {
            best = std::min(best, FaceNow(e));
        }
        return best;
    }

    // Where a pair of two glyphs comes within reach nearer than the source's,
    // the pixels the source's pictures of their pairs give one and not the
    // other, taken by the one or given up by the other.
    std::vector<Move> Candidates() const {
        std::vector<Move> moves;
        for (const auto& [family, ids] : families_) {
            const bool wanting = std::any_of(ids.begin(), ids.end(), [&](int e) {
                const Pair& p = pairs_[static_cast<std::size_t>(e)];
                return p.face <= LookAlikeReach.back() && p.face < p.source;
            });
            if (!wanting) {
                continue;
            }
            const auto [place, low, high] = family;
            std::array<int, CellSize * CellSize> lowOnly{};
            std::array<int, CellSize * CellSize> highOnly{};
            for (const int e : ids) {
                const Pair& p = pairs_[static_cast<std::size_t>(e)];
                const Cell& ta = samples_[static_cast<std::size_t>(p.a)].target;
                const Cell& tb = samples_[static_cast<std::size_t>(p.b)].target;
                for (int y = 0; y < CellSize; ++y) {
                    for (int x = 0; x < CellSize; ++x) {
                        lowOnly[static_cast<std::size_t>(y * CellSize + x)] +=
                            Ink(ta, x, y) && !Ink(tb, x, y) ? 1 : 0;
                        highOnly[static_cast<std::size_t>(y * CellSize + x)] +=
                            Ink(tb, x, y) && !Ink(ta, x, y) ? 1 : 0;
                    }
                }
            }
            const double needed = options_.voteShare * static_cast<double>(ids.size());
            for (int y = 0; y < CellSize; ++y) {
                for (int x = 0; x < CellSize; ++x) {
                    const auto i = static_cast<std::size_t>(y * CellSize + x);
                    if (lowOnly[i] >= needed) {
                        Suggest(low, high, x, y, moves);
                    }
                    if (highOnly[i] >= needed) {
                        Suggest(high, low, x, y, moves);
                    }
                }
            }
        }
        std::sort(moves.begin(), moves.end());
        moves.erase(std::unique(moves.begin(), moves.end()), moves.end());
        return moves;
    }

    bool Free(int glyph) const { return glyph != 0 && free_.test(static_cast<std::size_t>(glyph)); }

    // The pixel (x, y) that glyph has and other lacks in the source.
    void Suggest(int has, int lacks, int x, int y, std::vector<Move>& moves) const {
        if (Free(has) && !Ink(glyphs_[static_cast<std::size_t>(has)], x, y) &&
            (forbidden_.empty() || !Ink(forbidden_[static_cast<std::size_t>(has)], x, y))) {
            moves.push_back({has, x, y, true});
        }
        if (Free(lacks) && Ink(glyphs_[static_cast<std::size_t>(lacks)], x, y) &&
            InkCount(glyphs_[static_cast<std::size_t>(lacks)]) > 1) {
            moves.push_back({lacks, x, y, false});
        }
    }

    bool OthersInk(int k, int glyph, int x, int y) const {
        for (const int slot : samples_[static_cast<std::size_t>(k)].slots) {
            if (slot != 0 && slot != glyph && Ink(glyphs_[static_cast<std::size_t>(slot)], x, y)) {
                return true;
            }
        }
        return false;
    }

    // The samples whose picture the move changes, marked with a new stamp,
    // and the live pairs it moves, with their new distances.
    void Try(const Move& m) {
        ++stamp_;
        changed_.clear();
        touched_.clear();
        for (const int k : users_[static_cast<std::size_t>(m.glyph)]) {
            const bool inked = Ink(composed_[static_cast<std::size_t>(k)], m.x, m.y);
            if (m.on ? !inked : inked && !OthersInk(k, m.glyph, m.x, m.y)) {
                changed_.push_back(k);
                mark_[static_cast<std::size_t>(k)] = stamp_;
            }
        }
        const int sign = m.on ? 1 : -1;
        for (const int k : changed_) {
            for (const int e : live_[static_cast<std::size_t>(k)]) {
                if (pairMark_[static_cast<std::size_t>(e)] == stamp_) {
                    continue;
                }
                const Pair& p = pairs_[static_cast<std::size_t>(e)];
                const Spread& sa = spread_[static_cast<std::size_t>(p.a)];
                const Spread& sb = spread_[static_cast<std::size_t>(p.b)];
                const int ca = mark_[static_cast<std::size_t>(p.a)] == stamp_ ? sign : 0;
                const int cb = mark_[static_cast<std::size_t>(p.b)] == stamp_ ? sign : 0;
                int d = p.face;
                for (int dy = 0; dy < 3; ++dy) {
                    for (int dx = 0; dx < 3; ++dx) {
                        const std::size_t i = At(m.x + dx, m.y + dy);
                        const int w = Kernel[static_cast<std::size_t>(3 * dy + dx)];
                        d += std::abs(sa[i] + ca * w - sb[i] - cb * w) - std::abs(sa[i] - sb[i]);
                    }
                }
                newFace_[static_cast<std::size_t>(e)] = d;
                pairMark_[static_cast<std::size_t>(e)] = stamp_;
                touched_.push_back(e);
            }
        }
    }

    // What the move costs the samples' score for each syllable it takes out
    // of a reach of its pairs; none when it takes none out, makes two
    // pictures one, costs more than it may or overruns the ink.
    std::optional<double> PriceOf(const Move& m) {
        const Cell& glyph = glyphs_[static_cast<std::size_t>(m.glyph)];
        if (Ink(glyph, m.x, m.y) == m.on || (!m.on && InkCount(glyph) <= 1)) {
            return std::nullopt;
        }
        Try(m);
        int gain = 0;
        for (const int e : touched_) {
            if (newFace_[static_cast<std::size_t>(e)] == 0) {
                return std::nullopt;
            }
        }
        ForEachEndOfTouched([&](std::size_t k) {
            gain += ReachesWithin(nearest_[k]) - ReachesWithin(NearestNow(k));
        });
        if (gain <= 0) {
            return std::nullopt;
        }
        const long ink = ink_ + (m.on ? 1 : -1) * static_cast<long>(changed_.size());
        if (m.on && ink > inkLimit_) {
            return std::nullopt;
        }
        double cost = 0;
        for (const int k : changed_) {
            Cell c = composed_[static_cast<std::size_t>(k)];
            SetInk(c, m.x, m.y, m.on);
            const auto& s = samples_[static_cast<std::size_t>(k)];
            cost += score_[static_cast<std::size_t>(k)] - s.weight * SampleScore(s, c, fit_);
        }
        if (cost > options_.costPerSyllable * gain) {
            return std::nullopt;
        }
        return cost / gain;
    }

    template <typename F>
    void ForEachEndOfTouched(F f) {
        ++endStamp_;
        endMark_.resize(samples_.size(), 0);
        for (const int e : touched_) {
            for (const int k :
                 {pairs_[static_cast<std::size_t>(e)].a, pairs_[static_cast<std::size_t>(e)].b}) {
                if (endMark_[static_cast<std::size_t>(k)] != endStamp_) {
                    endMark_[static_cast<std::size_t>(k)] = endStamp_;
                    f(static_cast<std::size_t>(k));
                }
            }
        }
    }

    // Makes the move PriceOf has just tried.
    void Make(const Move& m) {
        SetInk(glyphs_[static_cast<std::size_t>(m.glyph)], m.x, m.y, m.on);
        ForEachEndOfTouched([&](std::size_t k) { nearest_[k] = NearestNow(k); });
        for (const int e : touched_) {
            pairs_[static_cast<std::size_t>(e)].face = newFace_[static_cast<std::size_t>(e)];
        }
        for (const int k : changed_) {
            const auto i = static_cast<std::size_t>(k);
            SetInk(composed_[i], m.x, m.y, m.on);
            AddPixel(spread_[i], m.x, m.y, m.on ? 1 : -1);
            score_[i] = samples_[i].weight * SampleScore(samples_[i], composed_[i], fit_);
            ink_ += m.on ? 1 : -1;
        }
    }

    std::span<const FitSample> samples_;
    SlotMask free_;
    HangulGlyphs& glyphs_;
    const FitOptions& fit_;
    std::span<const Cell> forbidden_;
    JamoApartOptions options_;
    std::vector<Cell> composed_;
    std::vector<Spread> spread_;
    std::vector<Spread> targetSpread_;
    std::vector<double> score_;
    std::array<std::vector<int>, HangulGlyphCount> users_;
    std::vector<Pair> pairs_;
    std::map<std::tuple<int, int, int>, std::vector<int>> families_;
    std::vector<std::vector<int>> live_;
    std::vector<int> nearest_;
    long ink_ = 0;
    long inkLimit_ = 0;
    // Marks of the samples and pairs the move under trial changes.
    int stamp_ = 0;
    std::vector<int> mark_;
    std::vector<int> pairMark_;
    std::vector<int> newFace_;
    std::vector<int> changed_;
    std::vector<int> touched_;
    int endStamp_ = 0;
    std::vector<int> endMark_;
};

} // namespace

int KeepJamoApart(std::span<const FitSample> samples, const SlotMask& free, HangulGlyphs& glyphs,
                  const FitOptions& fit, std::span<const Cell> forbidden,
                  const JamoApartOptions& options) {
    JamoSeparator separator(samples, free, glyphs, fit, forbidden, options);
    int made = 0;
    for (int round = 0; round < options.maxRounds; ++round) {
        const int n = separator.Round();
        if (n == 0) {
            break;
        }
        made += n;
    }
    return made;
}
