#include "JamoApart.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "BlurSpread.h"
#include "LookAlike.h"
#include "Pieces.h"

namespace {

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

// One pixel of some glyphs inked (on) or cleared.
struct Toggle {
    int glyph = 0;
    bool on = false;
    auto operator<=>(const Toggle&) const = default;
};

struct Move {
    int x = 0;
    int y = 0;
    std::vector<Toggle> toggles;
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
                  const FitOptions& fit, std::span<const Cell> forbidden, const SlotMask& lone,
                  const JamoApartOptions& options)
        : samples_(samples), free_(free), glyphs_(glyphs), fit_(fit), forbidden_(forbidden),
          lone_(lone), options_(options) {
        const std::size_t n = samples.size();
        composed_.resize(n);
        spread_.resize(n);
        score_.resize(n);
        mark_.assign(n, 0);
        sign_.assign(n, 0);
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
                          SpreadDistance(targetSpread_[static_cast<std::size_t>(a)],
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
            p.face = SpreadDistance(spread_[static_cast<std::size_t>(p.a)],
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
    // other, taken by the one or given up by the other, or given up by a
    // glyph the syllables of both share (Share).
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
            Vote(ids, place, low, high, moves);
            // The same two glyphs beside one glyph of another place: the
            // source may tell them apart there alone (ㅚ from ㅢ under ㅇ).
            for (int other = 0; other < 3; ++other) {
                if (other == place) {
                    continue;
                }
                std::map<int, std::vector<int>> beside;
                for (const int e : ids) {
                    beside[GlyphOf(pairs_[static_cast<std::size_t>(e)].a, other)].push_back(e);
                }
                for (const auto& [glyph, some] : beside) {
                    if (glyph != 0 && some.size() < ids.size()) {
                        Vote(some, place, low, high, moves);
                    }
                }
            }
        }
        std::sort(moves.begin(), moves.end());
        moves.erase(std::unique(moves.begin(), moves.end()), moves.end());
        return moves;
    }

    // The moves for the pixels that at least voteShare of the pairs' source
    // pictures give one of the two glyphs and not the other.
    void Vote(const std::vector<int>& ids, int place, int low, int high,
              std::vector<Move>& moves) const {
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
                    Share(ids, place, high, x, y, moves);
                }
                if (highOnly[i] >= needed) {
                    Suggest(high, low, x, y, moves);
                    Share(ids, place, low, x, y, moves);
                }
            }
        }
    }

    bool Free(int glyph) const { return glyph != 0 && free_.test(static_cast<std::size_t>(glyph)); }

    // The pixel (x, y) that glyph has and other lacks in the source.
    void Suggest(int has, int lacks, int x, int y, std::vector<Move>& moves) const {
        if (Free(has) && !Ink(glyphs_[static_cast<std::size_t>(has)], x, y) &&
            (forbidden_.empty() || !Ink(forbidden_[static_cast<std::size_t>(has)], x, y))) {
            moves.push_back({x, y, {{has, true}}});
        }
        if (Free(lacks) && Ink(glyphs_[static_cast<std::size_t>(lacks)], x, y) &&
            InkCount(glyphs_[static_cast<std::size_t>(lacks)]) > 1) {
            moves.push_back({x, y, {{lacks, false}}});
        }
    }

    // Where the syllables of the glyph that lacks the pixel get it from a
    // glyph they share with the others (UnBatang's initials over ㅜ and ㅡ
    // hold the bar, a row higher over ㅜ), that glyph gives it up and the
    // glyphs beside it in place whose syllables with it mostly show it take
    // it, all but lacks.
    void Share(const std::vector<int>& ids, int place, int lacks, int x, int y,
               std::vector<Move>& moves) const {
        std::vector<int> holders;
        for (const int e : ids) {
            const Pair& p = pairs_[static_cast<std::size_t>(e)];
            const int k = GlyphOf(p.a, place) == lacks ? p.a : p.b;
            for (const int slot : samples_[static_cast<std::size_t>(k)].slots) {
                if (slot != 0 && slot != lacks &&
                    Ink(glyphs_[static_cast<std::size_t>(slot)], x, y)) {
                    holders.push_back(slot);
                }
            }
        }
        std::sort(holders.begin(), holders.end());
        holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
        for (const int holder : holders) {
            if (!Free(holder) || InkCount(glyphs_[static_cast<std::size_t>(holder)]) <= 1) {
                continue;
            }
            // Of the holder's syllables, by their glyph in place: how many,
            // and how many of the source's show the pixel.
            std::map<int, std::pair<int, int>> beside;
            for (const int k : users_[static_cast<std::size_t>(holder)]) {
                auto& [n, inked] = beside[GlyphOf(k, place)];
                ++n;
                inked += Ink(samples_[static_cast<std::size_t>(k)].target, x, y) ? 1 : 0;
            }
            Move m{x, y, {{holder, false}}};
            for (const auto& [glyph, counts] : beside) {
                if (glyph != lacks && 2 * counts.second > counts.first && Free(glyph) &&
                    !Ink(glyphs_[static_cast<std::size_t>(glyph)], x, y) &&
                    (forbidden_.empty() ||
                     !Ink(forbidden_[static_cast<std::size_t>(glyph)], x, y))) {
                    m.toggles.push_back({glyph, true});
                }
            }
            moves.push_back(std::move(m));
        }
    }

    // The samples whose picture the move changes, marked with a new stamp,
    // and the live pairs it moves, with their new distances.
    void Try(const Move& m) {
        ++stamp_;
        changed_.clear();
        touched_.clear();
        const auto inkAfter = [&](int slot) {
            for (const Toggle& t : m.toggles) {
                if (t.glyph == slot) {
                    return t.on;
                }
            }
            return Ink(glyphs_[static_cast<std::size_t>(slot)], m.x, m.y);
        };
        for (const Toggle& t : m.toggles) {
            for (const int k : users_[static_cast<std::size_t>(t.glyph)]) {
                const auto i = static_cast<std::size_t>(k);
                if (mark_[i] == stamp_) {
                    continue;
                }
                mark_[i] = stamp_;
                bool after = false;
                for (const int slot : samples_[i].slots) {
                    after = after || (slot != 0 && inkAfter(slot));
                }
                const bool before = Ink(composed_[i], m.x, m.y);
                sign_[i] = static_cast<std::int8_t>(after == before ? 0 : after ? 1 : -1);
                if (after != before) {
                    changed_.push_back(k);
                }
            }
        }
        for (const int k : changed_) {
            for (const int e : live_[static_cast<std::size_t>(k)]) {
                if (pairMark_[static_cast<std::size_t>(e)] == stamp_) {
                    continue;
                }
                const Pair& p = pairs_[static_cast<std::size_t>(e)];
                const Spread& sa = spread_[static_cast<std::size_t>(p.a)];
                const Spread& sb = spread_[static_cast<std::size_t>(p.b)];
                const int ca = mark_[static_cast<std::size_t>(p.a)] == stamp_
                                   ? sign_[static_cast<std::size_t>(p.a)]
                                   : 0;
                const int cb = mark_[static_cast<std::size_t>(p.b)] == stamp_
                                   ? sign_[static_cast<std::size_t>(p.b)]
                                   : 0;
                int d = p.face;
                for (int dy = 0; dy < 3; ++dy) {
                    for (int dx = 0; dx < 3; ++dx) {
                        const std::size_t i = SpreadAt(m.x + dx, m.y + dy);
                        const int w = SpreadWeight(dx, dy);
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
        for (const Toggle& t : m.toggles) {
            const Cell& glyph = glyphs_[static_cast<std::size_t>(t.glyph)];
            if (Ink(glyph, m.x, m.y) == t.on || (!t.on && InkCount(glyph) <= 1)) {
                return std::nullopt;
            }
            if (lone_.test(static_cast<std::size_t>(t.glyph))) {
                Cell after = glyph;
                SetInk(after, m.x, m.y, t.on);
                if (PiecesOf(after, Touching::EdgesOrCorners).size() >
                    PiecesOf(glyph, Touching::EdgesOrCorners).size()) {
                    return std::nullopt;
                }
            }
        }
        Try(m);
        if (options_.keepWeighty && std::any_of(changed_.begin(), changed_.end(), [&](int k) {
                return samples_[static_cast<std::size_t>(k)].weight > 1.0;
            })) {
            return std::nullopt;
        }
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
        long ink = ink_;
        for (const int k : changed_) {
            ink += sign_[static_cast<std::size_t>(k)];
        }
        if (ink > ink_ && ink > inkLimit_) {
            return std::nullopt;
        }
        double cost = 0;
        for (const int k : changed_) {
            Cell c = composed_[static_cast<std::size_t>(k)];
            SetInk(c, m.x, m.y, sign_[static_cast<std::size_t>(k)] > 0);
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
        for (const Toggle& t : m.toggles) {
            SetInk(glyphs_[static_cast<std::size_t>(t.glyph)], m.x, m.y, t.on);
        }
        ForEachEndOfTouched([&](std::size_t k) { nearest_[k] = NearestNow(k); });
        for (const int e : touched_) {
            pairs_[static_cast<std::size_t>(e)].face = newFace_[static_cast<std::size_t>(e)];
        }
        for (const int k : changed_) {
            const auto i = static_cast<std::size_t>(k);
            SetInk(composed_[i], m.x, m.y, sign_[i] > 0);
            SpreadPixel(spread_[i], m.x, m.y, sign_[i]);
            score_[i] = samples_[i].weight * SampleScore(samples_[i], composed_[i], fit_);
            ink_ += sign_[i];
        }
    }

    std::span<const FitSample> samples_;
    SlotMask free_;
    HangulGlyphs& glyphs_;
    const FitOptions& fit_;
    std::span<const Cell> forbidden_;
    SlotMask lone_;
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
    std::vector<std::int8_t> sign_; // of the samples marked: +1 inked, -1 cleared, 0 as before
    std::vector<int> pairMark_;
    std::vector<int> newFace_;
    std::vector<int> changed_;
    std::vector<int> touched_;
    int endStamp_ = 0;
    std::vector<int> endMark_;
};

} // namespace

int KeepJamoApart(std::span<const FitSample> samples, const SlotMask& free, HangulGlyphs& glyphs,
                  const FitOptions& fit, std::span<const Cell> forbidden, const SlotMask& lone,
                  const JamoApartOptions& options) {
    JamoSeparator separator(samples, free, glyphs, fit, forbidden, lone, options);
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
