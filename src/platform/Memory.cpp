#include "platform/Memory.h"

#include "platform/detail/PlatformState.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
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

// The block a handle names, nullptr for a freed or unknown handle: an index
// and a comparison, so locking a line costs a few instructions.
Block* Find(HGLOBAL handle) {
    auto& blocks = State().blocks;
    const std::size_t slot = handle & platform_detail::kBlockSlotMask;
    if (handle == 0 || slot >= blocks.size() || blocks[slot].handle != handle ||
        !blocks[slot].bytes) {
        return nullptr;
    }
    return &blocks[slot];
}

// A slot for a new block and the handle it gets there; 0 when the table is full.
HGLOBAL NewHandle() {
    MemoryState& s = State();
    HGLOBAL slot = 0;
    // A freed slot waits behind a thousand others before it is used again,
    // so the same handle comes back only after millions of frees.
    constexpr std::size_t reuseAfter = 1024;
    const bool grow =
        s.freeSlots.size() < reuseAfter && s.blocks.size() <= platform_detail::kBlockSlotMask;
    if (grow) {
        try {
            s.blocks.emplace_back();
        } catch (const std::bad_alloc&) {
            return 0;
        }
        slot = static_cast<HGLOBAL>(s.blocks.size() - 1);
    } else if (!s.freeSlots.empty()) {
        slot = s.freeSlots.front();
        s.freeSlots.pop_front();
    } else {
        return 0;
    }
    // The slot's uses count on in the high bits, past 0 (which no handle has).
    HGLOBAL uses = (s.blocks[slot].handle & ~platform_detail::kBlockSlotMask) + kFirstBlockHandle;
    if (uses == 0) {
        uses = kFirstBlockHandle;
    }
    return uses | slot;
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
    const HGLOBAL h = NewHandle();
    if (h == 0) {
        return 0;
    }
    Block& block = State().blocks[h & platform_detail::kBlockSlotMask];
    block = Block{std::move(bytes), size, static_cast<std::uint16_t>(flags), 0, h};
    ++State().live;
    return h;
}

void* GlobalLock(HGLOBAL handle) {
    Block* block = Find(handle);
    if (block == nullptr) {
        return nullptr;
    }
    if (block->locks < GMEM_LOCKCOUNT) {
        ++block->locks;
    }
    return block->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL handle) {
    Block* block = Find(handle);
    if (block == nullptr) {
        return FALSE;
    }
    if (block->locks > 0) {
        --block->locks;
    }
    return block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    Block* block = Find(handle);
    if (block == nullptr) {
        return handle;
    }
    *block = Block{nullptr, 0, 0, 0, block->handle};
    MemoryState& s = State();
    --s.live;
    try {
        s.freeSlots.push_back(handle & platform_detail::kBlockSlotMask);
    } catch (const std::bad_alloc&) {
        // The slot is not used again; the handle stays invalid.
    }
    return 0;
}

DWORD GlobalSize(HGLOBAL handle) {
    const Block* block = Find(handle);
    return block == nullptr ? 0 : block->size;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, DWORD size, UINT flags) {
    Block* block = Find(handle);
    if (block == nullptr) {
        return 0;
    }
    if ((flags & GMEM_MODIFY) != 0) {
        block->flags = static_cast<std::uint16_t>(flags & ~GMEM_MODIFY);
        return handle;
    }
    if (Refused(size)) {
        return 0;
    }
    auto bytes = NewBytes(size);
    if (!bytes) {
        return 0;
    }
    std::memcpy(bytes.get(), block->bytes.get(), std::min(size, block->size));
    block->bytes = std::move(bytes);
    block->size = size;
    return handle;
}

UINT GlobalFlags(HGLOBAL handle) {
    const Block* block = Find(handle);
    if (block == nullptr) {
        return GMEM_INVALID_HANDLE;
    }
    return (block->flags & GMEM_DDESHARE) | (block->locks & GMEM_LOCKCOUNT);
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
    return State().live;
}

int GlobalAllocCalls() {
    return State().totalCalls;
}
