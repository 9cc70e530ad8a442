#include "posix/crash_handlers.h"

#include <signal.h>

#include <array>

#include "posix/emergency_restore.h"

namespace quirlane::posix {

namespace {

constexpr std::array crashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

extern "C" void restoreAndDie(int number) {
    restoreInEmergency();
    // SA_RESETHAND has put the default action back. The signal raised again is held until this
    // handler returns and then ends the program; a real fault, executed again, does the same.
    raise(number);
}

}  // namespace

void handleCrashes(ReplacedSignalActions& actions) {
    const struct sigaction crashing =
        actionOf(restoreAndDie, static_cast<int>(SA_RESETHAND | SA_ONSTACK));
    for (const int number : crashSignals) {
        actions.install(number, crashing, false);
    }
}

}  // namespace quirlane::posix
