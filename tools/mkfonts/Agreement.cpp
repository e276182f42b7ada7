/*
 * Scores a built Hangul font by composing each syllable from its parts and comparing the picture
 * with the source face's own by ink overlap. MeasureAgreement gathers the pairs of character and
 * score, leaving out syllables the source lacks, and StatsOf sorts them once so that the
 * percentile and the worst list are read straight from that order.
 */
#include "Agreement.h"

#include <algorithm>
#include <numeric>

#include "SyllableSlots.h"
#include "glyphs/ComposeGlyph.h"

AgreementStats MeasureAgreement(const TFontSet& fontSet, const SourceFont& source,
                                std::span<const char32_t> syllables) {
    std::vector<std::pair<char32_t, double>> all;
    for (const char32_t c : syllables) {
        const auto target = source.Glyph(c);
        if (!target) {
            continue;
        }
        const WORD code = JohabOf(JamoOfSyllable(c));
        std::array<BYTE, 32> bytes{};
        ComposeGlyph(fontSet, HighByte(code), LowByte(code), bytes);
        all.emplace_back(c, InkAgreement(LoadCell(bytes), *target));
    }
    return StatsOf(std::move(all));
}

AgreementStats StatsOf(std::vector<std::pair<char32_t, double>> all) {
    AgreementStats stats;
    stats.count = all.size();
    if (all.empty()) {
        return stats;
    }
    // Ties keep code order, so the report is the same on every run.
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    stats.mean = std::accumulate(all.begin(), all.end(), 0.0,
                                 [](double s, const auto& p) { return s + p.second; }) /
                 static_cast<double>(all.size());
    // Nearest rank, rounded up: 2350 scores give (11750 + 99) / 100 = 118, so index 117. The early
    // return above keeps the subtraction from wrapping at a count of zero.
    stats.p5 = all[(all.size() * 5 + 99) / 100 - 1].second;
    stats.worst.assign(all.begin(),
                       all.begin() + static_cast<long>(std::min<std::size_t>(10, all.size())));
    return stats;
}
