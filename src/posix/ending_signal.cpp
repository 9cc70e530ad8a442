#include "posix/ending_signal.h"

#include <signal.h>

#include <cstdlib>

#include "posix/signal_actions.h"

namespace quirlane::posix {

void dieOf(int signal) {
    const struct sigaction byDefault = actionOf(SIG_DFL, 0);
    sigaction(signal, &byDefault, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    // Only a signal whose default action is not to end the program comes back here.
    std::_Exit(128 + signal);
}

}  // namespace quirlane::posix
