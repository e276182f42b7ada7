// The syllables CP949 adds to KS C 5601, by themselves (the expected pairs
// are those glibc iconv gives).
#include <gtest/gtest.h>

#include <set>

#include "codes/CP949.h"
#include "codes/CodeConversion.h"
#include "codes/Johab.h"
#include "codes/JohabLiteral.h"

namespace {

WORD Code(const auto& johab) {
    return JohabValue(static_cast<BYTE>(johab.view()[0]), static_cast<BYTE>(johab.view()[1]));
}

TEST(CP949, AddedSyllablesAtTheEndsOfTheirRows) {
    const struct {
        WORD pair;
        WORD johab;
    } cases[] = {
        {0x8141, Code(Johab("갂"))}, // the first syllable KS C 5601 lacks
        {0x815A, Code(Johab("갴"))},
        {0x8161, Code(Johab("갵"))},
        {0x8181, Code(Johab("걖"))},
        {0xA0FE, Code(Johab("좤"))}, // last of the long rows
        {0xA141, Code(Johab("좥"))}, // first of the short rows
        {0xC652, Code(Johab("힣"))}, // the last
        {0xC653, 0},                 // past it
        {0xA1A1, 0},                 // KS C 5601's own region
        {0xB0A1, 0},
        {0x8140, 0},
        {0x817B, 0},
        {0x80A1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CP949ExtensionToJohab(c.pair), c.johab) << std::hex << c.pair;
        if (c.johab != 0) {
            EXPECT_EQ(JohabToCP949Extension(c.johab), c.pair) << std::hex << c.pair;
        }
    }
}

TEST(CP949, TogetherWithKSEverySyllableHasExactlyOnePair) {
    std::set<WORD> pairs;
    int added = 0;
    for (int i = 1; i <= InitialCount; ++i) {
        for (int v = 1; v <= VowelCount; ++v) {
            for (int f = 0; f <= FinalCount; ++f) {
                const WORD johab = JohabFromIndices(i, v, f);
                const WORD ks = JohabToKS(johab);
                const WORD pair = JohabToCP949Extension(johab);
                EXPECT_NE(ks == 0, pair == 0) << std::hex << johab;
                if (pair != 0) {
                    ++added;
                    EXPECT_TRUE(IsCP949SecondByte(LowByte(pair)));
                    EXPECT_EQ(CP949ExtensionToJohab(pair), johab);
                }
                pairs.insert(ks ? ks : pair);
            }
        }
    }
    EXPECT_EQ(added, CP949ExtensionCount);
    EXPECT_EQ(pairs.size(), 11172u);
    EXPECT_EQ(JohabToCP949Extension(Code(Johab("ㄱ"))), 0); // a jamo is KS's
}

} // namespace

namespace {

// The test without a lookup names exactly the pairs the lookup finds.
TEST(CP949, ExtensionTestAgreesWithItsTable) {
    for (unsigned pair = 0; pair < 0x10000; ++pair) {
        const auto code = static_cast<WORD>(pair);
        ASSERT_EQ(IsCP949Extension(HighByte(code), LowByte(code)), CP949ExtensionToJohab(code) != 0)
            << std::hex << pair;
    }
}

} // namespace
