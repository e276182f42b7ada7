#include "HorizontalVowels.h"

#include <algorithm>
#include <array>

namespace {

// Vowel index (Johab order) and how many rows above its bar it may ink.
struct HorizontalVowel {
    int vowel;
    int above;
};
constexpr HorizontalVowel HorizontalVowelsRows[] = {
    {9, 3}, {13, 3}, {14, 1}, {18, 1}, {19, 1}, // ㅗ ㅛ ㅜ ㅠ ㅡ
};

// The row of the picture's longest run in its lower two thirds (the upper
// third is the initial's).
int BarRow(const Cell& c) {
    int row = CellSize / 3;
    for (int y = row; y < CellSize; ++y) {
        if (LongestRun(c, y) > LongestRun(c, row)) {
            row = y;
        }
    }
    return row;
}

} // namespace

int KeepHorizontalVowelsLow(std::span<const FitSample> samples, std::vector<Cell>& forbidden) {
    forbidden.resize(HangulGlyphCount);
    int held = 0;
    for (int set = 0; set < 4; ++set) {
        for (const auto& [vowel, above] : HorizontalVowelsRows) {
            const int slot = VowelGlyphBase + VowelsPerSet * set + vowel;
            std::array<double, CellSize> votes{};
            for (const auto& s : samples) {
                if (s.slots[1] == slot) {
                    votes[static_cast<std::size_t>(BarRow(s.target))] += s.weight;
                }
            }
            const auto most = std::max_element(votes.begin(), votes.end());
            if (*most <= 0) {
                continue;
            }
            const int top = static_cast<int>(most - votes.begin()) - above;
            Cell& f = forbidden[static_cast<std::size_t>(slot)];
            for (int y = 0; y < top; ++y) {
                f[static_cast<std::size_t>(y)] = 0xFFFF;
            }
            ++held;
        }
    }
    return held;
}
