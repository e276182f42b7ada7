// The fitting of jamo glyphs to a face's syllables, on faces made up here.
#include <gtest/gtest.h>

#include "Cell.h"
#include "JamoFit.h"
#include "SyllableSlots.h"

namespace {

// A face whose syllables are exactly the OR of one glyph per slot, with
// glyphs of a few random strokes; the fit must find a perfect composition.
HangulGlyphs MadeUpJamo() {
    HangulGlyphs glyphs{};
    std::uint32_t seed = 12345;
    const auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
    };
    for (int g = 1; g < HangulGlyphCount - 1; ++g) {
        for (int stroke = 0; stroke < 3; ++stroke) {
            const int x = next(12), y = next(12), len = 2 + next(4);
            const bool across = next(2) == 0;
            for (int i = 0; i < len; ++i) {
                SetInk(glyphs[static_cast<std::size_t>(g)], across ? x + i : x, across ? y : y + i,
                       true);
            }
        }
    }
    return glyphs;
}

std::vector<FitSample> SamplesOf(const HangulGlyphs& jamo) {
    std::vector<FitSample> samples;
    for (char32_t c = FirstSyllable; c <= LastSyllable; ++c) {
        FitSample s{SlotsOf(JamoOfSyllable(c)), {}, 1.0};
        for (int slot : s.slots) {
            if (slot != 0) {
                s.target = s.target | jamo[static_cast<std::size_t>(slot)];
            }
        }
        samples.push_back(s);
    }
    return samples;
}

double MeanAgreement(std::span<const FitSample> samples, const HangulGlyphs& glyphs) {
    double sum = 0;
    for (const auto& s : samples) {
        Cell c{};
        for (int slot : s.slots) {
            if (slot != 0) {
                c = c | glyphs[static_cast<std::size_t>(slot)];
            }
        }
        sum += InkAgreement(c, s.target);
    }
    return sum / static_cast<double>(samples.size());
}

TEST(JamoFit, RecoversAFaceComposedFromJamo) {
    const auto samples = SamplesOf(MadeUpJamo());
    SlotMask all;
    all.set();
    HangulGlyphs fitted{};
    FitJamo(samples, all, fitted, {.maxRounds = 40, .fairness = 0, .voteShare = 0.9});
    EXPECT_GT(MeanAgreement(samples, fitted), 0.99);
}

TEST(JamoFit, TheSameInputGivesTheSameGlyphs) {
    const auto samples = SamplesOf(MadeUpJamo());
    SlotMask all;
    all.set();
    HangulGlyphs a{}, b{};
    FitJamo(samples, all, a, {.maxRounds = 5, .fairness = 3, .voteShare = 0.6});
    FitJamo(samples, all, b, {.maxRounds = 5, .fairness = 3, .voteShare = 0.6});
    EXPECT_EQ(a, b);
}

TEST(JamoFit, LeavesSlotsOutsideTheMaskAlone) {
    const auto jamo = MadeUpJamo();
    const auto samples = SamplesOf(jamo);
    SlotMask some;
    some.set();
    some.reset(1);   // ㄱ before ㅏ: keeps a wrong glyph
    some.reset(153); // ㅏ after ㄱ: keeps the right one
    HangulGlyphs fitted{};
    Cell wrong{};
    wrong[0] = 0xFFFF;
    fitted[1] = wrong;
    fitted[153] = jamo[153];
    FitJamo(samples, some, fitted, {.maxRounds = 40, .fairness = 0, .voteShare = 0.9});
    EXPECT_EQ(fitted[1], wrong);
    EXPECT_EQ(fitted[153], jamo[153]);
    EXPECT_EQ(fitted[0], Cell{}); // no syllable uses glyph 0
}

// A one-slot face: full-width bars on the given rows and full-height stems
// in the given columns.
Cell Strokes(std::initializer_list<int> rows, std::initializer_list<int> columns) {
    Cell c{};
    for (int y : rows) {
        for (int x = 2; x < 14; ++x) {
            SetInk(c, x, y, true);
        }
    }
    for (int x : columns) {
        for (int y = 2; y < 14; ++y) {
            SetInk(c, x, y, true);
        }
    }
    return c;
}

