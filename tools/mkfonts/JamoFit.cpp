/*
 * Turns pictures of whole syllables into jamo glyphs that many syllables share. FitJamo starts
 * each free slot from a vote of the syllables using it, then flips single pixels while the
 * weighted score rises; SeparateAlike afterwards flips a few more so that compositions that came
 * out equal differ. FitJamo overwrites the free slots its samples use, so running it second would
 * undo the separation. Both keep one SampleState per sample, and a kept flip must be followed by
 * composing and measuring the samples of that slot again, or later gains and costs are reckoned
 * from stale counts. Slot 0 stands for an absent part and is skipped throughout.
 */
#include "JamoFit.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>

namespace {

// Where ink the source lacks costs other than extraInk: beside its strokes on
// their row, in the gaps between strokes stacked one above the other, and
// where a heavier cut of the source has ink (FitSample::loose).
struct Surroundings {
    Cell beside{};
    Cell gap{};
    Cell loose{};
};

// Depends only on the sample and the options, not on the glyphs, so it is worked out once per
// sample and stays valid through all flips. The three masks never include the target's own ink,
// but they may overlap one another; ExcessAt and Measure settle which one counts.
Surroundings SurroundingsOf(const FitSample& sample, const FitOptions& options) {
    const Cell& target = sample.target;
    Surroundings s;
    for (int y = 0; y < CellSize; ++y) {
        const auto row = target[y];
        s.loose[y] = static_cast<std::uint16_t>(sample.loose[y] & ~row);
        // A row with bits 0110 gives 1111 from the two shifts and 1001 once its own ink is taken
        // out. The cast drops the bit shifted out past the cell's edge.
        if (options.sideSlack) {
            s.beside[y] = static_cast<std::uint16_t>(((row << 1) | (row >> 1)) & ~row);
        }
        // With gapInk at 0 the mask stays empty, so the price gapInk - 1, then -1, is never
        // applied to a pixel.
        if (options.gapInk > 0) {
            // Rows outside the cell count as blank, so the space above the top stroke or below the
            // bottom one is no gap.
            const auto at = [&](int r) { return r >= 0 && r < CellSize ? target[r] : 0; };
            const auto above = at(y - 1) | at(y - 2);
            const auto below = at(y + 1) | at(y + 2);
            // A pixel is in a gap when its column has ink within two rows above and within two
            // rows below. Strokes on rows 5 and 8 mark rows 6 and 7; strokes on rows 5 and 9 mark
            // only row 7.
            s.gap[y] = static_cast<std::uint16_t>(above & below & ~row);
        }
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

Cell AndNot(const Cell& a, const Cell& b) {
    Cell c{};
    for (int y = 0; y < CellSize; ++y) {
        c[y] = static_cast<std::uint16_t>(a[y] & ~b[y]);
    }
    return c;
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

// Replaces the glyph with the pixels whose inked weight is strictly more than share of the users'
// total weight. With three users of weight 1 and a share of 0.5, a pixel needs more than 1.5, so
// two of them. Without users the glyph comes out blank.
void Vote(std::span<const FitSample> samples, const std::vector<int>& users, double share,
          Cell& glyph) {
    double total = 0;
    std::array<double, 256> ink{};
    for (int k : users) {
        const auto& s = samples[static_cast<std::size_t>(k)];
        total += s.weight;
        for (int y = 0; y < CellSize; ++y) {
            for (int x = 0; x < CellSize; ++x) {
                if (Ink(s.target, x, y)) {
                    ink[static_cast<std::size_t>(y * 16 + x)] += s.weight;
                }
            }
        }
    }
    glyph = {};
    for (int y = 0; y < CellSize; ++y) {
        for (int x = 0; x < CellSize; ++x) {
            SetInk(glyph, x, y, ink[static_cast<std::size_t>(y * 16 + x)] > share * total);
        }
    }
}

} // namespace

// Goes through the same masks, counts and formula as the fit, so its results can be compared with
// what the fit maximises.
double SampleScore(const FitSample& sample, const Cell& composed, const FitOptions& options) {
    SampleState st;
    st.around = SurroundingsOf(sample, options);
    st.composed = composed;
    Measure(sample, st, options);
    return Score(st.both, st.either, st.excess, options);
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
    // Slots that are pinned or that no sample uses are passed over in every step below and keep
    // what the caller put in glyphs.
    const auto bySlot = SamplesBySlot(samples);
    for (std::size_t slot = 0; slot < glyphs.size(); ++slot) {
        if (free.test(slot) && !bySlot[slot].empty()) {
            Vote(samples, bySlot[slot], options.voteShare, glyphs[slot]);
            if (!forbidden.empty()) {
                glyphs[slot] = AndNot(glyphs[slot], forbidden[slot]);
            }
        }
    }

    // Built only after every slot has been voted, since a composed picture draws on up to three
    // glyphs.
    std::vector<SampleState> state(samples.size());
    for (std::size_t k = 0; k < samples.size(); ++k) {
        state[k].around = SurroundingsOf(samples[k], options);
        state[k].composed = Compose(samples[k], glyphs);
        Measure(samples[k], state[k], options);
    }

    // What the other glyphs of sample k ink together, without the slot being swept.
    struct Local {
        Cell others;
        int k;
    };
    std::vector<Local> local;
    // One pass over every pixel of every free slot, keeping each change that
    // raises the summed score of the slot's syllables.
    auto sweep = [&] {
        int flips = 0;
        for (std::size_t slot = 0; slot < glyphs.size(); ++slot) {
            if (!free.test(slot) || bySlot[slot].empty()) {
                continue;
            }
            // The other glyphs stand still while one slot is swept, so their union is taken once
            // per slot rather than once per pixel. It must be taken again for the next slot, as
            // this one may have changed.
            local.clear();
            for (int k : bySlot[slot]) {
                const auto& s = samples[static_cast<std::size_t>(k)];
                Cell others{};
                for (int other : s.slots) {
                    if (other != 0 && static_cast<std::size_t>(other) != slot) {
                        others = others | glyphs[static_cast<std::size_t>(other)];
                    }
                }
                local.push_back({others, k});
            }
            Cell& glyph = glyphs[slot];
            for (int y = 0; y < CellSize; ++y) {
                for (int x = 0; x < CellSize; ++x) {
                    const bool on = Ink(glyph, x, y);
                    // Only turning a pixel on is barred; forbidden ink that is already there may
                    // still be taken away.
                    if (!on && Forbidden(forbidden, slot, x, y)) {
                        continue;
                    }
                    double gain = 0;
                    bool matters = false;
                    for (const auto& l : local) {
                        // Another glyph inks this pixel anyway, so the syllable looks the same
                        // whichever way it goes and has no say.
                        if (Ink(l.others, x, y)) {
                            continue;
                        }
                        matters = true;
                        const auto& s = samples[static_cast<std::size_t>(l.k)];
                        const auto& st = state[static_cast<std::size_t>(l.k)];
                        const bool target = Ink(s.target, x, y);
                        int both = st.both;
                        int either = st.either;
                        double excess = st.excess;
                        // Turning the pixel on adds to the intersection where the
                        // source has ink and to the union and the extra ink where
                        // it has none.
                        const int step = on ? -1 : 1;
                        // A target pixel is in the union whether drawn or not, so only the
                        // intersection moves. From 10 shared pixels in a union of 12 with extraInk
                        // 2, turning on a target pixel gives 11/12, while plain extra ink gives
                        // 10/14.
                        if (target) {
                            both += step;
                        } else {
                            either += step;
                            excess += step * ExcessAt(st, x, y, options);
                        }
                        gain += s.weight * (Score(both, either, excess, options) -
                                            Score(st.both, st.either, st.excess, options));
                    }
                    if (!matters) {
                        continue;
                    }
                    // The margin keeps rounding noise from passing as a gain, which could flip a
                    // pixel back and forth until the rounds run out.
                    if (gain <= 1e-12) {
                        continue;
                    }
                    ++flips;
                    SetInk(glyph, x, y, !on);
                    // The states are brought up to date at once, because the next pixel of this
                    // same pass is judged against the picture with this flip in it.
                    for (const auto& l : local) {
                        if (Ink(l.others, x, y)) {
                            continue;
                        }
                        auto& st = state[static_cast<std::size_t>(l.k)];
                        SetInk(st.composed, x, y, !on);
                        Measure(samples[static_cast<std::size_t>(l.k)], st, options);
                    }
                }
            }
        }
        return flips;
    };

    const auto descend = [&] {
        for (int round = 0; round < options.maxRounds; ++round) {
            // A pass without a flip leaves glyphs and states as they were, so another would find
            // nothing either.
            if (sweep() == 0) {
                break;
            }
        }
    };
    descend();

    // A jamo whose strokes the other slots of all its syllables already draw
    // ends up blank; alone it would show nothing. It gets the strokes that
    // nearly all its syllables have (most of them, failing that) and that
    // are its own, which adds no ink a syllable lacks where the others draw.
    for (std::size_t slot = 0; slot < glyphs.size(); ++slot) {
        if (!free.test(slot) || bySlot[slot].empty() || InkCount(glyphs[slot]) != 0) {
            continue;
        }
        Cell chosen{};
        // The strictest share that leaves any ink wins, so the glyph gets the strokes its
        // syllables agree on most.
        for (const double share : {0.9, 0.75, 0.5}) {
            Vote(samples, bySlot[slot], share, chosen);
            if (!forbidden.empty()) {
                chosen = AndNot(chosen, forbidden[slot]);
            }
            if (InkCount(chosen) != 0) {
                break;
            }
        }
        // When the forbidden pixels took everything at each share, the plain majority is used
        // without that mask: a glyph with some foreign ink is preferred to a blank one.
        if (InkCount(chosen) == 0) {
            Vote(samples, bySlot[slot], 0.5, chosen);
        }
        glyphs[slot] = chosen;
        for (int k : bySlot[slot]) {
            auto& st = state[static_cast<std::size_t>(k)];
            st.composed = Compose(samples[static_cast<std::size_t>(k)], glyphs);
            Measure(samples[static_cast<std::size_t>(k)], st, options);
        }
    }
}

namespace {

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

} // namespace

// The samples only price the changes; keepApart alone decides which syllables must differ, and the
// two lists are indexed independently. The glyphs are taken as they come, without a new vote.
int SeparateAlike(std::span<const FitSample> samples, std::span<const std::array<int, 3>> keepApart,
                  const SlotMask& free, HangulGlyphs& glyphs, const FitOptions& options,
                  std::span<const Cell> forbidden) {
    const auto bySlot = SamplesBySlot(samples);
    std::vector<SampleState> state(samples.size());
    for (std::size_t k = 0; k < samples.size(); ++k) {
        state[k].around = SurroundingsOf(samples[k], options);
        state[k].composed = Compose(samples[k], glyphs);
        Measure(samples[k], state[k], options);
    }

    // What turning pixel (x, y) of slot over costs its samples (negative: gains).
    const auto costOf = [&](std::size_t slot, int x, int y) {
        // The mirror image of the gain in FitJamo's sweep: score before minus score after. A slot
        // that no sample uses costs 0, so it is preferred to any change that harms a sample.
        const bool on = Ink(glyphs[slot], x, y);
        double cost = 0;
        for (int k : bySlot[slot]) {
            const auto& s = samples[static_cast<std::size_t>(k)];
            const auto& st = state[static_cast<std::size_t>(k)];
            std::array<int, 3> rest = s.slots;
            // With its own slot blanked out, the rest composes to what the syllable's other glyphs
            // ink.
            std::replace(rest.begin(), rest.end(), static_cast<int>(slot), 0);
            if (Ink(Compose(rest, glyphs), x, y)) {
                continue; // another glyph of the syllable inks the pixel
            }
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
            cost += s.weight * (Score(st.both, st.either, st.excess, options) -
                                Score(both, either, excess, options));
        }
        return cost;
    };

    // Which syllables use each slot, and how many of them show each picture.
    std::vector<std::vector<std::size_t>> users(HangulGlyphCount);
    // These are positions in keepApart, unlike bySlot, which holds positions in samples.
    for (std::size_t n = 0; n < keepApart.size(); ++n) {
        for (int slot : keepApart[n]) {
            if (slot != 0) {
                users[static_cast<std::size_t>(slot)].push_back(n);
            }
        }
    }
    std::map<Cell, int> pictures;
    int shared = 0; // syllables whose picture another shows
    const auto add = [&](const Cell& picture) {
        const int n = ++pictures[picture];
        // The second syllable with a picture makes both of them shared, each further one adds only
        // itself: three alike bring shared to 0, 2 and then 3.
        shared += n == 2 ? 2 : n > 2 ? 1 : 0;
    };
    const auto forget = [&](const Cell& picture) {
        const auto at = pictures.find(picture);
        // n is the count before the decrement, which makes this the exact reverse of add. The
        // picture must have been added before, as the lookup is not checked.
        const int n = at->second--;
        shared -= n == 2 ? 2 : n > 2 ? 1 : 0;
        if (at->second == 0) {
            pictures.erase(at);
        }
    };
    for (const auto& slots : keepApart) {
        add(Compose(slots, glyphs));
    }
    // Flips the pixel when fewer syllables then share their picture; true
    // when it did.
    const auto flipIfApart = [&](std::size_t slot, int x, int y) {
        // Only syllables using the slot can change their picture, so only those are taken out of
        // the tally and put back, instead of composing the whole list for every pixel tried.
        const int was = shared;
        std::vector<Cell> before;
        for (std::size_t n : users[slot]) {
            before.push_back(Compose(keepApart[n], glyphs));
            forget(before.back());
        }
        SetInk(glyphs[slot], x, y, !Ink(glyphs[slot], x, y));
        std::vector<Cell> after;
        for (std::size_t n : users[slot]) {
            after.push_back(Compose(keepApart[n], glyphs));
            add(after.back());
        }
        // The count has to fall, not just stay level: a flip that parts one pair but joins another
        // is undone. This way no accepted flip can raise the number of shared pictures.
        if (shared < was) {
            return true;
        }
        // The tally and the glyph go back together; restoring only one would leave pictures that
        // no longer match the glyphs, and a later forget could miss its entry.
        for (const auto& picture : after) {
            forget(picture);
        }
        SetInk(glyphs[slot], x, y, !Ink(glyphs[slot], x, y));
        for (const auto& picture : before) {
            add(picture);
        }
        return false;
    };

    for (int round = 0; round < options.maxRounds; ++round) {
        bool changed = false;
        // Starts empty each round, because a flip can change the pictures of syllables already
        // entered. An entry gone stale within the round does no harm to the result, since
        // flipIfApart checks every flip against the full tally.
        std::map<Cell, std::size_t> first;
        for (std::size_t n = 0; n < keepApart.size(); ++n) {
            const auto& slots = keepApart[n];
            // emplace leaves an existing entry alone, so at then points to the earliest syllable
            // entered with this picture.
            const auto [at, fresh] = first.emplace(Compose(slots, glyphs), n);
            if (fresh) {
                continue;
            }
            const auto& other = keepApart[at->second];
            // The pixels of the glyphs the other syllable lacks that this
            // syllable's other glyphs leave free, cheapest first.
            struct Candidate {
                double cost;
                std::size_t slot;
                int x;
                int y;
            };
            std::vector<Candidate> candidates;
            // Collects flips in the glyphs of changing that kept does not use; a glyph used by
            // both would alter both pictures and hardly tell them apart.
            const auto gather = [&](const std::array<int, 3>& changing,
                                    const std::array<int, 3>& kept) {
                for (int part = 0; part < 3; ++part) {
                    const int slot = changing[static_cast<std::size_t>(part)];
                    if (slot == 0 || !free.test(static_cast<std::size_t>(slot)) ||
                        std::find(kept.begin(), kept.end(), slot) != kept.end()) {
                        continue;
                    }
                    const auto g = static_cast<std::size_t>(slot);
                    std::array<int, 3> rest = changing;
                    rest[static_cast<std::size_t>(part)] = 0;
                    // A flip under ink of the syllable's other glyphs would not show in its
                    // picture, so those pixels are left out.
                    const Cell covered = Compose(rest, glyphs);
                    for (int y = 0; y < CellSize; ++y) {
                        for (int x = 0; x < CellSize; ++x) {
                            const bool on = Ink(glyphs[g], x, y);
                            // A glyph is never emptied.
                            if (Ink(covered, x, y) || (!on && Forbidden(forbidden, g, x, y)) ||
                                (on && InkCount(glyphs[g]) == 1)) {
                                continue;
                            }
                            candidates.push_back({costOf(g, x, y), g, x, y});
                        }
                    }
                }
            };
            gather(slots, other);
            // Where this syllable has no free glyph of its own (the one that
            // tells it from the other was pinned), the other one changes.
            if (candidates.empty()) {
                gather(other, slots);
            }
            // Stable, so equal costs keep the order of gathering (part, row, column) and the same
            // input gives the same glyphs.
            std::stable_sort(candidates.begin(), candidates.end(),
                             [](const auto& a, const auto& b) { return a.cost < b.cost; });
            // The first flip that lowers the tally is taken and the search moves on to the next
            // syllable. Rejected flips are undone in full, so the costs worked out before the loop
            // still hold for the remaining candidates.
            for (const auto& c : candidates) {
                if (flipIfApart(c.slot, c.x, c.y)) {
                    // Keeps costOf right for the syllables that follow in this round.
                    for (int k : bySlot[c.slot]) {
                        auto& st = state[static_cast<std::size_t>(k)];
                        st.composed = Compose(samples[static_cast<std::size_t>(k)], glyphs);
                        Measure(samples[static_cast<std::size_t>(k)], st, options);
                    }
                    changed = true;
                    break;
                }
            }
        }
        // Nothing was flipped, so a further round would try the same candidates and reject them
        // again.
        if (!changed) {
            break;
        }
    }
    return CountAlike(keepApart, glyphs);
}
