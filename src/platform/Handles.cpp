#include "platform/Handles.h"

#include <vector>

namespace platform_detail {
namespace {

constexpr HANDLE kLimit = 0x10000;

struct HandlePool {
    std::vector<bool> used = std::vector<bool>(kLimit, false);
    HANDLE next = 1;
};

HandlePool& Pool() {
    static HandlePool pool;
    return pool;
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
