#include "JamoFit.h"

#include "CellToolkit.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <utility>

namespace {

// Where ink the source lacks costs other than extraInk: beside its strokes on
// their row, in the gaps between strokes stacked one above the other, and
// where a heavier cut of the source has ink (FitSample::loose).
struct Surroundings {
    Cell beside{};
    Cell gap{};
    Cell loose{};
};

Surroundings SurroundingsOf(const FitSample& sample, const FitOptions& options) {
    const Cell& target = sample.target;
    Surroundings s;
    s.loose = Without(sample.loose, target);
    if (options.sideSlack) {
        s.beside = Without(Shifted(target, -1, 0) | Shifted(target, 1, 0), target);
    }
    if (options.gapInk > 0) {
        const Cell above = Shifted(target, 0, 1) | Shifted(target, 0, 2);
        const Cell below = Shifted(target, 0, -1) | Shifted(target, 0, -2);
        s.gap = Without(above & below, target);
    }
    return s;
}

// The counts describe composed as it was at the last Measure; whoever changes composed has to call
// Measure before the counts are read again.
struct SampleState {
    Cell composed{};
    Surroundings around{};
    int both = 0;      // ink in composed and target
    int either = 0;    // ink in composed or target
    double excess = 0; // what ink in composed only costs beyond plain union
};

// What one pixel of ink the source lacks adds to the union's weight, beyond 1.
double ExcessAt(const SampleState& st, int x, int y, const FitOptions& options) {
    // The order of these tests must match the order in which Measure sorts extra ink, gap before
    // beside before loose; otherwise the gain foreseen for a flip differs from the one measured
    // after it. Only meant for pixels where the target has no ink.
    if (Ink(st.around.gap, x, y)) {
        return options.gapInk - 1;
    }
    // The pixel already counts 1 in the union, so plain intersection over union needs nothing on
    // top.
    if (Ink(st.around.beside, x, y)) {
        return 0;
    }
    if (Ink(st.around.loose, x, y)) {
        return options.looseInk - 1;
    }
    return options.extraInk - 1;
}

// Agreement with ink the source lacks weighing extraInk times (gapInk times in
// a gap, once beside a stroke): a stroke drawn twice (at each place some
// syllables have it) reads as another jamo.
double Score(int both, int either, double excess, const FitOptions& options) {
    // With 30 pixels shared, a union of 40 and an excess of 10, agreement is 30/50 = 0.6; a
    // fairness of 0.5 then takes off 0.5 * 0.16, leaving 0.52. The penalty grows with the square
    // of the miss, so mending a bad syllable gains more than polishing a good one.
    const double total = either + excess;
    // A blank target composed as blank counts as full agreement instead of dividing by zero.
    const double a = total <= 0 ? 1.0 : both / total;
    return a - options.fairness * (1 - a) * (1 - a);
}

// Declared ahead because the overload below calls it before its definition.
Cell Compose(const std::array<int, 3>& slots, const HangulGlyphs& glyphs);

Cell Compose(const FitSample& s, const HangulGlyphs& glyphs) {
    return Compose(s.slots, glyphs);
}

// Counts everything afresh from st.composed, so no error builds up over many flips. st.around must
// be filled in beforehand.
void Measure(const FitSample& s, SampleState& st, const FitOptions& options) {
    st.both = 0;
    st.either = 0;
    st.excess = 0;
    for (int y = 0; y < CellSize; ++y) {
        // std::popcount takes unsigned types only, while the bit operators promote 16-bit rows to
        // int; hence the casts.
        st.both += std::popcount(static_cast<std::uint16_t>(st.composed[y] & s.target[y]));
        st.either += std::popcount(static_cast<std::uint16_t>(st.composed[y] | s.target[y]));
        const auto extra = static_cast<std::uint16_t>(st.composed[y] & ~s.target[y]);
        // Each extra pixel lands in exactly one class, so it is priced once even where the masks
        // overlap.
        const auto inGap = static_cast<std::uint16_t>(extra & st.around.gap[y]);
        const auto beside = static_cast<std::uint16_t>(extra & ~inGap & st.around.beside[y]);
        const auto loose =
            static_cast<std::uint16_t>(extra & ~inGap & ~beside & st.around.loose[y]);
        const int plain = std::popcount(extra) - std::popcount(inGap) - std::popcount(beside) -
                          std::popcount(loose);
        // Ink beside a stroke has no term here, as it costs nothing beyond its place in the union.
        // With extraInk 2 and gapInk 4, five extra pixels of which one is in a gap and one beside
        // a stroke give 3 * 1 + 3 = 6, so together they weigh 11.
        st.excess += (options.extraInk - 1) * plain + (options.gapInk - 1) * std::popcount(inGap) +
                     (options.looseInk - 1) * std::popcount(loose);
    }
}

// Per slot, the samples composed with it.
std::vector<std::vector<int>> SamplesBySlot(std::span<const FitSample> samples) {
    // Holds indices into samples, not copies; the list of slot 0 stays empty, which also keeps
    // slot 0 out of the fitting loops.
    std::vector<std::vector<int>> bySlot(HangulGlyphCount);
    for (std::size_t k = 0; k < samples.size(); ++k) {
        for (int slot : samples[k].slots) {
            if (slot != 0) {
                bySlot[static_cast<std::size_t>(slot)].push_back(static_cast<int>(k));
            }
        }
    }
    return bySlot;
}

// An empty span forbids nothing; otherwise it must hold a cell for every slot asked about.
bool Forbidden(std::span<const Cell> forbidden, std::size_t slot, int x, int y) {
    return !forbidden.empty() && Ink(forbidden[slot], x, y);
}

Cell Compose(const std::array<int, 3>& slots, const HangulGlyphs& glyphs) {
    Cell c{};
    for (int slot : slots) {
        if (slot != 0) {
            c = c | glyphs[static_cast<std::size_t>(slot)];
        }
    }
    return c;
}

// The pixels that more than share of the users' weight inks: a slot starts
// sparse, so that each stroke settles in the one slot that explains it best.
Cell Vote(std::span<const FitSample> samples, const std::vector<int>& users, double share) {
    PixelVote vote;
    for (int k : users) {
        const auto& s = samples[static_cast<std::size_t>(k)];
        vote.Add(s.target, s.weight);
    }
    return vote.MoreThan(share);
}

// Every sample's picture and its measures as the glyphs stand.
std::vector<SampleState> StatesOf(std::span<const FitSample> samples, const HangulGlyphs& glyphs,
                                  const FitOptions& options) {
    std::vector<SampleState> state(samples.size());
    for (std::size_t k = 0; k < samples.size(); ++k) {
        state[k].around = SurroundingsOf(samples[k], options);
        state[k].composed = Compose(samples[k], glyphs);
        Measure(samples[k], state[k], options);
    }
    return state;
}

double ScoreOf(const SampleState& st, const FitOptions& options) {
    return Score(st.both, st.either, st.excess, options);
}

// The sample's score once pixel (x, y) of its picture, now on or not, is
// turned over: that adds to the intersection where the source has ink and to
// the union and the extra ink where it has none.
double ScoreFlipped(const FitSample& s, const SampleState& st, int x, int y, bool on,
                    const FitOptions& options) {
    int both = st.both;
    int either = st.either;
    double excess = st.excess;
    const int step = on ? -1 : 1;
    if (Ink(s.target, x, y)) {
        both += step;
    } else {
        either += step;
        excess += step * ExcessAt(st, x, y, options);
    }
    return Score(both, either, excess, options);
}

// What the fit and the separation of alike syllables share: the samples,
// by slot, and each one's picture and measures as the glyphs stand.
struct FitState {
    std::span<const FitSample> samples;
    const SlotMask& free;
    HangulGlyphs& glyphs;
    const FitOptions& options;
    std::span<const Cell> forbidden;
    std::vector<std::vector<int>> bySlot;
    std::vector<SampleState> state;

