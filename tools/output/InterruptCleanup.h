#pragma once
// Temporary files that must not outlive an interrupted run: while a path is
// registered, SIGINT, SIGTERM or SIGHUP removes it (and every temporary file
// a SafeReplace holds) before the process dies of the signal as it would
// have. SafeReplace keeps only a few; a tool may hold many at once.
#include <csignal>
#include <cstddef>

// Installs the handlers (once; a signal the process was told to ignore stays
// ignored).
void InstallInterruptCleanup();

// Registers a path, which must stay valid and unchanged until it is
// unregistered; false when too many are registered already.
bool RegisterTemporary(const char* path);
void UnregisterTemporary(const char* path);

// Holds SIGINT, SIGTERM and SIGHUP back while it lives, so a temporary file
// is never created without being registered.
class InterruptsHeld {
public:
    InterruptsHeld();
    ~InterruptsHeld();
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

private:
    sigset_t previous_;
};

// How many temporary files may be registered at once.
inline constexpr std::size_t MaxTemporaries = 1024;
