#pragma once
// Global memory: movable blocks behind handles, addressed only while locked.
// An allocation returns 0 when memory is short; a test hook makes chosen
// allocations fail, so every out-of-memory path can be run for real.
#include "platform/Types.h"

#include <cstddef>
#include <functional>

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_NOCOMPACT = 0x0010;
inline constexpr UINT GMEM_NODISCARD = 0x0020;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GMEM_MODIFY = 0x0080;
inline constexpr UINT GMEM_DISCARDABLE = 0x0100;
inline constexpr UINT GMEM_NOT_BANKED = 0x1000;
inline constexpr UINT GMEM_SHARE = 0x2000;
inline constexpr UINT GMEM_DDESHARE = 0x2000;
inline constexpr UINT GMEM_NOTIFY = 0x4000;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
inline constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;
inline constexpr UINT GMEM_LOCKCOUNT = 0x00FF;

// New blocks are always zero-filled, so results never depend on stale bytes.
HGLOBAL GlobalAlloc(UINT flags, DWORD size);
// Pointer to the block's bytes, nullptr for an invalid handle; counts locks.
void* GlobalLock(HGLOBAL block);
// Nonzero while the block is still locked after this call.
BOOL GlobalUnlock(HGLOBAL block);
// 0 on success, the handle itself on failure (invalid handle).
HGLOBAL GlobalFree(HGLOBAL block);
// The size asked for; 0 for an invalid handle.
DWORD GlobalSize(HGLOBAL block);
// New size (contents kept, growth zero-filled); 0 on failure, the block is then unchanged.
HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD size, UINT flags);
// Lock count in the low byte; GMEM_INVALID_HANDLE for an invalid handle.
inline constexpr UINT GMEM_INVALID_HANDLE = 0x8000;
UINT GlobalFlags(HGLOBAL block);

// Failure injection (file operations have a hook of the same kind in
// FileFaults.h). The hook sees every GlobalAlloc / GlobalReAlloc with
// the size and the index of the call (0 for the first call after the hook was
// set) and returns true to make it fail.
using AllocFailureHook = std::function<bool(DWORD size, int callIndex)>;
void SetAllocFailureHook(AllocFailureHook hook);
// Fails only the nth allocation from now (0 = the next one).
void FailNthAllocation(int n);
// Fails every allocation from now on until cleared.
void FailAllAllocations();
void ClearAllocFailures();

// Tests: live blocks (leak checks) and allocation calls since the last reset.
std::size_t GlobalBlocksInUse();
int GlobalAllocCalls();

// Installs a failure hook for one scope.
class ScopedAllocFailure {
public:
    explicit ScopedAllocFailure(AllocFailureHook hook) { SetAllocFailureHook(std::move(hook)); }
    ~ScopedAllocFailure() { ClearAllocFailures(); }
    ScopedAllocFailure(const ScopedAllocFailure&) = delete;
    ScopedAllocFailure& operator=(const ScopedAllocFailure&) = delete;
};