    void Remeasure(int k) {
        auto& st = state[static_cast<std::size_t>(k)];
        st.composed = Compose(samples[static_cast<std::size_t>(k)], glyphs);
        Measure(samples[static_cast<std::size_t>(k)], st, options);
    }
};

// The fit of the free slots, pixel by pixel, from the votes of their samples.
class JamoFitter : FitState {
public:
    explicit JamoFitter(FitState fit) : FitState(std::move(fit)) {}

    // Each free slot starts with the pixels voteShare of its syllables have.
    void StartFromVotes() {
        for (std::size_t slot = 0; slot < glyphs.size(); ++slot) {
            if (Fitted(slot)) {
                glyphs[slot] = Vote(samples, bySlot[slot], options.voteShare);
                if (!forbidden.empty()) {
                    glyphs[slot] = Without(glyphs[slot], forbidden[slot]);
                }
            }
        }
        state = StatesOf(samples, glyphs, options);
    }

    // Sweeps until no pixel changes, at most maxRounds times.
    void Descend() {
        for (int round = 0; round < options.maxRounds; ++round) {
            int flips = 0;
            for (std::size_t slot = 0; slot < glyphs.size(); ++slot) {
                if (Fitted(slot)) {
                    flips += SweepSlot(slot);
                }
            }
            if (flips == 0) {
                break;
            }
        }
    }

