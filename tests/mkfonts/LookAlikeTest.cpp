// The look-alike measure: nearest neighbours as a full search finds them,
// syllables counted where the font brings them nearer than the source, the
// pairs one jamo apart named by their jamo, and each face held at the share
// it reached.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "FontCatalog.h"
#include "FontDir.h"
#include "LookAlike.h"
#include "Report.h"
#include "SyllableSlots.h"

namespace {

// What a full search over every pair finds.
template <typename Distance>
std::vector<Nearest> FullSearch(std::span<const Cell> pictures, Distance distance) {
    std::vector<Nearest> out(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        Nearest best{i, std::numeric_limits<int>::max()};
        for (std::size_t j = 0; j < pictures.size(); ++j) {
            const int d = distance(pictures[i], pictures[j]);
            if (j != i && d < best.distance) {
                best = {j, d};
            }
        }
        out[i] = best;
    }
    return out;
}

int Pixels(const Cell& a, const Cell& b) {
    int d = 0;
    for (int y = 0; y < CellSize; ++y) {
        for (int x = 0; x < CellSize; ++x) {
            d += Ink(a, x, y) != Ink(b, x, y) ? 1 : 0;
        }
    }
    return d;
}

// Pictures of every shape: the stripes of k, shifted and cut.
std::vector<Cell> Pictures() {
    std::vector<Cell> out;
    for (unsigned k = 1; k < 400; ++k) {
        Cell c{};
        for (int y = 0; y < CellSize; ++y) {
            c[y] = static_cast<std::uint16_t>((k * 2654435761u >> (y % 7)) & (0xF0F0u >> (k % 5)));
        }
        out.push_back(c);
    }
    return out;
}

TEST(LookAlike, TheInkOrderedSearchFindsWhatAFullSearchFinds) {
    const auto pictures = Pictures();
    const auto pixels = NearestByPixels(pictures);
    const auto blurred = NearestBlurred(pictures);
    const auto fullPixels = FullSearch(pictures, Pixels);
    const auto fullBlurred = FullSearch(pictures, BlurredDistance);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(pixels[i].distance, fullPixels[i].distance) << i;
        EXPECT_EQ(blurred[i].distance, fullBlurred[i].distance) << i;
        EXPECT_NE(blurred[i].other, i);
        EXPECT_EQ(BlurredDistance(pictures[i], pictures[blurred[i].other]), blurred[i].distance);
    }
}

TEST(LookAlike, OnePixelApartIsOneByPixelsAndSixteenBlurred) {
    Cell a{};
    a[5] = 0x0FF0;
    Cell b = a;
    b[9] = 0x0100;
    Cell far{};
    far.fill(0xFFFF);
    const std::vector<Cell> pictures{far, a, b};
    EXPECT_EQ(NearestByPixels(pictures)[1].other, 2u);
    EXPECT_EQ(NearestByPixels(pictures)[1].distance, 1);
    EXPECT_EQ(NearestBlurred(pictures)[2].distance, 16);
    EXPECT_EQ(NearestBlurred(pictures)[2].other, 1u);
}

TEST(LookAlike, CountsWhatTheFontBringsNearerAndNamesTheJamoPair) {
    // 게 and 계 stand apart in the source and one pixel apart in the font;
    // 가 and 나 as far in both.
    Cell ga{};
    ga[2] = 0xFF00;
    Cell na{};
    na[2] = 0x00FF;
    Cell ge{};
    ge[8] = 0x0FF0;
    Cell gye = ge;
    gye[12] = 0x0FF0;
    Cell gyeFont = ge;
    gyeFont[12] = 0x0100;
    const std::vector<char32_t> syllables{U'가', U'나', U'게', U'계'};
    const std::vector<Cell> source{ga, na, ge, gye};
    const std::vector<Cell> font{ga, na, ge, gyeFont};

    const auto same = MeasureLookAlikes(syllables, source, source);
    EXPECT_EQ(same.closerBlurred, 0u);
    EXPECT_EQ(same.closerPixels, 0u);
    EXPECT_EQ(same.ExcessLookAlikes(), 0u);

    const auto f = MeasureLookAlikes(syllables, font, source);
    EXPECT_EQ(f.count, 4u);
    EXPECT_EQ(f.closerBlurred, 2u); // 게 and 계, each the other's nearest
    // One pixel is within every reach; the source keeps them a stroke apart.
    EXPECT_EQ(f.within, (ReachCounts{2, 2, 2, 2}));
    EXPECT_EQ(f.sourceWithin, (ReachCounts{0, 0, 0, 0}));
    EXPECT_EQ(f.ExcessLookAlikes(), 2u);
    ASSERT_FALSE(f.worst.empty());
    EXPECT_EQ(f.worst[0].syllable, U'게');
    EXPECT_EQ(f.worst[0].other, U'계');
    EXPECT_EQ(f.worst[0].distance, 16);
    EXPECT_EQ(f.worst[0].sourceDistance, BlurredDistance(ge, gye));
    ASSERT_EQ(f.jamoPairs.size(), 1u);
    EXPECT_EQ(f.jamoPairs[0].a, U'ㅔ');
    EXPECT_EQ(f.jamoPairs[0].b, U'ㅖ');
    EXPECT_EQ(f.jamoPairs[0].count, 2);
}

// The syllables of each face nearer their nearest neighbour, blurred, than
// the source's, and how many more than the source's come within a reach of
// one: at most what the faces reached. Lower a figure when a change lowers it.
struct Reached {
    std::string_view file;
    std::size_t closerBlurred;
    std::size_t excess;
};
constexpr Reached LookAlikesReached[] = {
    {"HANGUL.FNT", 4216, 0}, {"HANHWP.FNT", 1495, 0}, {"HANGODIC.FNT", 3034, 0},
    {"HANSAM.FNT", 1251, 0}, {"HAN_1.FNT", 2233, 0},
};

TEST(LookAlike, NoFaceHasMoreLookAlikesThanItReached) {
    const auto reports = ReportFaces(FontDir());
    ASSERT_EQ(reports.size(), std::size(LookAlikesReached));
    for (std::size_t n = 0; n < reports.size(); ++n) {
        EXPECT_EQ(reports[n].file, LookAlikesReached[n].file);
        EXPECT_LE(reports[n].lookAlike.closerBlurred, LookAlikesReached[n].closerBlurred)
            << reports[n].file << " of " << reports[n].lookAlike.count;
        EXPECT_LE(reports[n].lookAlike.ExcessLookAlikes(), LookAlikesReached[n].excess)
            << reports[n].file << " has more syllables near a neighbour than it reached";
    }
}

} // namespace
