/*
 * Checks copying a line into a fixed-size block with tabs expanded to 8-column stops, and
 * releasing a line table's blocks from a given slot on. Both copy functions run over one table of
 * cases and must write the same bytes. The release is judged by the handles left and the count of
 * blocks in use.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "codes/JohabLiteral.h"
#include "codes/LineStore.h"
#include "platform/Memory.h"

#include "JohabString.h"

namespace {

struct TabCase {
    std::string source;
    std::string expected;
    // Source bytes read, not bytes written: 139 letters and a tab read 140 but write 144, as the
    // tab runs on to its stop.
    int consumed;
};

TEST(ExpandTabsCopy, Cases) {
    const TabCase kCases[] = {
        {"a\tb", "a       b", 3},
        {"\t", "        ", 1},
        {"abcdefgh\tx", "abcdefgh        x", 10},
        {std::string(200, 'x'), std::string(140, 'x'), 140},
        {std::string(139, 'x') + "\tyz", std::string(139, 'x') + "     ", 140},
        {std::string(140, 'x') + "\t", std::string(140, 'x'), 140},
        // A two-byte character reaching past column 140 is kept whole.
        {std::string(139, 'x') + S(Johab("가나")), std::string(139, 'x') + S(Johab("가")), 141},
        {std::string(138, 'x') + S(Johab("가나")), std::string(138, 'x') + S(Johab("가")), 140},
        // A second byte is never taken for a tab.
        {"\x88\x09z", "\x88\x09z", 3},
        // A first byte cut off by the end stays alone.
        {"ab\x88", "ab\x88", 3},
        {"", "", 0},
    };
    for (const auto& c : kCases) {
        std::array<BYTE, LineBlockSize> block;
        // Nonzero filler, so a missing terminator shows up in the string comparison.
        block.fill(0xEE);
        const int consumed =
            ExpandTabsCopyLength(block.data(), reinterpret_cast<const BYTE*>(c.source.c_str()));
        EXPECT_EQ(reinterpret_cast<const char*>(block.data()), c.expected) << c.source;
        EXPECT_EQ(consumed, c.consumed) << c.source;
        std::array<BYTE, LineBlockSize> again{};
        ExpandTabsCopy(again.data(), reinterpret_cast<const BYTE*>(c.source.c_str()));
        // The extra byte compares the terminator; beyond it the two blocks' fillers differ.
        EXPECT_EQ(std::memcmp(again.data(), block.data(), c.expected.size() + 1), 0);
    }
}

TEST(FreeLinesFrom, ReleasesEverySlotFromN) {
    const std::size_t before = GlobalBlocksInUse();
    LineTable lines{};
    // The gaps check that releasing goes on past empty slots.
    for (int i : {0, 1, 2, 7, 4999}) {
        lines[i] = GlobalAlloc(GMEM_MOVEABLE, LineBlockSize);
    }
    FreeLinesFrom(lines, 2);
    EXPECT_NE(lines[0], 0u);
    EXPECT_NE(lines[1], 0u);
    EXPECT_EQ(lines[2], 0u);
    EXPECT_EQ(lines[7], 0u);
    EXPECT_EQ(lines[4999], 0u);
    EXPECT_EQ(GlobalBlocksInUse(), before + 2);
    // Slots from 2 on are already zero here, so only two blocks remain to free.
    FreeLinesFrom(lines, 0);
    EXPECT_EQ(GlobalBlocksInUse(), before);
}

} // namespace
