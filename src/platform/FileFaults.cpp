/*
 * Counts file operations by kind and asks the installed hook whether each should fail. The hook
 * and the counters are shared by the whole program, so setting a new rule replaces the last one.
 */
#include "platform/FileFaults.h"

#include "platform/detail/PlatformState.h"

#include <cerrno>

namespace {

platform_detail::FileFaultState& Faults() {
    return platform_detail::State().fileFaults;
}

std::size_t Index(FileOp op) {
    return static_cast<std::size_t>(op);
}

} // namespace

void SetFileFaultHook(FileFaultHook hook) {
    Faults().hook = std::move(hook);
    // Counting restarts with each new hook, which makes index 0 the next call.
    Faults().calls.fill(0);
}

void FailNthFileOp(FileOp op, int n, int error) {
    SetFileFaultHook(
        [op, n, error](FileOp o, int index) { return o == op && index == n ? error : 0; });
}

void FailAllFileOps(FileOp op, int error) {
    SetFileFaultHook([op, error](FileOp o, int) { return o == op ? error : 0; });
}

void ClearFileFaults() {
    SetFileFaultHook(nullptr);
}

int FileOpCalls(FileOp op) {
    return Faults().calls[Index(op)];
}

int InjectedFileFault(FileOp op) {
    platform_detail::FileFaultState& s = Faults();
    // The index is the count before this call; calls are counted even with no hook set.
    const int index = s.calls[Index(op)]++;
    const int error = s.hook ? s.hook(op, index) : 0;
    if (error != 0) {
        errno = error;
    }
    return error;
}
