#pragma once
// How closely a built Hangul font composes a source face's syllables: the
// ink agreement (intersection over union) between the glyph composition of
// each syllable and the source's own 16 x 16 picture of it.
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "SourceFont.h"
#include "glyphs/FontSet.h"

struct AgreementStats {
    std::size_t count = 0;
    double mean = 0;
    double p5 = 0; // the agreement that 5 % of the syllables fall below
    std::vector<std::pair<char32_t, double>> worst; // the ten lowest, lowest first
};

// Over those of the syllables that source has; the font set's Hangul area holds the font.
// Mean, 5th percentile and the ten worst of (character, agreement) pairs.
AgreementStats StatsOf(std::vector<std::pair<char32_t, double>> all);

AgreementStats MeasureAgreement(const TFontSet& fontSet, const SourceFont& source,
                                std::span<const char32_t> syllables);
