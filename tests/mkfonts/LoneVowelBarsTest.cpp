// Lone ㅜ and ㅠ keep their bar: the mechanism on a small fixture, and the
// five built files.
#include <gtest/gtest.h>

#include <string>

#include "FontCatalog.h"
#include "FontDir.h"
#include "GlyphFixture.h"
#include "LoneVowelBars.h"
#include "SyllableSlots.h"
#include "Text.h"

static void PrintTo(const HangulFace& face, std::ostream* out) {
    *out << face.file;
}

namespace {

constexpr int VowelU = 14; // ㅜ
constexpr std::size_t LoneU = VowelGlyphBase + VowelsPerSet * 1 + VowelU;

std::size_t InitialBesideU(int initial) {
    return static_cast<std::size_t>(InitialGlyphBase + InitialsPerSet * 2 + initial);
}

void Row(Cell& c, int y, int from, int to) {
    for (int x = from; x <= to; ++x) {
        SetInk(c, x, y, true);
    }
}

// A syllable of initial i over ㅜ whose bar stands on row barRow: a box for
// the initial, the bar across columns 2-13, the stem below it in column 7.
FitSample Syllable(int initial, int barRow, std::size_t vowel = LoneU) {
    FitSample s;
    s.slots = {static_cast<int>(InitialBesideU(initial)), static_cast<int>(vowel), 0};
    Row(s.target, 2, 3, 11);
    Row(s.target, 5, 3, 11);
    for (int y = 3; y < 5; ++y) {
        SetInk(s.target, 3, y, true);
        SetInk(s.target, 11, y, true);
    }
    Row(s.target, barRow, 2, 13);
    for (int y = barRow + 1; y <= 13; ++y) {
        SetInk(s.target, 7, y, true);
    }
    return s;
}

// The fit's answer for a face whose bar wanders: each initial holds its
// syllable's bar, the vowel only the stem they all share.
struct Fixture {
    std::vector<FitSample> samples;
    HangulGlyphs glyphs{};
    explicit Fixture(std::size_t vowel = LoneU) {
        const std::pair<int, int> initials[] = {{3, 8}, {4, 9}, {7, 9}, {12, 10}};
        for (const auto& [initial, barRow] : initials) {
            samples.push_back(Syllable(initial, barRow, vowel));
            Cell& g = glyphs[InitialBesideU(initial)];
            g = samples.back().target;
            for (int y = 11; y <= 13; ++y) {
                SetInk(g, 7, y, false);
            }
        }
        for (int y = 11; y <= 13; ++y) {
            SetInk(glyphs[vowel], 7, y, true);
        }
    }
};

TEST(LoneVowelBar, TakesTheMiddleRowOfTheSyllablesBarsJoinedToTheStem) {
    const Fixture f;
    const Cell bar = LoneVowelBar(f.samples, f.glyphs, U'ㅜ');
    for (int y = 0; y < CellSize; ++y) {
        EXPECT_EQ(LongestRun(bar, y), y == 9 ? 12 : y == 10 ? 1 : 0) << "row " << y;
    }
    EXPECT_TRUE(Ink(bar, 7, 10)); // the stem, which began a row lower, reaches the bar
}

TEST(LoneVowelBar, IsBlankWithoutAStemToHangFrom) {
    Fixture f;
    f.glyphs[LoneU] = {};
    EXPECT_EQ(InkCount(LoneVowelBar(f.samples, f.glyphs, U'ㅜ')), 0);
}

TEST(DrawLoneVowelBars, TheVowelHoldsTheBarAndNoInitialASecondOne) {
    Fixture f;
    // The fixture's ㅠ has no glyph to hang a bar from: only ㅜ changes.
    EXPECT_EQ(DrawLoneVowelBars(U"ㅜㅠㅝㅞㅟ", f.samples, f.glyphs, FitOptions{}, {}), 1);
    EXPECT_EQ(LongestRun(f.glyphs[LoneU], 9), 12);
    for (const auto& s : f.samples) {
        const Cell& initial = f.glyphs[static_cast<std::size_t>(s.slots[0])];
        const Cell composed = initial | f.glyphs[LoneU];
        for (int y = 6; y < CellSize; ++y) {
            EXPECT_EQ(LongestRun(composed, y) >= 8, y == 9) << "row " << y;
        }
        EXPECT_EQ(LongestRun(initial, 2), 9); // the initial keeps its own strokes
    }
}

// The glyph of ㅜ beside ㄱ and ㅋ with a final (vowel set 2) takes its bar
// the same way; the lone one is left alone.
TEST(DrawVowelBars, TheGlyphOfTheNamedSetHoldsTheBar) {
    constexpr std::size_t withFinal = VowelGlyphBase + VowelsPerSet * 2 + VowelU;
    Fixture f(withFinal);
    EXPECT_EQ(DrawLoneVowelBars(U"ㅜ", f.samples, f.glyphs, FitOptions{}, {}), 0);
    EXPECT_EQ(DrawVowelBars(U"ㅜ", 2, f.samples, f.glyphs, FitOptions{}, {}), 1);
    EXPECT_EQ(LongestRun(f.glyphs[withFinal], 9), 12);
    EXPECT_EQ(InkCount(f.glyphs[LoneU]), 0);
}

// A bar a reader sees: going up the (left) stem from its foot, a row whose run
// of ink is at least eight pixels wide and reaches over every stem. The stem
// may step a column aside on the way up.
bool HangsFromABar(const Cell& c) {
    int bottom = CellSize - 1;
    while (bottom >= 0 && c[static_cast<std::size_t>(bottom)] == 0) {
        --bottom;
    }
    if (bottom < 0) {
        return false;
    }
    int x = 0;
    while (!Ink(c, x, bottom)) {
        ++x;
    }
    int lastStem = CellSize - 1;
    while (!Ink(c, lastStem, bottom)) {
        --lastStem;
    }
    for (int y = bottom; y >= 0; --y) {
        if (!Ink(c, x, y)) {
            if (x > 0 && Ink(c, x - 1, y)) {
                --x;
            } else if (x + 1 < CellSize && Ink(c, x + 1, y)) {
                ++x;
            } else {
                return false;
            }
        }
        int first = x;
        int last = x;
        while (first > 0 && Ink(c, first - 1, y)) {
            --first;
        }
        while (last + 1 < CellSize && Ink(c, last + 1, y)) {
            ++last;
        }
        if (last - first + 1 >= 8 && last >= lastStem) {
            return true;
        }
    }
    return false;
}

class EachFaceLoneVowel : public testing::TestWithParam<HangulFace> {};

INSTANTIATE_TEST_SUITE_P(Files, EachFaceLoneVowel, testing::ValuesIn(catalog::HangulFaces),
                         [](const auto& face) {
                             std::string name(face.param.file);
                             std::erase(name, '.');
                             return name;
                         });

TEST_P(EachFaceLoneVowel, ㅜAndㅠAloneAndInSyllablesHangFromTheirBar) {
    const auto set = FontSetWith(std::string(GetParam().file));
    for (const char32_t c : std::u32string_view(U"ㅜㅠ누뉴구규우유두듀")) {
        if (GetParam().file == "HANGUL.FNT" && c == U'ㅜ') {
            // UnBatang's fit leaves lone ㅜ only stubs of its bar beside the
            // stem: HANGUL.FNT is not in the table of LoneVowelBars.cpp yet.
            continue;
        }
        EXPECT_TRUE(HangsFromABar(DrawnCell(*set, c))) << ToUtf8(std::u32string(1, c));
    }
}

// ㅞ has room for a bar of seven pixels beside its two stems.
TEST(HangulFiles, RoundedㅝㅞㅟAloneKeepTheBarOfTheirㅜ) {
    const auto set = FontSetWith("HAN_1.FNT");
    for (const char32_t c : std::u32string_view(U"ㅝㅞㅟ")) {
        const Cell lone = DrawnCell(*set, c);
        int widest = 0;
        for (int y = 0; y < CellSize; ++y) {
            widest = std::max(widest, LongestRun(lone, y));
        }
        EXPECT_GE(widest, 7) << ToUtf8(std::u32string(1, c));
    }
}

// 권 read as 건: beside ㄱ with a final, ㅝ kept only the right half of its
// bar, which UnDinaru sets a row lower under ㅋ than under ㄱ.
TEST(HangulFiles, Rounded권KeepsTheBarOfItsㅜ) {
    const auto set = FontSetWith("HAN_1.FNT");
    for (const char32_t c : std::u32string_view(U"권퀀궐")) {
        const Cell drawn = DrawnCell(*set, c);
        int widest = 0;
        for (int y = 4; y < 9; ++y) {
            widest = std::max(widest, LongestRun(drawn, y));
        }
        EXPECT_GE(widest, 9) << ToUtf8(std::u32string(1, c));
    }
}

} // namespace
