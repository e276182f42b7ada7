// Syllables given the source's own picture: how a syllable is cut into its
// jamo, that earlier pins keep their glyphs, that the initials give up only
// what every vowel draws, and HANHWP's pinned syllables as they come out.
#include <gtest/gtest.h>

#include "FontCatalog.h"
#include "FontDir.h"
#include "GlyphFixture.h"
#include "KsCode.h"
#include "Pieces.h"
#include "PinnedSyllables.h"
#include "SyllableSlots.h"
#include "Text.h"

namespace {

Cell Box(int x0, int y0, int x1, int y1) {
    Cell c{};
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            SetInk(c, x, y, true);
        }
    }
    return c;
}

// A ring at the left (the initial) and a stem at the right (the vowel).
constexpr std::array<int, 3> Slots{1, 153, 0}; // 가's glyphs

Cell Ring() {
    Cell ring = Box(1, 2, 7, 8);
    for (int y = 4; y <= 6; ++y) {
        for (int x = 3; x <= 5; ++x) {
            SetInk(ring, x, y, false);
        }
    }
    return ring;
}

TEST(CutSyllable, EachRunGoesWholeToTheGlyphThatDrawsMostOfIt) {
    const Cell stem = Box(11, 0, 13, 13);
    HangulGlyphs fitted{};
    // The fit left the ring open on the right and a speck in the vowel.
    fitted[1] = Ring();
    for (int y = 2; y <= 8; ++y) {
        SetInk(fitted[1], 7, y, false);
    }
    fitted[153] = stem | Box(5, 5, 5, 5);
    const auto pieces = CutSyllable(Ring() | stem, Slots, fitted);
    EXPECT_EQ(pieces[0], Ring());
    EXPECT_EQ(pieces[1], stem);
    EXPECT_EQ(pieces[2], Cell{});
}

TEST(CutSyllable, ARunTwoGlyphsShareIsCutPixelByPixel) {
    // A bar that the initial's glyph draws on the left, the vowel's on the
    // right: each keeps its half, the middle pixel that neither draws goes to
    // the one drawing more of the bar.
    const Cell bar = Box(0, 7, 12, 8);
    HangulGlyphs fitted{};
    fitted[1] = Box(0, 7, 6, 8);
    fitted[153] = Box(8, 7, 12, 8);
    const auto pieces = CutSyllable(bar, Slots, fitted);
    EXPECT_EQ(pieces[0], Box(0, 7, 7, 8));
    EXPECT_EQ(pieces[1], Box(8, 7, 12, 8));
}

TEST(PinSyllables, ThePinnedSyllableComposesAsTheSourceAndEarlierPinsKeepTheirGlyphs) {
    HangulGlyphs glyphs{};
    glyphs[1] = Box(1, 2, 6, 8);
    glyphs[153] = Box(11, 0, 13, 13);
    const Cell first = Ring() | Box(11, 0, 13, 13);
    const Cell second = Ring() | Box(10, 0, 12, 13);
    const std::array<Pin, 2> pinned{{{Slots, first}, {Slots, second}}};
    const SlotMask taken = PinSyllables(pinned, glyphs);
    EXPECT_TRUE(taken.test(1));
    EXPECT_TRUE(taken.test(153));
    EXPECT_EQ(taken.count(), 2u);
    EXPECT_EQ(ComposeSlots(glyphs, Slots), first);
}

TEST(PinSyllables, AnInitialOnlyPinTakesTheInitialAlone) {
    HangulGlyphs glyphs{};
    glyphs[1] = Box(1, 2, 6, 8);
    glyphs[153] = Box(11, 0, 13, 13);
    const Cell fitted = glyphs[153];
    const std::array<Pin, 1> pinned{{{Slots, Ring() | Box(10, 0, 12, 13), true}}};
    const SlotMask taken = PinSyllables(pinned, glyphs);
    EXPECT_EQ(taken.count(), 1u);
    EXPECT_EQ(glyphs[1], Ring());
    EXPECT_EQ(glyphs[153], fitted);
}

