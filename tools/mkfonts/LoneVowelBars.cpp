#include "LoneVowelBars.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "CellToolkit.h"
#include "glyphs/ComposeGlyph.h"

namespace {

// A vowel typed alone has no initial: it takes the vowel set of the initials
// other than ㄱ and ㅋ, without a final.
const int LoneSet = VowelSetOf(0, false);

std::size_t GlyphOf(char32_t vowel, int set) {
    const int index = static_cast<int>(vowel - U'ㅏ') + 1;
    return static_cast<std::size_t>(VowelGlyphBase + VowelsPerSet * set + index);
}

// A stem as long as half the cell is one of a vertical vowel (ㅝ's ㅓ); the
// bar sits on the short one below it.
bool LongStem(const Cell& c, int x) {
    return ColumnInk(c, x) >= CellSize / 2;
}

// Where the vowel's short stem ends at the bottom: its lowest pixel outside
// the long stems, the leftmost of that row. False when the glyph has none.
bool StemFoot(const Cell& glyph, int& footX, int& footY) {
    for (int y = CellSize - 1; y >= 0; --y) {
        for (int x = 0; x < CellSize; ++x) {
            if (Ink(glyph, x, y) && !LongStem(glyph, x)) {
                footX = x;
                footY = y;
                return true;
            }
        }
    }
    return false;
}

// A syllable's bar: going up from the stem's foot, the first row whose run
// across the stem (or a column beside it: the source's stem may stand a pixel
// off) is at least MinimumBarRun long.
bool BarOf(const Cell& target, int footX, int footY, int& row, InkRun& run) {
    for (int y = footY; y >= 0; --y) {
        InkRun best{};
        for (int x = footX - 1; x <= footX + 1; ++x) {
            const InkRun r = RunAt(target, x, y);
            if (r.Length() > best.Length()) {
                best = r;
            }
        }
        if (best.Length() >= MinimumBarRun) {
            row = y;
            run = best;
            return true;
        }
    }
    return false;
}

} // namespace

Cell LoneVowelBar(std::span<const FitSample> samples, const HangulGlyphs& glyphs, char32_t vowel) {
    return VowelBar(samples, glyphs, vowel, LoneSet);
}

Cell VowelBar(std::span<const FitSample> samples, const HangulGlyphs& glyphs, char32_t vowel,
              int set) {
    const std::size_t slot = GlyphOf(vowel, set);
    const Cell& glyph = glyphs[slot];
    int footX = 0;
    int footY = 0;
    if (!StemFoot(glyph, footX, footY)) {
        return {};
    }
    std::array<double, CellSize> rowWeight{};
    std::array<std::array<double, CellSize>, CellSize> cover{};
    double total = 0;
    for (const auto& s : samples) {
        if (static_cast<std::size_t>(s.slots[1]) != slot) {
            continue;
        }
        int row = 0;
        InkRun run;
        if (BarOf(s.target, footX, footY, row, run)) {
            const auto r = static_cast<std::size_t>(row);
            rowWeight[r] += s.weight;
            total += s.weight;
            for (int x = run.first; x <= run.last; ++x) {
                cover[r][static_cast<std::size_t>(x)] += s.weight;
            }
        }
    }
    if (total <= 0) {
        return {};
    }
    // The weighted median row: no syllable's bar moves further than it must.
    int barRow = 0;
    double below = 0;
    while (below + rowWeight[static_cast<std::size_t>(barRow)] < total / 2) {
        below += rowWeight[static_cast<std::size_t>(barRow)];
        ++barRow;
    }
    // Its extent: the columns that most bars, on whatever row, cover.
    Cell bar{};
    for (int x = 0; x < CellSize; ++x) {
        double covered = 0;
        for (const auto& row : cover) {
            covered += row[static_cast<std::size_t>(x)];
        }
        SetInk(bar, x, barRow, covered > total / 2);
    }
    // Each short stem under the bar reaches up to it.
    for (int x = 0; x < CellSize; ++x) {
        if (!Ink(bar, x, barRow) || LongStem(glyph, x)) {
            continue;
        }
        int top = barRow + 1;
        while (top < CellSize && !Ink(glyph, x, top)) {
            ++top;
        }
        if (top < CellSize && top <= footY) {
            for (int y = barRow + 1; y < top; ++y) {
                SetInk(bar, x, y, true);
            }
        }
    }
    return bar;
}

namespace {

// What an initial drawn beside the barred vowel may no longer ink: for each
// of its syllables, the rows from the syllable's own bar to the vowel's, over
// both bars' columns. Holding the bar there, it would draw a second bar.
void KeepOffTheBar(std::span<const FitSample> samples, std::size_t slot, const Cell& glyph,
                   const Cell& bar, std::vector<Cell>& forbidden) {
    int footX = 0;
    int footY = 0;
    if (!StemFoot(glyph, footX, footY)) {
        return;
    }
    const int barRow = TopRow(bar); // the bar's row: the bar is never blank here
    const auto barRowBits = bar[static_cast<std::size_t>(barRow)];
    for (const auto& s : samples) {
        if (static_cast<std::size_t>(s.slots[1]) != slot || s.slots[0] == 0) {
            continue;
        }
        int row = 0;
        InkRun run;
        if (!BarOf(s.target, footX, footY, row, run)) {
            continue;
        }
        std::uint16_t columns = barRowBits;
        for (int x = run.first; x <= run.last; ++x) {
            columns = static_cast<std::uint16_t>(columns | (1u << (15 - x)));
        }
        Cell& held = forbidden[static_cast<std::size_t>(s.slots[0])];
        for (int y = std::min(row, barRow); y <= std::max(row, barRow); ++y) {
            held[static_cast<std::size_t>(y)] =
                static_cast<std::uint16_t>(held[static_cast<std::size_t>(y)] | columns);
        }
    }
}

} // namespace

int DrawLoneVowelBars(std::u32string_view vowels, std::span<const FitSample> samples,
                      HangulGlyphs& glyphs, const FitOptions& options,
                      std::span<const Cell> forbidden) {
    return DrawVowelBars(vowels, LoneSet, samples, glyphs, options, forbidden);
}

int DrawVowelBars(std::u32string_view vowels, int set, std::span<const FitSample> samples,
                  HangulGlyphs& glyphs, const FitOptions& options,
                  std::span<const Cell> forbidden) {
    std::vector<Cell> held(forbidden.begin(), forbidden.end());
    held.resize(HangulGlyphCount);
    SlotMask initials;
    int changed = 0;
    for (const char32_t vowel : vowels) {
        const Cell bar = VowelBar(samples, glyphs, vowel, set);
        if (InkCount(bar) == 0) {
            continue;
        }
        const std::size_t slot = GlyphOf(vowel, set);
        KeepOffTheBar(samples, slot, glyphs[slot], bar, held);
        glyphs[slot] = glyphs[slot] | bar;
        ++changed;
        for (const auto& s : samples) {
            if (static_cast<std::size_t>(s.slots[1]) == slot && s.slots[0] != 0) {
                initials.set(static_cast<std::size_t>(s.slots[0]));
            }
        }
    }
    if (initials.any()) {
        FitJamo(samples, initials, glyphs, options, held);
    }
    return changed;
}
