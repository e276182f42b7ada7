#include "HorizontalVowels.h"

#include <algorithm>
#include <array>

#include "CellToolkit.h"

namespace {

// Vowel index (Johab order), how many rows above its bar it may ink, and
// whether it has a stem right of the bar (ㅘ ㅙ ㅚ ㅝ ㅞ ㅟ ㅢ): then only the
// columns left of the stem are held, and the bar is sought there.
struct HorizontalVowel {
    int vowel;
    int above;
    bool stem;
};
constexpr HorizontalVowel HorizontalVowelsRows[] = {
    {9, 3, false}, {13, 3, false}, {14, 1, false}, {18, 1, false}, {19, 1, false}, // ㅗ ㅛ ㅜ ㅠ ㅡ
    {10, 3, true}, {11, 3, true},  {12, 3, true},                                  // ㅘ ㅙ ㅚ
    {15, 1, true}, {16, 1, true},  {17, 1, true},  {20, 1, true}, // ㅝ ㅞ ㅟ ㅢ
};

// The longest run of ink on row y left of column limit.
int RunLeftOf(const Cell& c, int y, int limit) {
    int best = 0;
    int run = 0;
    for (int x = 0; x < limit; ++x) {
        run = Ink(c, x, y) ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// The row of the picture's longest run left of limit in its lower two
// thirds (the upper third is the initial's).
int BarRow(const Cell& c, int limit) {
    int row = CellSize / 3;
    for (int y = row; y < CellSize; ++y) {
        if (RunLeftOf(c, y, limit) > RunLeftOf(c, row, limit)) {
            row = y;
        }
    }
    return row;
}

// The leftmost column inked on half the rows (a vowel's first stem), or
// CellSize when there is none.
int StemColumn(const Cell& c) {
    for (int x = 0; x < CellSize; ++x) {
        if (ColumnInk(c, x) >= CellSize / 2) {
            return x;
        }
    }
    return CellSize;
}

// The figure that most of the slot's samples (by weight) give, or -1 when
// no sample uses the slot.
template <typename Figure>
int MostOf(std::span<const FitSample> samples, int slot, Figure figure) {
    std::array<double, CellSize + 1> votes{};
    for (const auto& s : samples) {
        if (s.slots[1] == slot) {
            votes[static_cast<std::size_t>(figure(s.target))] += s.weight;
        }
    }
    const auto most = std::max_element(votes.begin(), votes.end());
    return *most > 0 ? static_cast<int>(most - votes.begin()) : -1;
}

} // namespace

int KeepHorizontalVowelsLow(std::span<const FitSample> samples, std::vector<Cell>& forbidden) {
    forbidden.resize(HangulGlyphCount);
    int held = 0;
    for (int set = 0; set < 4; ++set) {
        for (const auto& [vowel, above, stem] : HorizontalVowelsRows) {
            const int slot = VowelGlyphBase + VowelsPerSet * set + vowel;
            // A column's slack left of the stem, where ㅓ's tick may start.
            const int limit = stem ? MostOf(samples, slot, StemColumn) - 1 : CellSize;
            const int bar = MostOf(samples, slot, [&](const Cell& c) { return BarRow(c, limit); });
            if (bar < 0 || limit <= 0) {
                continue;
            }
            Cell& f = forbidden[static_cast<std::size_t>(slot)];
            for (int y = 0; y < bar - above; ++y) {
                for (int x = 0; x < limit; ++x) {
                    SetInk(f, x, y, true);
                }
            }
            ++held;
        }
    }
    return held;
}
