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
        shared += n > 1 ? static_cast<std::size_t>(n) : 0;
    }
    return shared;
}

AgreementStats LoneJamoAgreement(const TFontSet& fontSet, const SourceFont& source) {
    std::vector<std::pair<char32_t, double>> all;
    for (std::size_t j = 0; j < KSJamoTable.size(); ++j) {
        const char32_t c = 0x3131 + static_cast<char32_t>(j);
        if (const auto target = source.Glyph(c)) {
            all.emplace_back(c, InkAgreement(ComposedCell(fontSet, KSJamoTable[j]), *target));
        }
    }
    return StatsOf(std::move(all));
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
        if (const auto cell = source.Glyph(c)) {
            total += InkCount(*cell);
            ++n;
        }
    }
    return n == 0 ? 0 : total / n;
}
