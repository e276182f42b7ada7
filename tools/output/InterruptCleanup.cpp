#include "output/InterruptCleanup.h"

#include <array>
#include <atomic>
#include <csignal>

#include <unistd.h>

#include "platform/SafeReplace.h"

namespace {

// Slots read by the signal handler: a lock-free atomic pointer each, so the
// handler sees a path whole or not at all.
std::array<std::atomic<const char*>, MaxTemporaries> Temporaries{};

constexpr std::array<int, 3> CleanupSignals = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveTemporariesAndDie(int signal) {
    SafeReplace::RemoveTemporariesNow();
    for (auto& slot : Temporaries) {
        if (const char* path = slot.load()) {
            ::unlink(path);
        }
    }
    // Die of the signal, so the parent sees how the run ended.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

} // namespace

static_assert(std::atomic<const char*>::is_always_lock_free);

void InstallInterruptCleanup() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    for (const int signal : CleanupSignals) {
        struct sigaction previous {};
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) {
            continue; // nohup and the like: the run is not to end on it
        }
        struct sigaction action {};
        action.sa_handler = RemoveTemporariesAndDie;
        sigemptyset(&action.sa_mask);
        for (const int other : CleanupSignals) {
            sigaddset(&action.sa_mask, other);
        }
        sigaction(signal, &action, nullptr);
    }
}

InterruptsHeld::InterruptsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : CleanupSignals) {
        sigaddset(&held, signal);
    }
    sigprocmask(SIG_BLOCK, &held, &previous_);
}

InterruptsHeld::~InterruptsHeld() {
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

bool RegisterTemporary(const char* path) {
    for (auto& slot : Temporaries) {
        const char* empty = nullptr;
        if (slot.compare_exchange_strong(empty, path)) {
            return true;
        }
    }
    return false;
}

void UnregisterTemporary(const char* path) {
    for (auto& slot : Temporaries) {
        const char* expected = path;
        if (slot.compare_exchange_strong(expected, nullptr)) {
            return;
        }
    }
}
