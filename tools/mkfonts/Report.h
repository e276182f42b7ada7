#pragma once
// The agreement report of the built Hangul font files: for each, how closely
// composed syllables match the source face's own pictures of them.
#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <span>
#include <string_view>
#include <vector>

#include "Agreement.h"
#include "HangulFont.h"
#include "LookAlike.h"

struct FaceReport {
    std::string_view file;
    std::string_view source;
    AgreementStats all;         // every syllable the source has
    AgreementStats ks;          // the 2350 syllables of KS C 5601
    std::size_t ksShared = 0;   // KS syllables whose picture another KS syllable shares
    std::size_t allShared = 0;  // the same among all 11172
    AgreementStats jamo;        // the 51 lone jamo against the source's compatibility jamo
    AgreementStats jamoShapes;  // the same, each stretched from its ink box to one square
    double ink = 0;             // mean ink pixels of the composed KS syllables
    double sourceInk = 0;       // and of the source's own, as the fit sees them
    double screenInk = 0;       // and as a screen draws the source at 16 pixels
    LookAlikeFigures lookAlike; // against the source as a screen draws it
};

// Reads each Hangul file of the catalogue from dir; throws when one is
// missing or short, or a source font is missing.
std::vector<FaceReport> ReportFaces(const std::filesystem::path& dir);

// The look-alike figures of the font set's syllables among syllables, against
// the screen's pictures of them (those it lacks left out).
LookAlikeFigures LookAlikesOf(const TFontSet& fontSet, const SourceFont& screen,
                              std::span<const char32_t> syllables);

void PrintReport(const std::vector<FaceReport>& reports, std::ostream& out);

// The goal the files are held to: every file at least 0.75 mean and 0.60 at
// the 5th percentile, and at least three files at 0.85 mean or more.
bool MeetsGoal(const std::vector<FaceReport>& reports);
