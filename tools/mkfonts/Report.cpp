/*
 * Measures each built Hangul face against its source font and prints the figures with a verdict.
 * ReportFaces loads each file, renders the source twice, once as the catalogue gives it and once
 * as a screen draws it, and collects one FaceReport per face. PrintReport writes these out and
 * asks MeetsGoal for the last line.
 */
#include "Report.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <memory>
#include <ostream>

#include "FaceFigures.h"
#include "FontCatalog.h"
#include "KsCode.h"
#include "SyllableSlots.h"
#include "Text.h"

namespace {

// Fills only hangulGlyphs, from the start of the file. A shorter file throws; bytes beyond the
// array's size are not read.
std::unique_ptr<TFontSet> LoadHangul(const std::filesystem::path& path) {
    auto fontSet = std::make_unique<TFontSet>();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path.string() + ": " + std::strerror(errno));
    }
    in.read(reinterpret_cast<char*>(fontSet->hangulGlyphs.data()),
            static_cast<std::streamsize>(fontSet->hangulGlyphs.size()));
    if (in.gcount() != static_cast<std::streamsize>(fontSet->hangulGlyphs.size())) {
        throw std::runtime_error(path.string() + ": shorter than a Hangul font file");
    }
    return fontSet;
}

// The fixed notation set here stays on the stream, and PrintWorst and the ink line depend on it
// for their number of decimals.
void PrintStats(const AgreementStats& s, std::ostream& out, std::string_view what = "syllables") {
    out << std::fixed << std::setprecision(3) << "mean " << s.mean << "  p5 " << s.p5 << "  ("
        << s.count << ' ' << what << ")\n";
}

void PrintWorst(const AgreementStats& s, std::ostream& out) {
    for (const auto& [c, a] : s.worst) {
        out << ' ' << ToUtf8(std::u32string(1, c)) << ' ' << std::setprecision(2) << a;
    }
    out << '\n';
}

} // namespace

// Syllables that the screen font has no picture of are left out of all three lists together, so
// that index k means the same syllable in each.
LookAlikeFigures LookAlikesOf(const TFontSet& fontSet, const SourceFont& screen,
                              std::span<const char32_t> syllables) {
    std::vector<char32_t> measured;
    std::vector<Cell> font;
    std::vector<Cell> source;
    for (const char32_t c : syllables) {
        if (const auto picture = screen.Glyph(c)) {
            measured.push_back(c);
            font.push_back(ComposedCell(fontSet, JohabOf(JamoOfSyllable(c))));
            source.push_back(*picture);
        }
    }
    return MeasureLookAlikes(measured, font, source);
}

// A file that cannot be read throws and ends the whole report, losing the faces already measured.
std::vector<FaceReport> ReportFaces(const std::filesystem::path& dir) {
    std::vector<FaceReport> reports;
    for (const auto& face : catalog::HangulFaces) {
        const auto fontSet = LoadHangul(dir / std::string(face.file));
        SourceFont source(face.source);
        source.CentreOn(KsSyllables());
        const auto has = SyllablesOf(source);
        std::vector<char32_t> every;
        for (char32_t c = FirstSyllable; c <= LastSyllable; ++c) {
            every.push_back(c);
        }
        const auto& ks = KsSyllables();
        // The values are given by position, so their order must follow the fields of FaceReport.
        // The screen's ink and the look-alikes are set below, once that rendering exists.
        reports.push_back({face.file,
                           face.source.path,
                           MeasureAgreement(*fontSet, source, has),
                           MeasureAgreement(*fontSet, source, ks),
                           SharedPictures(*fontSet, ks),
                           SharedPictures(*fontSet, every),
                           LoneJamoAgreement(*fontSet, source),
                           LoneJamoShapes(*fontSet, source),
                           MeanComposedInk(*fontSet, ks),
                           MeanSourceInk(source, ks),
                           0,
                           {}});
        // Look-alikes are judged against the screen rendering, the agreement figures above against
        // the other one. Both are centred on the KS syllables before anything is measured.
        SourceFont screen(ScreenRendering(face.source));
        screen.CentreOn(ks);
        reports.back().screenInk = MeanSourceInk(screen, ks);
        reports.back().lookAlike = LookAlikesOf(*fontSet, screen, has);
    }
    return reports;
}

void PrintReport(const std::vector<FaceReport>& reports, std::ostream& out) {
    for (const auto& r : reports) {
        out << r.file << "  from " << r.source << "\n  all:  ";
        PrintStats(r.all, out);
        out << "  KS:   ";
        PrintStats(r.ks, out);
        out << "  worst:";
        PrintWorst(r.all, out);
        out << "  shared pictures: " << r.ksShared << " of the 2350 KS syllables, " << r.allShared
            << " of all 11172\n  lone jamo: ";
        PrintStats(r.jamo, out, "compatibility jamo");
        out << "  worst:";
        PrintWorst(r.jamo, out);
        out << "  lone jamo as shapes: ";
        PrintStats(r.jamoShapes, out, "compatibility jamo");
        out << "  worst:";
        PrintWorst(r.jamoShapes, out);
        // The sign is forced for the percentages alone: 44 pixels against the source's 40 print as
        // +10.0 %.
        out << std::setprecision(1) << "  ink: " << r.ink << " pixels a KS syllable, source "
            << r.sourceInk << " (" << std::showpos << 100 * (r.ink / r.sourceInk - 1)
            << std::noshowpos << " %), as a screen draws it " << r.screenInk << " (" << std::showpos
            << 100 * (r.ink / r.screenInk - 1) << std::noshowpos << " %)\n";
        PrintLookAlikes(r.lookAlike, out);
    }
    // The limits in this text are written out by hand and must be changed together with those in
    // MeetsGoal.
    out << (MeetsGoal(reports) ? "goal met" : "goal NOT met")
        << " (all files mean >= 0.75 and p5 >= 0.60, three files mean >= 0.85)\n";
}

// Judged by the figures over all the source's syllables, not the KS ones. One face below either
// floor fails the whole set; means of 0.90, 0.86, 0.85 and 0.76 pass if each p5 is at least 0.60.
// Fewer than three faces, or none, cannot pass.
bool MeetsGoal(const std::vector<FaceReport>& reports) {
    int good = 0;
    for (const auto& r : reports) {
        if (r.all.mean < 0.75 || r.all.p5 < 0.60) {
            return false;
        }
        good += r.all.mean >= 0.85 ? 1 : 0;
    }
    return good >= 3;
}
