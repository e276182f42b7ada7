#include "platform/FileFaults.h"

#include <array>
#include <cerrno>

namespace {

constexpr std::size_t OpKinds = 8;

struct FaultState {
    FileFaultHook hook;
    std::array<int, OpKinds> calls{};
};

FaultState& State() {
    static FaultState state;
    return state;
}

std::size_t Index(FileOp op) {
    return static_cast<std::size_t>(op);
}

} // namespace

void SetFileFaultHook(FileFaultHook hook) {
    State().hook = std::move(hook);
    State().calls.fill(0);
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
    return State().calls[Index(op)];
}

int InjectedFileFault(FileOp op) {
    FaultState& s = State();
    const int index = s.calls[Index(op)]++;
    const int error = s.hook ? s.hook(op, index) : 0;
    if (error != 0) {
        errno = error;
    }
    return error;
}
