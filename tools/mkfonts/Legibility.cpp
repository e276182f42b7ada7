/*
 * Draws the same text twice for comparison, once with the glyphs of a built Hangul file and once
 * with its source face. The built file's text is converted to Johab codes and composed from jamo
 * glyphs, while the source's whole-syllable pictures are loaded into the symbol area and addressed
 * by symbol codes. Both then pass through WriteSheet, so any difference in the result comes from
 * the glyphs. One font set is reused for all faces: its Latin glyphs stay, its Hangul glyphs are
 * replaced for each face, and its symbol area is filled by SourceLines and cleared before the next
 * face.
 */
#include "Legibility.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FontCatalog.h"
#include "KsCode.h"
#include "ReadFontFile.h"
#include "Report.h"
#include "SampleSheet.h"
#include "Text.h"
#include "glyphs/ComposeGlyph.h"

namespace {

// The code of the symbol region that draws glyph n of the symbol area: the
// inverse of SymbolGlyphOf.
WORD SymbolCodeOf(int n) {
    const int row = n / SymbolsPerRow;
    const int column = n % SymbolsPerRow;
    // Two rows share one first byte. Row 11 gives 0xDE and row 12 gives 0xE0, so 0xDF is never
    // produced.
    const int first = row < 12 ? 0xD9 + row / 2 : 0xE0 + (row - 12) / 2;
    int second = 0;
    // Odd rows take the upper range of second bytes. Even rows take the lower one, which has a
    // gap: column 77 gives 0x7E and column 78 gives 0x91.
    if (row % 2 == 1) {
        second = 0xA1 + column;
    } else {
        second = column < 78 ? 0x31 + column : 0x91 + column - 78;
    }
    return static_cast<WORD>((first << 8) | second);
}

// The source's pictures go through the symbol area of a font set, each
// distinct syllable a glyph of its own, so that both pictures are laid out
// by the same strip drawing.
std::vector<std::vector<BYTE>> SourceLines(const std::vector<std::u32string>& text,
                                           const SourceFont& source, TFontSet& fontSet) {
    // Starts blank on each call, so codes and pictures handed out for an earlier text are no
    // longer valid.
    fontSet.symbolGlyphs.assign(SymbolFontSize, 0);
    std::map<char32_t, WORD> codes;
    std::vector<std::vector<BYTE>> lines;
    for (const auto& line : text) {
        std::vector<BYTE> out;
        for (const char32_t c : line) {
            // ASCII stays a single byte and uses up no symbol glyph.
            if (c < 0x80) {
                out.push_back(static_cast<BYTE>(c));
                continue;
            }
            auto at = codes.find(c);
            if (at == codes.end()) {
                // The count before insertion is the new glyph's number, so glyphs fill up without
                // gaps in order of first appearance.
                const int n = static_cast<int>(codes.size());
                if (n >= SymbolRows * SymbolsPerRow) {
                    throw std::runtime_error("the sample has too many distinct characters");
                }
                at = codes.emplace(c, SymbolCodeOf(n)).first;
                // A character the source lacks still keeps its code and draws as a blank, so the
                // rest of the line stays aligned with the other picture.
                if (const auto cell = source.Glyph(c)) {
                    StoreCell(*cell, std::span<BYTE, 32>(fontSet.symbolGlyphs.data() + 32 * n, 32));
                }
            }
            out.push_back(HighByte(at->second));
            out.push_back(LowByte(at->second));
        }
        lines.push_back(std::move(out));
    }
    return lines;
}

} // namespace

void WriteLegibilityPictures(const std::filesystem::path& dataDir,
                             const std::filesystem::path& textFile,
                             const std::filesystem::path& outDir) {
    std::ifstream in(textFile);
    if (!in) {
        throw std::runtime_error(textFile.string() + ": " + std::strerror(errno));
    }
    std::vector<std::u32string> text;
    for (std::string line; std::getline(in, line);) {
        text.push_back(FromUtf8(line));
    }
    auto fontSet = std::make_unique<TFontSet>();
    ReadFontFile(dataDir / "ENGLISH.FNT", fontSet->latinGlyphs);
    std::filesystem::create_directories(outDir);
    for (const auto& face : catalog::HangulFaces) {
        ReadFontFile(dataDir / std::string(face.file), fontSet->hangulGlyphs);
        std::vector<std::vector<BYTE>> lines;
        for (const auto& line : text) {
            lines.push_back(ToJohab(line));
        }
        const std::string base = (outDir / std::string(face.file)).string();
        WriteSheet(*fontSet, lines, base + ".png");

        SourceFont source(ScreenRendering(face.source));
        source.CentreOn(KsSyllables());
        // SourceLines fills the symbol glyphs as a side effect of building this argument, so they
        // are in place before WriteSheet starts drawing.
        WriteSheet(*fontSet, SourceLines(text, source, *fontSet), base + "-source.png");
        fontSet->symbolGlyphs.clear();
    }
}

void WriteLookAlikeSheets(const std::filesystem::path& dataDir,
                          const std::filesystem::path& outDir) {
    const auto reports = ReportFaces(dataDir);
    auto fontSet = std::make_unique<TFontSet>();
    ReadFontFile(dataDir / "ENGLISH.FNT", fontSet->latinGlyphs);
    std::filesystem::create_directories(outDir);
    for (std::size_t n = 0; n < reports.size(); ++n) {
        // Reports are matched to faces by position alone, so ReportFaces has to keep the
        // catalogue's order.
        const auto& face = catalog::HangulFaces[n];
        ReadFontFile(dataDir / std::string(face.file), fontSet->hangulGlyphs);
        // Ten pairs a row: the file's pictures, the source's below them.
        std::vector<std::u32string> rows;
        const auto& worst = reports[n].lookAlike.worst;
        for (std::size_t k = 0; k < worst.size(); ++k) {
            // Also true for the first pair, so rows.back() always has a row to append to; 20 pairs
            // make two rows.
            if (k % 10 == 0) {
                rows.emplace_back();
            }
            rows.back() += std::u32string{worst[k].syllable, worst[k].other, U' ', U' '};
        }
        SourceFont source(ScreenRendering(face.source));
        source.CentreOn(KsSyllables());
        const auto sourceRows = SourceLines(rows, source, *fontSet);
        std::vector<std::vector<BYTE>> lines;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // Both labels are seven characters long, which puts each syllable directly above its
            // source picture. The two lines can share a sheet because one uses Hangul codes and
            // the other symbol codes.
            auto fileLine = ToJohab(U"file   " + rows[r]);
            auto sourceLine = ToJohab(U"source ");
            sourceLine.insert(sourceLine.end(), sourceRows[r].begin(), sourceRows[r].end());
            lines.push_back(std::move(fileLine));
            lines.push_back(std::move(sourceLine));
            lines.emplace_back();
        }
        WriteSheet(*fontSet, lines, (outDir / std::string(face.file)).string() + "-lookalikes.png",
                   2);
        fontSet->symbolGlyphs.clear();
    }
}
