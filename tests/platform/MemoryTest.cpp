// Global memory blocks and allocation failure injection.
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Allocation failures are set through free functions and would outlast the test that set them, so
// the teardown clears them even when a test ends early.
struct MemoryTest : ::testing::Test {
    void TearDown() override { ClearAllocFailures(); }
};

TEST_F(MemoryTest, BlocksLockUnlockResizeAndFree) {
    // Compared as a difference, since the process may already hold other blocks.
    const std::size_t before = GlobalBlocksInUse();
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 150);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(GlobalSize(h), 150u);
    auto* p = static_cast<BYTE*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[149], 0) << "new blocks are zero-filled";
    std::memcpy(p, "hello", 6);
    EXPECT_EQ(GlobalLock(h), p);
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
    EXPECT_TRUE(GlobalUnlock(h));
    // The result says whether the block is still locked: going from 2 to 1 gives true, from 1 to 0
    // false. False is therefore the normal answer to the last unlock.
    EXPECT_FALSE(GlobalUnlock(h));
    // Resized only once the lock count is back at zero. The handle stays the same, but the address
    // has to be fetched again.
    ASSERT_EQ(GlobalReAlloc(h, 300, GMEM_MOVEABLE), h);
    auto* q = static_cast<const char*>(GlobalLock(h));
    EXPECT_STREQ(q, "hello");
    // The added bytes are zeroed too, not only those of a new block.
    EXPECT_EQ(q[299], 0);
    GlobalUnlock(h);
    // 0 means success; a refused free returns the handle, as the second call below does.
    EXPECT_EQ(GlobalFree(h), 0u);
    EXPECT_EQ(GlobalBlocksInUse(), before);
    // A freed or unknown handle is refused everywhere.
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalFree(h), h);
    EXPECT_EQ(GlobalFlags(h), GMEM_INVALID_HANDLE);
}

TEST_F(MemoryTest, TheNthAllocationFromNowFails) {
    // Counted from zero: two allocations pass, the third is refused and the fourth passes again.
    FailNthAllocation(2);
    std::vector<HGLOBAL> got;
    for (int i = 0; i < 4; ++i) {
        got.push_back(GlobalAlloc(GMEM_MOVEABLE, 10));
    }
    EXPECT_NE(got[0], 0u);
    EXPECT_NE(got[1], 0u);
    EXPECT_EQ(got[2], 0u);
    EXPECT_NE(got[3], 0u);
    for (HGLOBAL h : got) {
        GlobalFree(h);
    }
}

TEST_F(MemoryTest, HookSeesSizesAndCanFailReAllocLeavingTheBlock) {
    std::vector<DWORD> sizes;
    // Allocated before the hook is set, so its size is not among those recorded.
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
    {
        // Returning true refuses the request. A resize is shown with its new size, and 100 passes
        // where 101 does not.
        ScopedAllocFailure fail([&](DWORD size, int) {
            sizes.push_back(size);
            return size > 100;
        });
        EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 101), 0u);
        EXPECT_EQ(GlobalReAlloc(h, 200, GMEM_MOVEABLE), 0u);
        EXPECT_EQ(GlobalSize(h), 4u) << "a failed resize leaves the block";
        const HGLOBAL small = GlobalAlloc(GMEM_MOVEABLE, 100);
        EXPECT_NE(small, 0u);
        GlobalFree(small);
    }
    // Refused requests are recorded as well, in the order of the calls.
    EXPECT_EQ(sizes, (std::vector<DWORD>{101, 200, 100}));
    const HGLOBAL big = GlobalAlloc(GMEM_MOVEABLE, 1000);
    EXPECT_NE(big, 0u) << "the scope ended the failures";
    GlobalFree(big);
    GlobalFree(h);
}

TEST_F(MemoryTest, FailAllUntilCleared) {
    FailAllAllocations();
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 1), 0u);
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 1), 0u);
    ClearAllocFailures();
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 1);
    EXPECT_NE(h, 0u);
    GlobalFree(h);
}

// Freed blocks' room is used again, but a freed handle stays invalid: a
// line block freed by mistake is never found under another line's handle.
TEST_F(MemoryTest, AFreedHandleIsNotGivenOutAgainSoon) {
    std::vector<HGLOBAL> kept;
    for (int i = 0; i < 100; ++i) {
        kept.push_back(GlobalAlloc(GMEM_MOVEABLE, 150));
    }
    const HGLOBAL freed = kept[50];
    GlobalFree(freed);
    std::vector<HGLOBAL> seen = kept;
    for (int i = 0; i < 5000; ++i) {
        // Freed again in the same round, so at most 100 blocks are in use while 5000 further
        // handles are given out.
        const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 150);
        ASSERT_NE(h, 0u);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), h), 0) << i;
        EXPECT_EQ(GlobalLock(freed), nullptr) << i;
        seen.push_back(h);
        GlobalFree(h);
    }
    // The list still holds the handle freed above, which GlobalFree refuses the second time.
    for (const HGLOBAL h : kept) {
        GlobalFree(h);
    }
}

} // namespace
