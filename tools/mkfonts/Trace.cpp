/*
 * Measures the font after each pass of a face's plan and prints one table row per pass. TraceFace
 * first takes the figures that stay fixed, the source's ink and its nearest neighbours, and then
 * runs the build with a callback. The callback packs the pass's glyphs into one reused font set,
 * composes syllables from it and compares them with those figures. The look-alike columns are
 * measured against the screen rendering of the source, the agreement and ink columns against the
 * source itself.
 */
#include "Trace.h"

#include <iomanip>
#include <memory>
#include <ostream>
#include <set>

#include "Agreement.h"
#include "FaceFigures.h"
#include "KsCode.h"
#include "LookAlike.h"
#include "SyllableSlots.h"

namespace {

// How many distinct pictures the syllables compose to.
std::size_t DistinctPictures(const TFontSet& fontSet) {
    // Equal cells collapse in the set, so two syllables composed to the same bitmap count once;
    // 11172 means that no two are alike.
    std::set<Cell> seen;
    for (char32_t c = FirstSyllable; c <= LastSyllable; ++c) {
        seen.insert(ComposedCell(fontSet, JohabOf(JamoOfSyllable(c))));
    }
    return seen.size();
}

// The share of the syllables nearer their nearest neighbour than in the
// source, and how many more come within a reach of one than in the source.
struct TracedLookAlikes {
    // A fraction from 0 to 1; TraceFace multiplies it by 100 to print it.
    double share = 0;
    std::size_t excess = 0;
};

TracedLookAlikes LookAlikesNow(const TFontSet& fontSet, std::span<const char32_t> syllables,
                               std::span<const Nearest> sourceNearest) {
    // Pictures go in the order of syllables, because entry i of the result is compared with entry
    // i of sourceNearest.
    std::vector<Cell> pictures;
    pictures.reserve(syllables.size());
    for (const char32_t c : syllables) {
        pictures.push_back(ComposedCell(fontSet, JohabOf(JamoOfSyllable(c))));
    }
    // Leaves before the division below, which would otherwise be by zero.
    if (syllables.empty()) {
        return {};
    }
    LookAlikeFigures f;
    const auto nearest = NearestBlurred(pictures);
    f.within = CountWithin(nearest);
    f.sourceWithin = CountWithin(sourceNearest);
    return {static_cast<double>(CountCloser(nearest, sourceNearest)) /
                static_cast<double>(syllables.size()),
            f.ExcessLookAlikes()};
}

} // namespace

void TraceFace(const HangulFace& face, std::ostream& out) {
    SourceFont source(face.source);
    source.CentreOn(KsSyllables());
    const auto has = SyllablesOf(source);
    const auto& ks = KsSyllables();
    const double sourceInk = MeanSourceInk(source, ks);

    // The look-alikes among the syllables the screen's source draws.
    SourceFont screen(ScreenRendering(face.source));
    screen.CentreOn(ks);
    std::vector<char32_t> measured;
    std::vector<Cell> sourcePictures;
    // A syllable the screen rendering can't draw is left out of both vectors, so measured[i] and
    // sourcePictures[i] stay the same syllable.
    for (const char32_t c : has) {
        if (const auto picture = screen.Glyph(c)) {
            measured.push_back(c);
            sourcePictures.push_back(*picture);
        }
    }
    const auto sourceNearest = NearestBlurred(sourcePictures);

    out << face.file << "  from " << face.source.path << "\n"
        << std::fixed << std::setprecision(1) << "source ink " << sourceInk
        << " pixels a KS syllable; agreement over the " << has.size()
        << " syllables the source has;\n"
        << "look-alike: the share of them nearer their nearest neighbour, blurred, than in the "
           "source;\nbeyond: how many more than the source's are within 1-4 pixels of one\n"
        << "   pass                              mean     p5    ink         distinct"
           "    lone jamo  look-alike  beyond\n";
    auto fontSet = std::make_unique<TFontSet>();
    int n = 0;
    BuildHangulFont(face, [&](const HangulPass& p, const HangulGlyphs& glyphs) {
        // Each glyph takes 32 bytes, so glyph 3 starts at byte 96. Every pass overwrites the
        // glyphs of the one before.
        for (std::size_t g = 0; g < glyphs.size(); ++g) {
            StoreCell(glyphs[g], std::span<BYTE, 32>(fontSet->hangulGlyphs.data() + 32 * g, 32));
        }
        const auto agreement = MeasureAgreement(*fontSet, source, has);
        const double ink = MeanComposedInk(*fontSet, ks);
        // setw holds for one output only and is set again for each figure, while precision,
        // alignment and showpos last until changed. The bracketed figure is the ink's change from
        // the source: 55 pixels against 50 prints as +10.0 %.
        out << std::setw(2) << ++n << ' ' << std::left << std::setw(32) << NameOf(p) << std::right
            << std::setprecision(3) << std::setw(7) << agreement.mean << std::setw(7)
            << agreement.p5 << std::setprecision(1) << std::setw(7) << ink << " (" << std::showpos
            << std::setw(5) << 100 * (ink / sourceInk - 1) << std::noshowpos << " %) "
            << std::setw(5) << DistinctPictures(*fontSet) << '/' << SyllableCount
            << std::setprecision(3) << std::setw(9) << LoneJamoShapes(*fontSet, source).mean
            << std::setprecision(1);
        const auto lookAlikes = LookAlikesNow(*fontSet, measured, sourceNearest);
        out << std::setw(9) << 100 * lookAlikes.share << " %" << std::setw(8) << lookAlikes.excess
            << '\n';
    });
}
