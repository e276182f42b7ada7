// Taking out of a glyph the ink its syllables get from their other glyphs,
// and the shape figure that judges lone jamo against the source's.
#include <gtest/gtest.h>

#include "CoveredInk.h"
#include "FaceFigures.h"
#include "GlyphFixture.h"
#include "SyllableSlots.h"

namespace {

// 삯 is the only syllable with ㄳ after ㅏ: a fit to it alone leaves the
// whole syllable in the final's glyph.
TEST(CoveredInk, AFinalFittedToOneSyllableKeepsOnlyItsOwnStrokes) {
    HangulGlyphs glyphs{};
    const auto sak = SlotsOf(JamoOfSyllable(U'삯'));
    const auto sag = SlotsOf(JamoOfSyllable(U'삭'));
    auto& initial = glyphs[static_cast<std::size_t>(sak[0])];
    auto& vowel = glyphs[static_cast<std::size_t>(sak[1])];
    Line(initial, 2, 1, 6, 6);
    Line(vowel, 11, 0, 11, 9);
    Line(glyphs[static_cast<std::size_t>(sag[2])], 3, 11, 12, 11);
    Cell& final = glyphs[static_cast<std::size_t>(sak[2])];
    Line(final, 3, 12, 9, 14);
    final = final | initial | vowel;
    const std::vector<FitSample> samples = {{sak, ComposeSlots(glyphs, sak)},
                                            {sag, ComposeSlots(glyphs, sag)}};
    const HangulGlyphs before = glyphs;

    EXPECT_EQ(StripCoveredInk(glyphs, samples), InkCount(initial) + InkCount(vowel));
    for (const auto& s : samples) {
        EXPECT_EQ(ComposeSlots(glyphs, s.slots), ComposeSlots(before, s.slots));
    }
    Cell own{};
    Line(own, 3, 12, 9, 14);
    EXPECT_EQ(final, own);
    EXPECT_EQ(initial, before[static_cast<std::size_t>(sak[0])]);
    EXPECT_EQ(vowel, before[static_cast<std::size_t>(sak[1])]);
}

TEST(CoveredInk, APixelBothCarryStaysWithTheVowelAndNoGlyphIsEmptied) {
    HangulGlyphs glyphs{};
    const auto ga = SlotsOf(JamoOfSyllable(U'가'));
    auto& initial = glyphs[static_cast<std::size_t>(ga[0])];
    auto& vowel = glyphs[static_cast<std::size_t>(ga[1])];
    Line(initial, 2, 2, 8, 2);
    Line(initial, 10, 0, 10, 3); // the vowel's stem, also in the initial
    Line(vowel, 10, 0, 10, 12);
    const std::vector<FitSample> samples = {{ga, ComposeSlots(glyphs, ga)}};
    StripCoveredInk(glyphs, samples);
    EXPECT_FALSE(Ink(initial, 10, 1));
    EXPECT_TRUE(Ink(vowel, 10, 1));

    // A glyph all of whose ink the others cover keeps it.
    Cell whole = vowel;
    initial = initial | vowel;
    const std::vector<FitSample> again = {{ga, ComposeSlots(glyphs, ga)}};
    StripCoveredInk(glyphs, again);
    EXPECT_EQ(vowel, whole);
}

TEST(ShapeAgreement, ComparesShapesWhateverTheirPlaceAndSize) {
    Cell small{};
    Line(small, 1, 1, 4, 1); // ㄱ, 4 x 4
    Line(small, 4, 1, 4, 4);
    Cell big{};
    Line(big, 4, 2, 11, 3); // the same ㄱ, 8 x 8, two pixels thick
    Line(big, 10, 2, 11, 9);
    EXPECT_GT(ShapeAgreement(small, big), 0.95);

    Cell withStem = small;
    Line(withStem, 7, 0, 7, 6); // ㄱ with a vowel's stem beside it reads as 기
    EXPECT_LT(ShapeAgreement(withStem, big), 0.6);

    EXPECT_EQ(ShapeAgreement(Cell{}, Cell{}), 1.0);
    EXPECT_EQ(ShapeAgreement(Cell{}, big), 0.0);
}

} // namespace
