// Keeping the finals a lone final is drawn with in the rows where finals stand.
#include <gtest/gtest.h>

#include "FinalRows.h"
#include "SyllableSlots.h"

namespace {

TEST(FinalRows, AStrayPixelAboveTheLoneFinalsGoesTheirOwnRowsStay) {
    HangulGlyphs glyphs{};
    for (int set = 0; set < 4; ++set) {
        for (int f = 1; f <= FinalsPerSet; ++f) {
            Cell& g = glyphs[static_cast<std::size_t>(FinalGlyphBase + FinalsPerSet * set + f)];
            if (f % 2 == 1) {
                g[10] = 0x3FF0; // a final's top stroke
                g[14] = 0x3FF0;
            } else {
                g[12] = 0x3FF0;
            }
            if (f == 7) {
                g[9] = 0x0400; // ㄷ's corner, a row higher in one final only
            }
            g[6] = f == 3 ? 0x0010 : 0; // the foot of a vowel's stem above ㄳ
            if (f == 5) {
                g[8] = g[9] = 0x0008; // a tall stroke that reaches down into the final
                g[10] |= 0x0008;
            }
            g[2] = 0x0020; // a stroke all share, which moves later
        }
    }
    const HangulGlyphs before = glyphs;
    Cell& lone = glyphs[static_cast<std::size_t>(SlotsOf({0, 0, 3})[2])];

    EXPECT_EQ(KeepLoneFinalsInTheirRows(glyphs, 0.05), 1);
    EXPECT_EQ(lone[6], 0);
    lone[6] = 0x0010;
    // Nothing else changed, the other sets' finals not at all.
    EXPECT_EQ(glyphs, before);
}

} // namespace
