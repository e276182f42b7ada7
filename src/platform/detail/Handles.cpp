#include "platform/detail/Handles.h"

#include "platform/detail/PlatformState.h"

#include <vector>

namespace platform_detail {
namespace {

constexpr HANDLE kLimit = platform_detail::kHandleLimit;

platform_detail::HandlePool& Pool() {
    return platform_detail::State().handles;
}

} // namespace

HANDLE AllocateHandle() {
    HandlePool& pool = Pool();
    // Numbers are handed out round robin, so a freed handle is not reused at
    // once and a stale handle rarely names a new object.
    for (HANDLE tries = 1; tries < kLimit; ++tries) {
        HANDLE h = pool.next;
        pool.next = pool.next + 1 < kLimit ? pool.next + 1 : 1;
        if (!pool.used[h]) {
            pool.used[h] = true;
            return h;
        }
    }
    return 0;
}

void ReleaseHandle(HANDLE handle) {
    if (handle > 0 && handle < kLimit) {
        Pool().used[handle] = false;
    }
}

} // namespace platform_detail