TEST(DropStrokesTheVowelsDraw, NoSyllableChangesAndLoneConsonantsLoseTheStem) {
    // Every vowel drawn beside the initials of set 0 has a stem at column 12,
    // and so have all the initials of that set but the first.
    HangulGlyphs glyphs{};
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
        glyphs[g][g % 16] = static_cast<std::uint16_t>(0x8000u >> (g * 7 % 11));
    }
    const Cell stem = Box(12, 1, 12, 13);
    for (int i = 2; i <= InitialsPerSet; ++i) {
        auto& g = glyphs[static_cast<std::size_t>(InitialGlyphBase + i)];
        g = g | stem;
    }
    for (int v = 1; v <= VowelsPerSet; ++v) {
        if (InitialSetPlain[static_cast<std::size_t>(v)] == 0) {
            for (const int set : {VowelSetOf(1, false), VowelSetOf(2, false)}) {
                auto& g = glyphs[static_cast<std::size_t>(VowelGlyphBase + VowelsPerSet * set + v)];
                g = g | stem;
            }
        }
    }
    const HangulGlyphs before = glyphs;
    DropStrokesTheVowelsDraw(glyphs);
    for (char32_t c = FirstSyllable; c <= LastSyllable; ++c) {
        const auto slots = SlotsOf(JamoOfSyllable(c));
        ASSERT_EQ(ComposeSlots(glyphs, slots), ComposeSlots(before, slots)) << static_cast<int>(c);
    }
    for (int i = 1; i <= InitialsPerSet; ++i) {
        EXPECT_FALSE(Ink(glyphs[static_cast<std::size_t>(InitialGlyphBase + i)], 12, 5)) << i;
    }
    // Initials of other sets keep what their own vowels do not all draw.
    EXPECT_EQ(glyphs[static_cast<std::size_t>(InitialGlyphBase + InitialsPerSet + 3)],
              before[static_cast<std::size_t>(InitialGlyphBase + InitialsPerSet + 3)]);
}

// Whether some blank pixel of the cell cannot be reached from its border:
// the picture holds a closed ring (ㅇ, ㅁ).
bool HasHole(const Cell& cell) {
    Cell reached{};
    std::vector<std::array<int, 2>> todo;
    for (int i = 0; i < CellSize; ++i) {
        for (const auto& [x, y] : {std::array{i, 0}, std::array{i, CellSize - 1}, std::array{0, i},
                                   std::array{CellSize - 1, i}}) {
            todo.push_back({x, y});
        }
    }
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        if (x < 0 || y < 0 || x >= CellSize || y >= CellSize || Ink(cell, x, y) ||
            Ink(reached, x, y)) {
            continue;
        }
        SetInk(reached, x, y, true);
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    return InkCount(reached) + InkCount(cell) < CellSize * CellSize;
}

Cell Composed(const TFontSet& set, char32_t syllable) {
    const WORD code = JohabOf(JamoOfSyllable(syllable));
    std::array<BYTE, 32> out{};
    ComposeGlyph(set, HighByte(code), LowByte(code), out);
    return LoadCell(out);
}

// HANHWP's commonest syllables and what the reader took them for before
// they were pinned. 이 is drawn with 에's ring (below).
constexpr std::pair<char32_t, char32_t> MisreadAs[] = {
    {U'에', U'해'}, {U'마', U'파'}, {U'내', U'네'}, {U'새', U'세'}, {U'까', U'파'},
};

TEST(HanhwpFile, ItsCommonestSyllablesLookLikeThemselves) {
    const auto set = FontSetWith("HANHWP.FNT");
    SourceFont source(catalog::HangulFaces[1].source);
    for (const auto& [self, other] : MisreadAs) {
        const Cell cell = Composed(*set, self);
        EXPECT_GT(InkAgreement(cell, *source.Glyph(self)), 0.8) << ToUtf8(std::u32string(1, self));
        EXPECT_GT(InkAgreement(cell, *source.Glyph(self)),
                  InkAgreement(cell, *source.Glyph(other)) + 0.1)
            << ToUtf8(std::u32string(1, self)) << " reads as " << ToUtf8(std::u32string(1, other));
    }
}

// HAN_1's ring of ㅇ and ㅎ came out a pixel heavier at one side, and the
// reader took 일 for 윌 and 하 for 한.
TEST(Han1File, ItsRingsLookLikeThemselves) {
    const auto set = FontSetWith("HAN_1.FNT");
    SourceFont source(catalog::HangulFaces[4].source);
    source.CentreOn(KsSyllables());
    for (const auto& [self, other] : {std::pair{U'일', U'윌'}, std::pair{U'하', U'한'}}) {
        const Cell cell = Composed(*set, self);
        EXPECT_GT(InkAgreement(cell, *source.Glyph(self)), 0.95) << ToUtf8(std::u32string(1, self));
        EXPECT_GT(InkAgreement(cell, *source.Glyph(self)),
                  InkAgreement(cell, *source.Glyph(other)) + 0.1)
            << ToUtf8(std::u32string(1, self)) << " reads as " << ToUtf8(std::u32string(1, other));
    }
}

