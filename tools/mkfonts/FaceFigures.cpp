/*
 * Judges a built font by its finished pictures: a Johab code goes through ComposeGlyph, the bytes
 * come back as a Cell, and the Cells are then counted, matched or compared with the source's.
 * Syllables get their code from JamoOfSyllable and JohabOf, lone jamo from KSJamoTable. Both
 * lone-jamo figures run the same loop and differ only in the comparison handed to it.
 */
#include "FaceFigures.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <utility>
#include <vector>

#include "SyllableSlots.h"
#include "codes/KSJamoTable.h"
#include "glyphs/ComposeGlyph.h"

Cell ComposedCell(const TFontSet& fontSet, WORD code) {
    std::array<BYTE, 32> bytes{};
    ComposeGlyph(fontSet, HighByte(code), LowByte(code), bytes);
    return LoadCell(bytes);
}

std::size_t SharedPictures(const TFontSet& fontSet, std::span<const char32_t> syllables) {
    std::map<Cell, int> seen;
    for (const char32_t c : syllables) {
        ++seen[ComposedCell(fontSet, JohabOf(JamoOfSyllable(c)))];
    }
    std::size_t shared = 0;
    for (const auto& [cell, n] : seen) {
        // Each member of a group counts, not the group: pictures A, A, A, B, B, C give 3 + 2 = 5.
        shared += n > 1 ? static_cast<std::size_t>(n) : 0;
    }
    return shared;
}

namespace {

template <typename Compare>
AgreementStats LoneJamoStats(const TFontSet& fontSet, const SourceFont& source, Compare compare) {
    std::vector<std::pair<char32_t, double>> all;
    for (std::size_t j = 0; j < KSJamoTable.size(); ++j) {
        // KSJamoTable must stand in Unicode order, as index j is taken for U+3131 + j: j = 50 is
        // U+3163. A jamo the source lacks is left out rather than scored 0.
        const char32_t c = 0x3131 + static_cast<char32_t>(j);
        if (const auto target = source.Glyph(c)) {
            all.emplace_back(c, compare(ComposedCell(fontSet, KSJamoTable[j]), *target));
        }
    }
    return StatsOf(std::move(all));
}

struct InkBox {
    // These start values are an empty box, right being less than left; the first ink pixel
    // replaces all four.
    int left = CellSize, top = CellSize, right = -1, bottom = -1; // inclusive
    bool Empty() const { return right < left; }
};

InkBox BoxOf(const Cell& cell) {
    InkBox box;
    for (int y = 0; y < CellSize; ++y) {
        for (int x = 0; x < CellSize; ++x) {
            if (Ink(cell, x, y)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}

// Nearest-neighbour stretch: a square point (u, v) of Side x Side maps to the
// box's pixel under it.
constexpr int Side = 48;

bool StretchedInk(const Cell& cell, const InkBox& box, int u, int v) {
    // As u stays below Side, x stays in a box that holds ink: in one 5 columns wide, u = 47 gives
    // 235 / 48 = 4, the last column.
    const int x = box.left + u * (box.right - box.left + 1) / Side;
    const int y = box.top + v * (box.bottom - box.top + 1) / Side;
    return Ink(cell, x, y);
}

} // namespace

AgreementStats LoneJamoAgreement(const TFontSet& fontSet, const SourceFont& source) {
    return LoneJamoStats(fontSet, source,
                         [](const Cell& a, const Cell& b) { return InkAgreement(a, b); });
}

AgreementStats LoneJamoShapes(const TFontSet& fontSet, const SourceFont& source) {
    return LoneJamoStats(fontSet, source, ShapeAgreement);
}

double ShapeAgreement(const Cell& a, const Cell& b) {
    const InkBox boxA = BoxOf(a);
    const InkBox boxB = BoxOf(b);
    if (boxA.Empty() || boxB.Empty()) {
        return boxA.Empty() && boxB.Empty() ? 1.0 : 0.0;
    }
    int both = 0;
    int either = 0;
    for (int v = 0; v < Side; ++v) {
        for (int u = 0; u < Side; ++u) {
            const bool inkA = StretchedInk(a, boxA, u, v);
            const bool inkB = StretchedInk(b, boxB, u, v);
            both += inkA && inkB ? 1 : 0;
            either += inkA || inkB ? 1 : 0;
        }
    }
    // The divisor cannot be 0: both boxes hold ink and are at most 16 pixels across, so 48 points
    // a side land on each of their pixels.
    return static_cast<double>(both) / either;
}

double MeanComposedInk(const TFontSet& fontSet, std::span<const char32_t> syllables) {
    double total = 0;
    for (const char32_t c : syllables) {
        total += InkCount(ComposedCell(fontSet, JohabOf(JamoOfSyllable(c))));
    }
    return syllables.empty() ? 0 : total / static_cast<double>(syllables.size());
}

double MeanSourceInk(const SourceFont& source, std::span<const char32_t> syllables) {
    double total = 0;
    int n = 0;
    for (const char32_t c : syllables) {
        // A syllable the source lacks leaves both the sum and the count, so it does not pull the
        // mean down.
        if (const auto cell = source.Glyph(c)) {
            total += InkCount(*cell);
            ++n;
        }
    }
    return n == 0 ? 0 : total / n;
}
