#include "VowelTicks.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "CellToolkit.h"
#include "glyphs/ComposeGlyph.h"

namespace {

// Which side of the first stem a vowel's ticks stand on, and how many.
struct TickedVowel {
    char32_t vowel;
    int side; // +1 right, -1 left
    int ticks;
};
constexpr TickedVowel TickedVowels[] = {
    {U'ㅏ', +1, 1},
    {U'ㅑ', +1, 2},
    {U'ㅓ', -1, 1},
    {U'ㅕ', -1, 2},
};

bool LongStem(const Cell& c, int x) {
    return x >= 0 && x < CellSize && ColumnInk(c, x) >= CellSize / 2;
}

// The leftmost column with two thirds of the ink of the fullest one: in a
// syllable set with a final the glyph's stems may be shorter than half the
// cell, the final carrying their foot.
int FirstStem(const Cell& c) {
    int fullest = 0;
    for (int x = 0; x < CellSize; ++x) {
        fullest = std::max(fullest, ColumnInk(c, x));
    }
    for (int x = 0; x < CellSize; ++x) {
        if (ColumnInk(c, x) * 3 >= fullest * 2 && fullest >= 3) {
            return x;
        }
    }
    return -1;
}

// A tick: its row and how many pixels it reaches out from the stem.
struct Tick {
    int row = 0;
    int length = 0;
};

// The ticks of a syllable's picture beside the stem at column stem (or a
// column beside it: the source's stem may stand a pixel off), on the rows
// from top to bottom: runs of rows inked next to the stem, each a tick on
// the row where it reaches furthest. A run stops before another stem.
std::vector<Tick> TicksOf(const Cell& target, int stem, int side, int top, int bottom) {
    int at = stem;
    for (const int x : {stem - 1, stem + 1}) {
        if (x >= 0 && x < CellSize && ColumnInk(target, x) > ColumnInk(target, at)) {
            at = x;
        }
    }
    std::vector<Tick> ticks;
    bool inTick = false;
    for (int y = top; y <= bottom; ++y) {
        int length = 0;
        for (int x = at + side; x >= 0 && x < CellSize && Ink(target, x, y) && !LongStem(target, x);
             x += side) {
            ++length;
        }
        if (length == 0) {
            inTick = false;
            continue;
        }
        if (!inTick) {
            ticks.push_back({y, length});
            inTick = true;
        } else if (length > ticks.back().length) {
            ticks.back() = {y, length};
        }
    }
    return ticks;
}

// The weighted median of values.
int MedianOf(std::vector<std::pair<int, double>> values) {
    std::sort(values.begin(), values.end());
    double total = 0;
    for (const auto& v : values) {
        total += v.second;
    }
    double below = 0;
    for (const auto& [value, weight] : values) {
        below += weight;
        if (below >= total / 2) {
            return value;
        }
    }
    return 0;
}

bool DrawTicks(const TickedVowel& v, std::size_t slot, std::span<const FitSample> samples,
               int shortest, Cell& glyph, const Cell& forbidden) {
    const int stem = FirstStem(glyph);
    if (stem < 0) {
        return false;
    }
    const int top = TopRow(glyph);
    const int bottom = BottomRow(glyph);
    std::vector<std::vector<std::pair<int, double>>> rows(static_cast<std::size_t>(v.ticks));
    std::vector<std::vector<std::pair<int, double>>> lengths(rows.size());
    double with = 0;
    double without = 0;
    for (const auto& s : samples) {
        if (static_cast<std::size_t>(s.slots[1]) != slot) {
            continue;
        }
        const auto ticks = TicksOf(s.target, stem, v.side, top, bottom);
        if (ticks.size() != rows.size()) {
            without += s.weight;
            continue;
        }
        with += s.weight;
        for (std::size_t t = 0; t < ticks.size(); ++t) {
            rows[t].push_back({ticks[t].row, s.weight});
            lengths[t].push_back({ticks[t].length, s.weight});
        }
    }
    if (with <= without) {
        return false;
    }
    // What the glyph inked beside the stem, as far as the ticks reach, goes.
    int reach = shortest;
    for (const auto& l : lengths) {
        reach = std::max(reach, MedianOf(l));
    }
    Cell drawn = glyph;
    for (int y = top; y <= bottom; ++y) {
        for (int d = 1; d <= reach; ++d) {
            const int x = stem + v.side * d;
            if (x >= 0 && x < CellSize && !LongStem(glyph, x)) {
                SetInk(drawn, x, y, false);
            }
        }
    }
    for (std::size_t t = 0; t < rows.size(); ++t) {
        const int row = MedianOf(rows[t]);
        const int length = std::max(shortest, MedianOf(lengths[t]));
        for (int d = 1; d <= length; ++d) {
            const int x = stem + v.side * d;
            if (x >= 0 && x < CellSize && !Ink(forbidden, x, row)) {
                SetInk(drawn, x, row, true);
            }
        }
    }
    if (drawn == glyph) {
        return false;
    }
    glyph = drawn;
    return true;
}

} // namespace

int DrawWholeVowelTicks(std::u32string_view vowels, int shortest,
                        std::span<const FitSample> samples, HangulGlyphs& glyphs,
                        std::span<const Cell> forbidden) {
    int changed = 0;
    for (const auto& v : TickedVowels) {
        if (vowels.find(v.vowel) == std::u32string_view::npos) {
            continue;
        }
        const int index = static_cast<int>(v.vowel - U'ㅏ') + 1;
        for (int set = 0; set < 4; ++set) {
            const auto slot = static_cast<std::size_t>(VowelGlyphBase + VowelsPerSet * set + index);
            const Cell none{};
            const Cell& held = slot < forbidden.size() ? forbidden[slot] : none;
            changed += DrawTicks(v, slot, samples, shortest, glyphs[slot], held) ? 1 : 0;
        }
    }
    return changed;
}
