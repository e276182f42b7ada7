// mkfonts: builds the eleven font files of dalmoe from free Debian fonts,
// reports how closely the Hangul files compose their source faces, and draws
// sample sheets of them.
#include <filesystem>
#include <iostream>
#include <new>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "FontCatalog.h"
#include "Legibility.h"
#include "Report.h"
#include "Sheets.h"
#include "SpecialFont.h"
#include "SymbolFont.h"
#include "Trace.h"
#include "output/OutputFile.h"

namespace {

struct FontFile {
    std::string_view name;
    std::vector<BYTE> bytes;
};

// Each file is written as the other tools write theirs: through a temporary
// file beside it that replaces it once it is whole and on the disk, so an
// interrupted run never leaves a short font file behind. They are build
// output, rewritten whatever their permissions.
void WriteFile(const std::filesystem::path& dir, const FontFile& file) {
    tools::OutputFile out("mkfonts");
    std::string error;
    if (!out.Open((dir / std::string(file.name)).string(), {}, true, error) ||
        !out.Write(file.bytes.data(), file.bytes.size(), error) || !out.Commit(error)) {
        throw std::runtime_error(error);
    }
}

template <std::size_t N>
std::vector<BYTE> Bytes(const std::array<BYTE, N>& a) {
    return {a.begin(), a.end()};
}

// All eleven files are made before any is written: a missing source stops the
// run with nothing changed.
void BuildAll(const std::filesystem::path& dir) {
    std::vector<FontFile> files;
    for (const auto& face : catalog::LatinFaces) {
        files.push_back({face.file, Bytes(BuildLatinFont(face))});
    }
    for (const auto& face : catalog::HangulFaces) {
        files.push_back({face.file, Bytes(BuildHangulFont(face))});
    }
    files.push_back({catalog::SpecialFile,
                     Bytes(BuildSpecialFont(catalog::SpecialSource, catalog::SpecialNumbers,
                                            catalog::SpecialFiller))});
    files.push_back(
        {SymbolFontFile, BuildSymbolFont(catalog::SymbolSource, catalog::SymbolFiller)});
    std::filesystem::create_directories(dir);
    for (const auto& f : files) {
        WriteFile(dir, f);
    }
}

void PrintUsage(std::ostream& out) {
    out << "usage: mkfonts OUTDIR              build the eleven .FNT files into OUTDIR\n"
           "       mkfonts --report DIR        how the Hangul files in DIR compare with "
           "their sources\n"
           "       mkfonts --sheets DIR OUTDIR sample sheets (PNG) of the files in DIR\n"
           "       mkfonts --lookalikes DIR OUTDIR\n"
           "                                   the 20 nearest pairs of syllables of each\n"
           "                                   Hangul file in DIR, beside its source (PNG)\n"
           "       mkfonts --trace FACE        builds FACE (HANGUL.FNT, ...) and prints its\n"
           "                                   figures after each pass of its plan\n"
           "       mkfonts --legibility DIR TEXT OUTDIR\n"
           "                                   TEXT (UTF-8) drawn with each Hangul file and\n"
           "                                   with its source face, for legibility-report\n"
           "       mkfonts --help | --version\n"
           "Each .FNT file is written into .NAME.mkfonts-XXXXXX in OUTDIR, which takes its\n"
           "name once it is whole and on the disk (a killed run may leave one behind).\n"
           "Exit status: 0 done; 1 a source font, a file or a picture failed (nothing\n"
           "half written is left under its final name); 2 a usage error.\n";
}

int Run(const std::vector<std::string_view>& args) {
    if (args.size() == 1 && !args[0].starts_with("-")) {
        BuildAll(std::filesystem::path(args[0]));
        return 0;
    }
    if (args.size() == 2 && args[0] == "--report") {
        const auto reports = ReportFaces(std::filesystem::path(args[1]));
        PrintReport(reports, std::cout);
        return 0;
    }
    if (args.size() == 2 && args[0] == "--trace") {
        for (const auto& face : catalog::HangulFaces) {
            if (face.file == args[1]) {
                TraceFace(face, std::cout);
                return 0;
            }
        }
        std::cerr << "mkfonts: " << args[1] << ": not a Hangul face of the catalogue\n";
        return 2;
    }
    if (args.size() == 3 && args[0] == "--sheets") {
        WriteSheets(std::filesystem::path(args[1]), std::filesystem::path(args[2]));
        return 0;
    }
    if (args.size() == 3 && args[0] == "--lookalikes") {
        WriteLookAlikeSheets(std::filesystem::path(args[1]), std::filesystem::path(args[2]));
        return 0;
    }
    if (args.size() == 4 && args[0] == "--legibility") {
        WriteLegibilityPictures(std::filesystem::path(args[1]), std::filesystem::path(args[2]),
                                std::filesystem::path(args[3]));
        return 0;
    }
    std::cerr << "mkfonts: unknown arguments\n";
    PrintUsage(std::cerr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        PrintUsage(std::cout);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "mkfonts (dalmoe) " << DALMOE_VERSION << '\n';
        return 0;
    }
    // Every failure as "mkfonts: FILE: reason"; the library's own words for
    // what it could not do with a path.
    try {
        return Run(args);
    } catch (const std::filesystem::filesystem_error& e) {
        std::cerr << "mkfonts: " << e.path1().string() << ": " << e.code().message() << '\n';
    } catch (const std::bad_alloc&) {
        std::cerr << "mkfonts: out of memory\n";
    } catch (const std::exception& e) {
        std::cerr << "mkfonts: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "mkfonts: unexpected failure\n";
    }
    return 1;
}
