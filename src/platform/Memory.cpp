/*
 * Implements global memory as zero-filled heap arrays in a map keyed by handle, held in the shared
 * platform state. GlobalAlloc and a resizing GlobalReAlloc first ask the failure hook and then get
 * the new bytes, and touch the map only when both succeed, so a failed call leaves existing blocks
 * unchanged.
 */
#include "platform/Memory.h"

#include "platform/PlatformState.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

using Block = platform_detail::MemoryBlock;
using platform_detail::MemoryState;
constexpr HGLOBAL kFirstBlockHandle = platform_detail::kFirstBlockHandle;

MemoryState& State() {
    return platform_detail::State().memory;
}

// Whether the failure hook refuses this allocation; counts the call.
bool Refused(DWORD size) {
    // Both counters advance even when no hook is set or the call is refused. The index handed to
    // the hook starts at 0.
    MemoryState& s = State();
    ++s.totalCalls;
    const int index = s.callsSinceHook++;
    return s.hook && s.hook(size, index);
}

std::unique_ptr<BYTE[]> NewBytes(DWORD size) {
    // One byte at least, so a zero-sized block still has an address to lock.
    const std::size_t n = std::max<std::size_t>(size, 1);
    // The nothrow form gives null instead of throwing, which callers turn into a 0 handle; the
    // trailing parentheses zero the bytes.
    return std::unique_ptr<BYTE[]>(new (std::nothrow) BYTE[n]());
}

HGLOBAL NextHandle() {
    MemoryState& s = State();
    for (;;) {
        HGLOBAL h = s.next++;
        // The counter has wrapped past its largest value, so it starts again at the first block
        // handle.
        if (s.next == 0) {
            s.next = kFirstBlockHandle;
        }
        // After a wrap, older blocks may still hold their handles, so those are skipped.
        if (h >= kFirstBlockHandle && s.blocks.find(h) == s.blocks.end()) {
            return h;
        }
    }
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD size) {
    if (Refused(size)) {
        return 0;
    }
    auto bytes = NewBytes(size);
    if (!bytes) {
        return 0;
    }
    HGLOBAL h = NextHandle();
    State().blocks.emplace(h, Block{std::move(bytes), size, flags, 0});
    return h;
}

void* GlobalLock(HGLOBAL block) {
    auto& blocks = State().blocks;
    auto it = blocks.find(block);
    if (it == blocks.end()) {
        return nullptr;
    }
    // The count stops at 255 so that it fits the low byte GlobalFlags reports.
    if (it->second.locks < GMEM_LOCKCOUNT) {
        ++it->second.locks;
    }
    return it->second.bytes.get();
}

BOOL GlobalUnlock(HGLOBAL block) {
    auto& blocks = State().blocks;
    auto it = blocks.find(block);
    if (it == blocks.end()) {
        return FALSE;
    }
    if (it->second.locks > 0) {
        --it->second.locks;
    }
    // After two locks the first unlock returns TRUE and the second FALSE; a further one stays at
    // 0.
    return it->second.locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL block) {
    auto& blocks = State().blocks;
    auto it = blocks.find(block);
    if (it == blocks.end()) {
        return block;
    }
    // The lock count is not consulted: pointers from GlobalLock end here.
    blocks.erase(it);
    return 0;
}

DWORD GlobalSize(HGLOBAL block) {
    auto& blocks = State().blocks;
    auto it = blocks.find(block);
    return it == blocks.end() ? 0 : it->second.size;
}

HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD size, UINT flags) {
    auto& blocks = State().blocks;
    auto it = blocks.find(block);
    if (it == blocks.end()) {
        return 0;
    }
    // Only the flags change: size is ignored and the call is neither counted nor shown to the
    // hook.
    if ((flags & GMEM_MODIFY) != 0) {
        it->second.flags = flags & ~GMEM_MODIFY;
        return block;
    }
    if (Refused(size)) {
        return 0;
    }
    auto bytes = NewBytes(size);
    if (!bytes) {
        return 0;
    }
    // Copies the smaller size: growing from 4 to 10 copies 4 bytes and leaves 6 zero. The bytes
    // move to a new address, so pointers from an earlier GlobalLock no longer hold, though handle
    // and lock count stay.
    std::memcpy(bytes.get(), it->second.bytes.get(), std::min(size, it->second.size));
    it->second.bytes = std::move(bytes);
    it->second.size = size;
    return block;
}

UINT GlobalFlags(HGLOBAL block) {
    auto& blocks = State().blocks;
    auto it = blocks.find(block);
    if (it == blocks.end()) {
        return GMEM_INVALID_HANDLE;
    }
    // A shared block locked twice gives 0x2002; other flags are not reported.
    return (it->second.flags & GMEM_DDESHARE) | (it->second.locks & GMEM_LOCKCOUNT);
}

void SetAllocFailureHook(AllocFailureHook hook) {
    State().hook = std::move(hook);
    State().callsSinceHook = 0;
}

void FailNthAllocation(int n) {
    // With n = 2 two calls pass and the third fails. The hook stays set, but later indexes no
    // longer match.
    SetAllocFailureHook([n](DWORD, int index) { return index == n; });
}

void FailAllAllocations() {
    SetAllocFailureHook([](DWORD, int) { return true; });
}

void ClearAllocFailures() {
    State().hook = nullptr;
    State().callsSinceHook = 0;
}

std::size_t GlobalBlocksInUse() {
    return State().blocks.size();
}

int GlobalAllocCalls() {
    return State().totalCalls;
}