// 이 and 에 share 에's ring, narrower than 이's own: pixel for pixel 이 then
// looks more like the source's 여, but what tells 이 from 여 and 어 is a stem
// with no stroke beside it, and what tells 에 from 데 is a gap between the
// ring and the vowel's stems (이's ring ran into them).
TEST(HanhwpFile, 이IsARingBesideABareStem) {
    const auto set = FontSetWith("HANHWP.FNT");
    const auto pieces = PiecesOf(Composed(*set, U'이'), Touching::EdgesOrCorners);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_TRUE(HasHole(pieces[0]));
    const Cell& stem = pieces[1];
    int top = 0;
    while (stem[top] == 0) {
        ++top;
    }
    for (int y = top; y < CellSize; ++y) {
        EXPECT_TRUE(stem[y] == 0 || stem[y] == stem[top]) << "row " << y;
    }
    EXPECT_GE(InkCount(stem), 3 * (CellSize * 3 / 4));
}

TEST(HanhwpFile, 에KeepsItsRingApartFromItsStems) {
    const auto set = FontSetWith("HANHWP.FNT");
    const Cell cell = Composed(*set, U'에');
    int stem = 0; // the first column inked on three rows in four
    for (;; ++stem) {
        ASSERT_LT(stem, CellSize);
        int rows = 0;
        for (int y = 0; y < CellSize; ++y) {
            rows += Ink(cell, stem, y) ? 1 : 0;
        }
        if (rows >= CellSize * 3 / 4) {
            break;
        }
    }
    int ringRows = 0;
    int apart = 0;
    for (int y = 0; y < CellSize; ++y) {
        if ((cell[y] >> (CellSize - stem + 1)) != 0) {
            ++ringRows;
            apart += Ink(cell, stem - 1, y) ? 0 : 1;
        }
    }
    EXPECT_GE(2 * apart, ringRows);
}

TEST(HanhwpFile, ㅇBeforeTheVerticalVowelsIsAClosedRing) {
    const auto set = FontSetWith("HANHWP.FNT");
    for (const char32_t c : std::u32string_view(U"이아어여야에애")) {
        EXPECT_TRUE(HasHole(Composed(*set, c))) << ToUtf8(std::u32string(1, c));
    }
}

} // namespace