    // A jamo whose strokes the other slots of all its syllables already draw
    // ends up blank; alone it would show nothing. It gets the strokes that
    // nearly all its syllables have (most of them, failing that) and that
    // are its own, which adds no ink a syllable lacks where the others draw.
    void FillBlankSlots() {
        for (std::size_t slot = 0; slot < glyphs.size(); ++slot) {
            if (!Fitted(slot) || InkCount(glyphs[slot]) != 0) {
                continue;
            }
            Cell chosen{};
            for (const double share : {0.9, 0.75, 0.5}) {
                chosen = Vote(samples, bySlot[slot], share);
                if (!forbidden.empty()) {
                    chosen = Without(chosen, forbidden[slot]);
                }
                if (InkCount(chosen) != 0) {
                    break;
                }
            }
            if (InkCount(chosen) == 0) {
                chosen = Vote(samples, bySlot[slot], 0.5);
            }
            glyphs[slot] = chosen;
            for (int k : bySlot[slot]) {
                Remeasure(k);
            }
        }
    }

private:
    // A sample of the slot, with what its other glyphs draw.
    struct Local {
        Cell others;
        int k;
    };

    bool Fitted(std::size_t slot) const { return free.test(slot) && !bySlot[slot].empty(); }

    // One pass over every pixel of the slot, keeping each change that raises
    // the summed score of the slot's syllables. Returns how many it kept.
    int SweepSlot(std::size_t slot) {
        local_.clear();
        for (int k : bySlot[slot]) {
            const auto& s = samples[static_cast<std::size_t>(k)];
            Cell others{};
            for (int other : s.slots) {
                if (other != 0 && static_cast<std::size_t>(other) != slot) {
                    others = others | glyphs[static_cast<std::size_t>(other)];
                }
            }
            local_.push_back({others, k});
        }
        int flips = 0;
        Cell& glyph = glyphs[slot];
        for (int y = 0; y < CellSize; ++y) {
            for (int x = 0; x < CellSize; ++x) {
                const bool on = Ink(glyph, x, y);
                if (!on && Forbidden(forbidden, slot, x, y)) {
                    continue;
                }
                if (GainOfFlip(x, y, on) <= 1e-12) {
                    continue;
                }
                ++flips;
                SetInk(glyph, x, y, !on);
                for (const auto& l : local_) {
                    if (Ink(l.others, x, y)) {
                        continue;
                    }
                    auto& st = state[static_cast<std::size_t>(l.k)];
                    SetInk(st.composed, x, y, !on);
                    Measure(samples[static_cast<std::size_t>(l.k)], st, options);
                }
            }
        }
        return flips;
    }

