/*
 * Draws proof sheets as PNG images from built font files. Each sheet is a list of rows of Johab
 * bytes, which WriteSheet renders with the glyphs held at that moment in one shared TFontSet. The
 * Latin, special and symbol glyphs are loaded once, before the loop over the faces; then each
 * Hangul face overwrites hangulGlyphs in turn, so both of its sheets must be written before the
 * next face is read.
 */
#include "Sheets.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "FontCatalog.h"
#include "KsCode.h"
#include "ReadFontFile.h"
#include "SampleSheet.h"
#include "Text.h"
#include "codes/KSSymbolTable.h"
#include "codes/SpecialChars.h"

namespace {

// The menu label of each Hangul file, in catalogue order.
constexpr std::array<std::u32string_view, 5> Labels = {
    U"한글 명조체", U"한글 하안글", U"한글 고딕체", U"한글 샘물체", U"한글  (1)"};

// The 51 jamo as they are typed alone, which compose from the same glyphs as
// the syllables.
constexpr const char32_t* LoneConsonants =
    U"ㄱㄲㄳㄴㄵㄶㄷㄸㄹㄺㄻㄼㄽㄾㄿㅀㅁㅂㅃㅄㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ";
constexpr const char32_t* LoneVowels = U"ㅏㅐㅑㅒㅓㅔㅕㅖㅗㅘㅙㅚㅛㅜㅝㅞㅟㅠㅡㅢㅣ";

// Each glyph is a byte pair, the lead byte and then 0x80 + g, so glyph 5 ends in 0x85 and a full
// row holds 2 * perRow bytes. Starting with one row keeps rows.back() valid.
std::vector<std::vector<BYTE>> SpecialRows(std::size_t perRow) {
    std::vector<std::vector<BYTE>> rows(1);
    for (std::size_t g = 1; g < SpecialCharUnicode.size(); ++g) {
        if (SpecialCharUnicode[g] == 0) {
            continue;
        }
        if (rows.back().size() >= 2 * perRow) {
            rows.emplace_back();
        }
        rows.back().push_back(SpecialCharLead);
        rows.back().push_back(static_cast<BYTE>(0x80 + g));
    }
    return rows;
}

// Every KS row of the symbol and Hanja file as a line of its 94 characters,
// positions KS leaves empty as spaces.
std::vector<std::vector<BYTE>> SymbolSheetRows() {
    std::vector<std::vector<BYTE>> rows;
    // Rows 0xAD to 0xC9 are left out, as KS C 5601 has its Hangul syllables at 0xB0 to 0xC8; the
    // two ranges give 12 and 52 lines.
    for (const int first : {0xA1, 0xCA}) {
        const int last = first == 0xA1 ? 0xAC : 0xFD;
        for (int row = first; row <= last; ++row) {
            std::vector<BYTE> line;
            for (int column = 0xA1; column <= 0xFE; ++column) {
                const KSSymbol* s = FindKSSymbolByKS(static_cast<WORD>((row << 8) | column));
                if (s == nullptr) {
                    // Two spaces stand for the two bytes of a character, so every line is 188
                    // bytes long and the columns stay aligned.
                    line.push_back(' ');
                    line.push_back(' ');
                } else {
                    line.push_back(HighByte(s->johab));
                    line.push_back(LowByte(s->johab));
                }
            }
            rows.push_back(std::move(line));
        }
    }
    return rows;
}

} // namespace

void WriteSheets(const std::filesystem::path& dataDir, const std::filesystem::path& outDir) {
    auto fontSet = std::make_unique<TFontSet>();
    ReadFontFile(dataDir / "ENGLISH.FNT", fontSet->latinGlyphs);
    ReadFontFile(dataDir / std::string(catalog::SpecialFile), fontSet->specialGlyphs);
    std::filesystem::create_directories(outDir);

    // std::copy writes only into existing elements, so the vector needs its full size first.
    fontSet->symbolGlyphs.resize(SymbolFontSize);
    std::array<BYTE, SymbolFontSize> symbols{};
    ReadFontFile(dataDir / SymbolFontFile, symbols);
    std::copy(symbols.begin(), symbols.end(), fontSet->symbolGlyphs.begin());
    WriteSheet(*fontSet, SymbolSheetRows(), (outDir / SymbolFontFile).string() + ".png");

    // Labels is indexed by the same n, so both lists must keep the same order and length.
    for (std::size_t n = 0; n < catalog::HangulFaces.size(); ++n) {
        const auto& face = catalog::HangulFaces[n];
        ReadFontFile(dataDir / std::string(face.file), fontSet->hangulGlyphs);

        std::vector<std::vector<BYTE>> sample;
        std::u32string title(Labels[n]);
        title += FromUtf8("  ") + FromUtf8(face.file);
        sample.push_back(ToJohab(title));
        for (const char32_t* line :
             {U"한글에디터 --- [달모에]", U"여러가지 한글코드를 편집할 수있습니다.",
              U"다람쥐 헌 쳇바퀴에 타고파. 뷁 똠 햏 꽯 쀍 읊 닭", LoneConsonants, LoneVowels}) {
            sample.push_back(ToJohab(line));
        }
        for (auto& row : SpecialRows(42)) {
            sample.push_back(std::move(row));
        }
        const std::string base = (outDir / std::string(face.file)).string();
        WriteSheet(*fontSet, sample, base + ".png", 2);

        std::vector<std::vector<BYTE>> all(1);
        for (const char32_t c : KsSyllables()) {
            // A syllable takes two Johab bytes, so a line is full at 50 of them; testing before
            // the append leaves no empty line at the end.
            if (all.back().size() >= 100) {
                all.emplace_back();
            }
            const auto bytes = ToJohab(std::u32string(1, c));
            all.back().insert(all.back().end(), bytes.begin(), bytes.end());
        }
        for (const char32_t* line : {LoneConsonants, LoneVowels}) {
            all.push_back(ToJohab(line));
        }
        for (auto& row : SpecialRows(50)) {
            all.push_back(std::move(row));
        }
        WriteSheet(*fontSet, all, base + "-all.png");
    }
}