namespace {

// A syllable cut at its vowel's first stem: what stands left of the stem is
// the initial's, whichever fitted glyph drew it.
struct StemCut {
    const char* what;
    Cell target;
    Cell fittedInitial;
    Cell fittedVowel;
    Cell initial;
    Cell vowel;
};

TEST(CutAtTheStem, TheInitialKeepsAllItsStrokes) {
    const Cell stem = Box(11, 0, 13, 13);
    const Cell reach = Box(4, 5, 10, 6); // a stroke of the initial up to the stem
    const StemCut cases[] = {
        // The fitted vowel drew the right side of the ring, which the cut
        // along the fit would give it.
        {"ring", Ring() | stem, Box(1, 2, 5, 8), stem | Box(6, 2, 7, 8), Ring(), stem},
        // A stroke of the initial that touches the stem, and that the fit
        // left to neither glyph, stays the initial's.
        {"touching", Box(1, 2, 3, 10) | reach | stem, Box(1, 2, 3, 10), stem,
         Box(1, 2, 3, 10) | reach, stem},
    };
    for (const auto& c : cases) {
        HangulGlyphs fitted{};
        fitted[1] = c.fittedInitial;
        fitted[153] = c.fittedVowel;
        // The case shows what the cut along the fit gets wrong.
        ASSERT_NE(CutSyllable(c.target, Slots, fitted)[0], c.initial) << c.what;
        const auto pieces = CutAtTheStem(c.target, Slots, fitted);
        EXPECT_EQ(pieces[0], c.initial) << c.what;
        EXPECT_EQ(pieces[1], c.vowel) << c.what;
        EXPECT_EQ(pieces[2], Cell{}) << c.what;
    }
}

TEST(CutAtTheStem, WithoutATallStemItCutsAlongTheFit) {
    // A horizontal vowel under its initial: no column is three quarters tall.
    const Cell initial = Box(3, 1, 9, 6);
    const Cell vowel = Box(1, 9, 14, 10) | Box(7, 7, 8, 8);
    HangulGlyphs fitted{};
    fitted[1] = initial;
    fitted[153] = vowel;
    const auto pieces = CutAtTheStem(initial | vowel, Slots, fitted);
    EXPECT_EQ(pieces, CutSyllable(initial | vowel, Slots, fitted));
}

// The leftmost column where the cell has ink, or CellSize when blank.
int LeftEdge(const Cell& cell) {
    for (int x = 0; x < CellSize; ++x) {
        for (int y = 0; y < CellSize; ++y) {
            if (Ink(cell, x, y)) {
                return x;
            }
        }
    }
    return CellSize;
}

TEST(HanhwpFile, ㅏBesideㅁHoldsNoPieceOfIt) {
    // Cut along the fit, the ㅏ of the pinned 마 kept a strip of ㅁ's right
    // stem: ㅁ beside other vowels came out a pixel thinner, and a lone ㅏ
    // showed a stray stroke.
    const auto set = FontSetWith("HANHWP.FNT");
    SourceFont source(catalog::HangulFaces[1].source);
    const Cell picture = *source.Glyph(U'마');
    const auto slots = SlotsOf(JamoOfSyllable(U'마'));
    const auto glyph = [&](int slot) {
        return LoadCell(std::span<const BYTE, 32>(set->hangulGlyphs.data() + 32 * slot, 32));
    };
    const Cell initial = glyph(slots[0]);
    const Cell vowel = glyph(slots[1]);
    EXPECT_GE(LeftEdge(vowel), CellSize / 2);
    // ㅁ keeps its closed box, and the syllable is still the source's own.
    EXPECT_TRUE(HasHole(initial));
    EXPECT_EQ(initial | vowel, picture);
}

// The runs of ink on row y of a cell, left to right.
std::vector<int> RunsOnRow(const Cell& cell, int y) {
    std::vector<int> runs;
    int run = 0;
    for (int x = 0; x <= CellSize; ++x) {
        if (x < CellSize && Ink(cell, x, y)) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

TEST(HanhwpFile, ㄲBeforeTheVerticalVowelsStandsOnItsLegs) {
    // The fit closed the feet of ㄲ's two strokes into a bar across its
    // bottom, and 까 read as 파: the lowest row of ㄲ must show the two tips.
    const auto set = FontSetWith("HANHWP.FNT");
    const int slot = SlotsOf(JamoOfSyllable(U'까'))[0];
    const Cell initial =
        LoadCell(std::span<const BYTE, 32>(set->hangulGlyphs.data() + 32 * slot, 32));
    int bottom = CellSize - 1;
    while (bottom > 0 && initial[static_cast<std::size_t>(bottom)] == 0) {
        --bottom;
    }
    const auto runs = RunsOnRow(initial, bottom);
    EXPECT_EQ(runs.size(), 2u);
    for (const int run : runs) {
        EXPECT_LE(run, 3);
    }
}

TEST(HanhwpFile, ㅁBeforeTheVerticalVowelsWithAFinalStandsApartFromTheFinal) {
    // The fit hung a stub under ㅁ's left stem, down to the final, and 말
    // read as 맡: left of the vowel's stem, a blank row must part ㅁ's closed
    // box from the final.
    const auto set = FontSetWith("HANHWP.FNT");
    const Cell cell = Composed(*set, U'말');
    // The vowel's stem is the only stroke that reaches the top row.
    int stem = 0;
    while (stem < CellSize && !Ink(cell, stem, 0)) {
        ++stem;
    }
    Cell left{};
    for (int y = 0; y < CellSize; ++y) {
        for (int x = 0; x < stem; ++x) {
            SetInk(left, x, y, Ink(cell, x, y));
        }
    }
    bool inkAbove = false;
    bool gap = false;
    bool parted = false;
    for (const auto row : left) {
        if (row != 0) {
            parted = parted || gap;
            inkAbove = true;
        } else if (inkAbove) {
            gap = true;
        }
    }
    EXPECT_TRUE(parted);
    EXPECT_TRUE(HasHole(left));
}

} // namespace
