#include "HangulFont.h"

#include <algorithm>

#include "CommonSyllables.h"
#include "JamoOwnership.h"
#include "KsCode.h"
#include "SyllableSlots.h"

namespace {

bool IsCommon(char32_t c) {
    return CommonSyllables.find(c) != std::u32string_view::npos;
}

std::vector<FitSample> SamplesOf(const SourceFont& font, std::span<const char32_t> syllables,
                                 double commonWeight) {
    std::vector<FitSample> samples;
    samples.reserve(syllables.size());
    for (const char32_t c : syllables) {
        if (auto cell = font.Glyph(c)) {
            samples.push_back(
                {SlotsOf(JamoOfSyllable(c)), *cell, IsCommon(c) ? commonWeight : 1.0});
        }
    }
    return samples;
}

// Every glyph a syllable can use: 1-344 (0 and 345 are never drawn).
SlotMask JamoSlots() {
    SlotMask m;
    for (int g = 1; g < HangulGlyphCount - 1; ++g) {
        m.set(static_cast<std::size_t>(g));
    }
    return m;
}

// Every syllable, the common ones first, then those of KS C 5601: where two
// come out alike, the later one is changed.
std::vector<std::array<int, 3>> KeptApart() {
    std::vector<std::array<int, 3>> out;
    for (const char32_t c : CommonSyllables) {
        out.push_back(SlotsOf(JamoOfSyllable(c)));
    }
    const auto& ks = KsSyllables();
    for (const char32_t c : ks) {
        if (!IsCommon(c)) {
            out.push_back(SlotsOf(JamoOfSyllable(c)));
        }
    }
    for (char32_t c = FirstSyllable; c <= LastSyllable; ++c) {
        if (!IsCommon(c) && !std::binary_search(ks.begin(), ks.end(), c)) {
            out.push_back(SlotsOf(JamoOfSyllable(c)));
        }
    }
    return out;
}

} // namespace

std::vector<char32_t> SyllablesOf(const SourceFont& font) {
    std::vector<char32_t> has;
    for (char32_t c = FirstSyllable; c <= LastSyllable; ++c) {
        if (font.Glyph(c)) {
            has.push_back(c);
        }
    }
    return has;
}

HangulFontBytes BuildHangulFont(const HangulFace& face) {
    SourceFont source(face.source);
    source.CentreOn(KsSyllables());
    auto samples = SamplesOf(source, SyllablesOf(source), face.fit.commonWeight);
    const auto foreign = face.fit.ownStrokes != Ownership::None
                             ? ForeignInk(samples, face.fit.ownStrokes, face.fit.vowelShare)
                             : std::vector<Cell>{};

    HangulGlyphs glyphs{};
    FitJamo(samples, JamoSlots(), glyphs, face.fit, foreign);

    const SlotMask unused = JamoSlots() & ~UsedSlots(samples);
    if (unused.any()) {
        SourceFont filler(face.filler);
        filler.CentreOn(KsSyllables());
        std::vector<char32_t> needing;
        for (char32_t c = FirstSyllable; c <= LastSyllable; ++c) {
            for (int slot : SlotsOf(JamoOfSyllable(c))) {
                if (slot != 0 && unused.test(static_cast<std::size_t>(slot))) {
                    needing.push_back(c);
                    break;
                }
            }
        }
        const auto more = SamplesOf(filler, needing, face.fit.commonWeight);
        FitJamo(more, unused, glyphs, face.fit,
                face.fit.ownStrokes != Ownership::None
                    ? ForeignInk(more, face.fit.ownStrokes, face.fit.vowelShare)
                    : std::vector<Cell>{});
        samples.insert(samples.end(), more.begin(), more.end());
    }
    SeparateAlike(samples, KeptApart(), JamoSlots(), glyphs, face.fit, foreign);

    HangulFontBytes bytes{};
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
        StoreCell(glyphs[g], std::span<BYTE, 32>(bytes.data() + 32 * g, 32));
    }
    return bytes;
}