    // What turning pixel (x, y) of the swept slot over gains its syllables
    // (weighted); 0 when another glyph of each of them inks it.
    double GainOfFlip(int x, int y, bool on) const {
        double gain = 0;
        for (const auto& l : local_) {
            if (Ink(l.others, x, y)) {
                continue;
            }
            const auto& s = samples[static_cast<std::size_t>(l.k)];
            const auto& st = state[static_cast<std::size_t>(l.k)];
            gain += s.weight * (ScoreFlipped(s, st, x, y, on, options) - ScoreOf(st, options));
        }
        return gain;
    }

    std::vector<Local> local_;
};

// Counts syllables, not pairs or pictures: three alike, two alike and one on its own give 5.
int CountAlike(std::span<const std::array<int, 3>> keepApart, const HangulGlyphs& glyphs) {
    std::map<Cell, int> seen;
    for (const auto& slots : keepApart) {
        ++seen[Compose(slots, glyphs)];
    }
    int alike = 0;
    for (const auto& [picture, n] : seen) {
        alike += n > 1 ? n : 0;
    }
    return alike;
}

// Sets alike syllables apart a pixel at a time, the change that costs the
// samples least first.
class AlikeSeparator : FitState {
public:
    AlikeSeparator(FitState fit, std::span<const std::array<int, 3>> keepApart)
        : FitState(std::move(fit)), keepApart_(keepApart), users_(HangulGlyphCount) {
        state = StatesOf(samples, glyphs, options);
        for (std::size_t n = 0; n < keepApart_.size(); ++n) {
            for (int slot : keepApart_[n]) {
                if (slot != 0) {
                    users_[static_cast<std::size_t>(slot)].push_back(n);
                }
            }
        }
        for (const auto& slots : keepApart_) {
            Add(Compose(slots, glyphs));
        }
    }

    // One pass over the syllables, each that shares its picture with an
    // earlier one set apart where a pixel can; true when any changed.
    bool Round() {
        bool changed = false;
        std::map<Cell, std::size_t> first;
        for (std::size_t n = 0; n < keepApart_.size(); ++n) {
            const auto& slots = keepApart_[n];
            const auto [at, fresh] = first.emplace(Compose(slots, glyphs), n);
            if (!fresh) {
                changed = SetApart(slots, keepApart_[at->second]) || changed;
            }
        }
        return changed;
    }

private:
    struct Candidate {
        double cost;
        std::size_t slot;
        int x;
        int y;
    };

    // Flips the cheapest pixel that leaves fewer syllables sharing their
    // picture: of the free glyphs of slots that other lacks, or, where slots
    // has none (the one that tells it from the other was pinned), of other's.
    bool SetApart(const std::array<int, 3>& slots, const std::array<int, 3>& other) {
        std::vector<Candidate> candidates;
        Gather(slots, other, candidates);
        if (candidates.empty()) {
            Gather(other, slots, candidates);
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const auto& a, const auto& b) { return a.cost < b.cost; });
        for (const auto& c : candidates) {
            if (FlipIfApart(c.slot, c.x, c.y)) {
                for (int k : bySlot[c.slot]) {
                    Remeasure(k);
                }
                return true;
            }
        }
        return false;
    }

    // The pixels of the glyphs of changing that kept lacks, which changing's
    // other glyphs leave free.
    void Gather(const std::array<int, 3>& changing, const std::array<int, 3>& kept,
                std::vector<Candidate>& candidates) const {
        for (int part = 0; part < 3; ++part) {
            const int slot = changing[static_cast<std::size_t>(part)];
            if (slot == 0 || !free.test(static_cast<std::size_t>(slot)) ||
                std::find(kept.begin(), kept.end(), slot) != kept.end()) {
                continue;
            }
            const auto g = static_cast<std::size_t>(slot);
            std::array<int, 3> rest = changing;
            rest[static_cast<std::size_t>(part)] = 0;
            const Cell covered = Compose(rest, glyphs);
            for (int y = 0; y < CellSize; ++y) {
                for (int x = 0; x < CellSize; ++x) {
                    const bool on = Ink(glyphs[g], x, y);
                    // A glyph is never emptied.
                    if (Ink(covered, x, y) || (!on && Forbidden(forbidden, g, x, y)) ||
                        (on && InkCount(glyphs[g]) == 1)) {
                        continue;
                    }
                    candidates.push_back({CostOf(g, x, y), g, x, y});
                }
            }
        }
    }

