#include "Trace.h"

#include <iomanip>
#include <memory>
#include <ostream>
#include <set>

#include "Agreement.h"
#include "FaceFigures.h"
#include "KsCode.h"
#include "SyllableSlots.h"

namespace {

// How many distinct pictures the syllables compose to.
std::size_t DistinctPictures(const TFontSet& fontSet) {
    std::set<Cell> seen;
    for (char32_t c = FirstSyllable; c <= LastSyllable; ++c) {
        seen.insert(ComposedCell(fontSet, JohabOf(JamoOfSyllable(c))));
    }
    return seen.size();
}

} // namespace

void TraceFace(const HangulFace& face, std::ostream& out) {
    SourceFont source(face.source);
    source.CentreOn(KsSyllables());
    const auto has = SyllablesOf(source);
    const auto& ks = KsSyllables();
    const double sourceInk = MeanSourceInk(source, ks);

    out << face.file << "  from " << face.source.path << "\n"
        << std::fixed << std::setprecision(1) << "source ink " << sourceInk
        << " pixels a KS syllable; agreement over the " << has.size()
        << " syllables the source has\n"
        << "   pass                              mean     p5    ink         distinct    lone "
           "jamo\n";
    auto fontSet = std::make_unique<TFontSet>();
    int n = 0;
    BuildHangulFont(face, [&](const HangulPass& p, const HangulGlyphs& glyphs) {
        for (std::size_t g = 0; g < glyphs.size(); ++g) {
            StoreCell(glyphs[g], std::span<BYTE, 32>(fontSet->hangulGlyphs.data() + 32 * g, 32));
        }
        const auto agreement = MeasureAgreement(*fontSet, source, has);
        const double ink = MeanComposedInk(*fontSet, ks);
        out << std::setw(2) << ++n << ' ' << std::left << std::setw(32) << NameOf(p) << std::right
            << std::setprecision(3) << std::setw(7) << agreement.mean << std::setw(7)
            << agreement.p5 << std::setprecision(1) << std::setw(7) << ink << " (" << std::showpos
            << std::setw(5) << 100 * (ink / sourceInk - 1) << std::noshowpos << " %) "
            << std::setw(5) << DistinctPictures(*fontSet) << '/' << SyllableCount
            << std::setprecision(3) << std::setw(9) << LoneJamoShapes(*fontSet, source).mean
            << '\n';
    });
}
