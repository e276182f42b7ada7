// Initials drawn as one of the shapes they take in the source, with the
// horizontal vowels' glyphs held below them.
#include <gtest/gtest.h>

#include "FaceFigures.h"
#include "FontDir.h"
#include "GlyphFixture.h"
#include "HorizontalVowels.h"
#include "LookAlike.h"
#include "RepresentativeInitials.h"
#include "SyllableSlots.h"

namespace {

constexpr char32_t Syllables[] = {U'는', U'늘', U'눈'};

// ㄴ over ㅡ or ㅜ with a final: its bottom stroke on row 6 in 는 and 늘, on
// row 5 in 눈; the vowel's bar on row 9, the final below.
FitSample Sample(char32_t c) {
    FitSample s;
    s.slots = SlotsOf(JamoOfSyllable(c));
    const int bottom = c == U'눈' ? 5 : 6;
    for (int y = 2; y <= bottom; ++y) {
        SetInk(s.target, 4, y, true);
    }
    for (int x = 4; x <= 10; ++x) {
        SetInk(s.target, x, bottom, true);
    }
    for (int x = 1; x <= 14; ++x) {
        SetInk(s.target, x, 9, true);
    }
    SetInk(s.target, 5, 12, true);
    SetInk(s.target, 6, 13, true);
    return s;
}

TEST(RepresentativeInitials, TheInitialIsOneOfItsRealShapes) {
    std::vector<FitSample> samples;
    for (const char32_t c : Syllables) {
        samples.push_back(Sample(c));
    }
    HangulGlyphs glyphs{};
    const auto initial = static_cast<std::size_t>(samples[0].slots[0]);
    // The fit's compromise: the stem, and a pixel of each bottom stroke.
    for (int y = 2; y <= 5; ++y) {
        SetInk(glyphs[initial], 4, y, true);
    }
    SetInk(glyphs[initial], 7, 5, true);
    SetInk(glyphs[initial], 8, 6, true);
    for (const auto& s : samples) {
        for (std::size_t part = 1; part < 3; ++part) {
            if (s.slots[part] != 0) {
                Cell& g = glyphs[static_cast<std::size_t>(s.slots[part])];
                g = g | s.target;
                for (int y = 0; y < 8; ++y) {
                    g[static_cast<std::size_t>(y)] = 0;
                }
            }
        }
    }
    EXPECT_EQ(UseRepresentativeInitials(samples, glyphs, FitOptions{}, {}), 1);
    Cell real = samples[0].target; // 는's ㄴ, as 늘 draws it too
    for (std::size_t y = 8; y < real.size(); ++y) {
        real[y] = 0;
    }
    EXPECT_EQ(glyphs[initial], real);
}

TEST(HorizontalVowels, NoVowelGlyphInksAboveTheRowOverItsBar) {
    std::vector<FitSample> samples;
    for (const char32_t c : Syllables) {
        samples.push_back(Sample(c));
    }
    std::vector<Cell> forbidden;
    EXPECT_GE(KeepHorizontalVowelsLow(samples, forbidden), 2);
    ASSERT_EQ(forbidden.size(), static_cast<std::size_t>(HangulGlyphCount));
    for (const char32_t c : {U'는', U'눈'}) {
        const Cell& held = forbidden[static_cast<std::size_t>(SlotsOf(JamoOfSyllable(c))[1])];
        for (int y = 0; y < CellSize; ++y) {
            EXPECT_EQ(held[static_cast<std::size_t>(y)], y < 8 ? 0xFFFF : 0) << "row " << y;
        }
    }
}

// ㅁ, ㄷ or ㅇ beside ㅝ with a final: the initial in rows 1-4, ㅜ's bar on
// row 7 left of the stem on column 12, ㅓ's tick on row 8, the final below.
FitSample CompoundSample(char32_t c, int initialBottom) {
    FitSample s;
    s.slots = SlotsOf(JamoOfSyllable(c));
    for (int x = 2; x <= 7; ++x) {
        SetInk(s.target, x, 1, true);
        SetInk(s.target, x, initialBottom, true);
    }
    for (int y = 2; y <= 13; ++y) {
        SetInk(s.target, 12, y, true);
    }
    for (int x = 1; x <= 6; ++x) {
        SetInk(s.target, x, 7, true);
    }
    for (int x = 7; x <= 11; ++x) {
        SetInk(s.target, x, 8, true);
    }
    SetInk(s.target, 5, 12, true);
    return s;
}

// The stub that ㅝ's glyph drew under every initial (뭔 read as 둰 and 원):
// the compound vowels are held below their bar left of their stem only.
TEST(HorizontalVowels, CompoundVowelsAreHeldLeftOfTheirStem) {
    const std::vector<FitSample> samples{CompoundSample(U'뭔', 4), CompoundSample(U'둰', 4),
                                         CompoundSample(U'원', 3)};
    std::vector<Cell> forbidden;
    KeepHorizontalVowelsLow(samples, forbidden);
    const Cell& held = forbidden[static_cast<std::size_t>(samples[0].slots[1])];
    for (int y = 0; y < CellSize; ++y) {
        for (int x = 0; x < CellSize; ++x) {
            EXPECT_EQ(Ink(held, x, y), y < 6 && x < 11) << "column " << x << " row " << y;
        }
    }
}

// 눈 read as 운 when its ㄴ was a few pixels of each place ㄴ takes.
TEST(HangulFiles, HandwrittenㄴOverㅜAndㅡIsWhole) {
    const auto set = FontSetWith("HANSAM.FNT");
    for (const char32_t c : {U'는', U'눈'}) {
        const auto slot = static_cast<std::size_t>(SlotsOf(JamoOfSyllable(c))[0]);
        const Cell initial =
            LoadCell(std::span<const BYTE, 32>(set->hangulGlyphs.data() + 32 * slot, 32));
        int stem = 0;
        int widest = 0;
        for (int y = 0; y < CellSize; ++y) {
            int run = 0;
            for (int x = 0; x < CellSize; ++x) {
                run = Ink(initial, x, y) ? run + 1 : 0;
                widest = std::max(widest, run);
            }
        }
        for (int x = 0; x < CellSize; ++x) {
            int run = 0;
            for (int y = 0; y < CellSize; ++y) {
                run = Ink(initial, x, y) ? run + 1 : 0;
                stem = std::max(stem, run);
            }
        }
        EXPECT_GE(stem, 3) << ToUtf8(std::u32string(1, c));
        EXPECT_GE(widest, 5) << ToUtf8(std::u32string(1, c));
    }
}

// 뭔, 둰, 원 and 풘 were within a stroke of each other, blurred (60, where
// the source draws them 170 apart): a reader took one for another.
TEST(HangulFiles, HandwrittenInitialsBesideㅝAreAStrokeApart) {
    const auto set = FontSetWith("HANSAM.FNT");
    constexpr std::u32string_view syllables = U"뭔둰원풘";
    for (std::size_t i = 0; i < syllables.size(); ++i) {
        for (std::size_t j = i + 1; j < syllables.size(); ++j) {
            const Cell a = ComposedCell(*set, JohabOf(JamoOfSyllable(syllables[i])));
            const Cell b = ComposedCell(*set, JohabOf(JamoOfSyllable(syllables[j])));
            EXPECT_GT(BlurredDistance(a, b), LookAlikeReach.back())
                << ToUtf8(std::u32string(1, syllables[i])) << '/'
                << ToUtf8(std::u32string(1, syllables[j]));
        }
    }
}

} // namespace