    // What turning pixel (x, y) of slot over costs its samples (negative: gains).
    double CostOf(std::size_t slot, int x, int y) const {
        const bool on = Ink(glyphs[slot], x, y);
        double cost = 0;
        for (int k : bySlot[slot]) {
            const auto& s = samples[static_cast<std::size_t>(k)];
            const auto& st = state[static_cast<std::size_t>(k)];
            std::array<int, 3> rest = s.slots;
            std::replace(rest.begin(), rest.end(), static_cast<int>(slot), 0);
            if (Ink(Compose(rest, glyphs), x, y)) {
                continue; // another glyph of the syllable inks the pixel
            }
            cost += s.weight * (ScoreOf(st, options) - ScoreFlipped(s, st, x, y, on, options));
        }
        return cost;
    }

    // How many syllables show each picture, and how many share theirs.
    void Add(const Cell& picture) {
        const int n = ++pictures_[picture];
        shared_ += n == 2 ? 2 : n > 2 ? 1 : 0;
    }
    void Forget(const Cell& picture) {
        const auto at = pictures_.find(picture);
        const int n = at->second--;
        shared_ -= n == 2 ? 2 : n > 2 ? 1 : 0;
        if (at->second == 0) {
            pictures_.erase(at);
        }
    }

    // Flips the pixel when fewer syllables then share their picture; true
    // when it did.
    bool FlipIfApart(std::size_t slot, int x, int y) {
        const int was = shared_;
        std::vector<Cell> before;
        for (std::size_t n : users_[slot]) {
            before.push_back(Compose(keepApart_[n], glyphs));
            Forget(before.back());
        }
        SetInk(glyphs[slot], x, y, !Ink(glyphs[slot], x, y));
        std::vector<Cell> after;
        for (std::size_t n : users_[slot]) {
            after.push_back(Compose(keepApart_[n], glyphs));
            Add(after.back());
        }
        if (shared_ < was) {
            return true;
        }
        for (const auto& picture : after) {
            Forget(picture);
        }
        SetInk(glyphs[slot], x, y, !Ink(glyphs[slot], x, y));
        for (const auto& picture : before) {
            Add(picture);
        }
        return false;
    }

    std::span<const std::array<int, 3>> keepApart_;
    std::vector<std::vector<std::size_t>> users_; // the syllables of keepApart using each slot
    std::map<Cell, int> pictures_;
    int shared_ = 0; // syllables whose picture another shows
};

} // namespace

double SampleScore(const FitSample& sample, const Cell& composed, const FitOptions& options) {
    SampleState st;
    st.around = SurroundingsOf(sample, options);
    st.composed = composed;
    Measure(sample, st, options);
    return ScoreOf(st, options);
}

SlotMask UsedSlots(std::span<const FitSample> samples) {
    SlotMask used;
    for (const auto& s : samples) {
        for (int slot : s.slots) {
            if (slot != 0) {
                used.set(static_cast<std::size_t>(slot));
            }
        }
    }
    return used;
}

void FitJamo(std::span<const FitSample> samples, const SlotMask& free, HangulGlyphs& glyphs,
             const FitOptions& options, std::span<const Cell> forbidden) {
    JamoFitter fitter({samples, free, glyphs, options, forbidden, SamplesBySlot(samples), {}});
    fitter.StartFromVotes();
    fitter.Descend();
    fitter.FillBlankSlots();
}

int SeparateAlike(std::span<const FitSample> samples, std::span<const std::array<int, 3>> keepApart,
                  const SlotMask& free, HangulGlyphs& glyphs, const FitOptions& options,
                  std::span<const Cell> forbidden) {
    AlikeSeparator separator(
        {samples, free, glyphs, options, forbidden, SamplesBySlot(samples), {}}, keepApart);
    for (int round = 0; round < options.maxRounds; ++round) {
        if (!separator.Round()) {
            break;
        }
    }
    return CountAlike(keepApart, glyphs);
}
