#pragma once

#include "posix/signal_actions.h"

namespace quirlane::posix {

// Installs, among `actions`, the handlers of the signals of a fault in the program itself
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS), which leave no main loop to come
// back to. Each does the little that is safe in it, the emergency restore of the terminal, and
// then lets the signal's default action end the program. They run on the alternate signal stack
// when there is one (CrashStack).
void handleCrashes(ReplacedSignalActions& actions);

}  // namespace quirlane::posix
