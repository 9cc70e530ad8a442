#include "windows/crash_handlers.h"

#include <windows.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/termination_cause.h"
#include "windows/console_state.h"

namespace quirlane::windows {

namespace {

// The system's own handling goes on afterwards: the program dies as it would have, with the
// exception's code as its status.
LONG WINAPI onCrash(EXCEPTION_POINTERS*) {
    restoreConsoleAfterCrash();
    return EXCEPTION_CONTINUE_SEARCH;
}

void onAbort(int) {
    restoreConsoleAfterCrash();
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

[[noreturn]] void endAfterTermination() {
    restoreConsoleAfterCrash();
    std::fprintf(stderr, "quirlane: cannot go on: %s\n", platform::terminationCause());
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

void installCrashHandlers() {
    SetUnhandledExceptionFilter(onCrash);
    std::signal(SIGABRT, onAbort);
    std::set_terminate(endAfterTermination);
}

}  // namespace quirlane::windows