Cell FitOneSlot(const std::vector<FitSample>& samples, const FitOptions& options) {
    SlotMask one;
    one.set(1);
    HangulGlyphs glyphs{};
    FitJamo(samples, one, glyphs, options);
    return glyphs[1];
}

TEST(JamoFit, AStemThatWandersByAPixelIsKeptWithSideSlack) {
    // Half the syllables have the stem in column 5, half in column 6.
    std::vector<FitSample> samples;
    for (int k = 0; k < 10; ++k) {
        samples.push_back({{1, 0, 0}, Strokes({2}, {k % 2 == 0 ? 5 : 6}), 1.0});
    }
    FitOptions options{.maxRounds = 40, .fairness = 3, .extraInk = 3, .voteShare = 0.9};
    const auto stemRows = [](const Cell& c) {
        int rows = 0;
        for (int y = 3; y < 14; ++y) {
            rows += Ink(c, 5, y) || Ink(c, 6, y) ? 1 : 0;
        }
        return rows;
    };
    EXPECT_EQ(stemRows(FitOneSlot(samples, options)), 0); // dropped: ㅁ turns into ㄷ
    options.sideSlack = true;
    const Cell kept = FitOneSlot(samples, options);
    EXPECT_EQ(stemRows(kept), 11);
    EXPECT_EQ(kept[2], Strokes({2}, {})[2]);
}

TEST(JamoFit, TheGapBetweenStackedStrokesStaysOpenWithGapInk) {
    // A bar on row 4 and one on row 7 in half the syllables, row 6 in the rest.
    std::vector<FitSample> samples;
    for (int k = 0; k < 10; ++k) {
        samples.push_back({{1, 0, 0}, Strokes({4, k < 5 ? 7 : 6}, {}), 1.0});
    }
    FitOptions options{.maxRounds = 40, .fairness = 3, .extraInk = 1.5, .voteShare = 0.9};
    const Cell blot = FitOneSlot(samples, options);
    EXPECT_NE(blot[6], 0);
    EXPECT_NE(blot[7], 0); // rows 6 and 7 run together
    options.gapInk = 4;
    const Cell open = FitOneSlot(samples, options);
    EXPECT_NE(open[4], 0);
    EXPECT_EQ(open[5], 0);
    EXPECT_EQ(open[6], 0);
    EXPECT_NE(open[7], 0);
}

TEST(JamoFit, ABarThatWandersByARowIsKeptWhereAHeavierCutHasIt) {
    // A thin bar on row 5 in half the syllables, row 6 in the rest; a
    // heavier cut draws it over both rows in all of them.
    std::vector<FitSample> samples;
    for (int k = 0; k < 10; ++k) {
        const bool high = k % 2 == 0;
        samples.push_back(
            {{1, 0, 0}, Strokes({high ? 5 : 6}, {}), 1.0, Strokes({high ? 6 : 5}, {})});
    }
    FitOptions options{.maxRounds = 40, .fairness = 0, .extraInk = 3, .voteShare = 0.9};
    const Cell one = FitOneSlot(samples, options);
    EXPECT_EQ(InkCount(one), 12); // the bar of half the syllables only
    options.looseInk = 0.5;
    const Cell both = FitOneSlot(samples, options);
    EXPECT_EQ(both[5], Strokes({5}, {})[5]);
    EXPECT_EQ(both[6], Strokes({6}, {})[6]);
    EXPECT_EQ(InkCount(both), 24);
}

TEST(JamoFit, UsedSlotsAreThoseOfTheSyllables) {
    const std::vector<FitSample> samples = {{SlotsOf(JamoOfSyllable(U'각')), {}, 1.0}};
    const SlotMask used = UsedSlots(samples);
    EXPECT_EQ(used.count(), 3u);
    EXPECT_TRUE(used.test(96) && used.test(195) && used.test(237));
}

} // namespace
