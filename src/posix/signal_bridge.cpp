#include "posix/signal_bridge.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "posix/crash_handlers.h"
#include "posix/emergency_restore.h"
#include "posix/ending_signal.h"

namespace quirlane::posix {

namespace {

// Every signal whose default action ends the program and that comes from outside it (the real-time
// signals among them), attended to in the main loop. SIGPIPE is not among them: it is ignored, so
// that a write to a reader that is gone fails as any other write does.
constexpr std::array fixedEndingSignals = {
    SIGTERM, SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
    SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT,
};

// The ending signals, the real-time ones included, whose range the C library sets at run time.
std::vector<int> endingSignals() {
    std::vector<int> numbers(fixedEndingSignals.begin(), fixedEndingSignals.end());
    for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) {
        numbers.push_back(number);
    }
    return numbers;
}

// What the handlers share with the main loop. Only lock-free atomics and plain descriptors set
// before any handler is installed: nothing else may be touched in a handler.
std::atomic<bool> bridgeExists{false};
std::array<std::atomic<bool>, NSIG> noted{};
int wakeReader = -1;
int wakeWriter = -1;
// The terminal the program plays on: keys from `terminalInput`, the screen on `terminalOutput`.
int terminalInput = -1;
int terminalOutput = -1;

static_assert(std::atomic<bool>::is_always_lock_free, "the signal handlers need lock-free flags");

std::atomic<bool>& noteOf(int signal) {
    return noted[static_cast<std::size_t>(signal)];
}

extern "C" void noteSignal(int number) {
    const int savedErrno = errno;
    if (number == SIGCONT) {
        // A stop asked for before the program went on is over: the program must not stop now,
        // with nobody left to continue it.
        noteOf(SIGTSTP).store(false);
    }
    noteOf(number).store(true);
    const char byte = static_cast<char>(number);
    // A full pipe has woken the main loop already; the flag above carries the signal.
    [[maybe_unused]] const ssize_t written = write(wakeWriter, &byte, 1);
    errno = savedErrno;
}

// Whether the program is in its terminal's foreground (SignalBridge::inTheForeground). Safe in
// a handler.
bool holdsTheForeground() {
    for (const int fd : {terminalInput, terminalOutput}) {
        if (const pid_t foreground = tcgetpgrp(fd); foreground > 0) {
            return foreground == getpgrp();
        }
    }
    return true;
}

// Stops the program by `number`'s default action from within its handler, and returns once the
// program goes on.
void stopAsByDefault(int number) {
    const struct sigaction byDefault = actionOf(SIG_DFL, 0);
    struct sigaction own {};
    sigaction(number, &byDefault, &own);
    // Held until unblocked below: the handler holds every signal off.
    raise(number);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, number);
    sigset_t held;
    sigprocmask(SIG_UNBLOCK, &only, &held);
    sigprocmask(SIG_SETMASK, &held, nullptr);
    sigaction(number, &own, nullptr);
}

// Stops the program as `number`'s default action does, and returns once it goes on, unless a
// SIGCONT has been noted already: it would then wait for another that may never come. The signal
// is raised held off and let in only after that look, so that a SIGCONT in between, for which
// the system discards a pending stop signal, cannot come too early either.
void stopUnlessContinued(int number) {
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, number);
    sigset_t before;
    sigprocmask(SIG_BLOCK, &only, &before);
    const struct sigaction byDefault = actionOf(SIG_DFL, 0);
    struct sigaction own {};
    sigaction(number, &byDefault, &own);
    raise(number);
    if (noteOf(SIGCONT).load()) {
        // A pending signal whose action becomes to ignore it is discarded.
        const struct sigaction ignoring = actionOf(SIG_IGN, 0);
        sigaction(number, &ignoring, nullptr);
    }
    // The program stops here, if at all, even if it started with the signal held off.
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    sigaction(number, &own, nullptr);
}

// SIGTTIN and SIGTTOU. The system sends them to a program in the background that reads its
// terminal or sets its modes (or writes to it, under `stty tostop`), as one sent there by `bg`
// may before it attends to its signals: the terminal is not the program's to hand back, and it
// stops at once, as by default. Once it goes on, the call that touched the terminal has been
// interrupted, and the program looks at its signals before it tries again. Sent to the program in
// the foreground (by `kill`), they ask it to stop as SIGTSTP does, the terminal handed back first.
extern "C" void stopAtTerminalAccess(int number) {
    const int savedErrno = errno;
    if (holdsTheForeground()) {
        noteSignal(SIGTSTP);
    } else {
        stopAsByDefault(number);
    }
    errno = savedErrno;
}

void openWakePipe() {
    // Non-blocking at both ends: a handler must never wait on a full pipe, nor the main loop on
    // an empty one.
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::system_error(errno, std::generic_category(), "cannot create the signal pipe");
    }
    wakeReader = ends[0];
    wakeWriter = ends[1];
}

void closeWakePipe() {
    close(wakeReader);
    close(wakeWriter);
    wakeReader = wakeWriter = -1;
}

}  // namespace

SignalBridge::SignalBridge(int input, int output) : endingSignals_(endingSignals()) {
    if (bridgeExists.exchange(true)) {
        throw std::logic_error("a second signal bridge");
    }
    terminalInput = input;
    terminalOutput = output;
    try {
        openWakePipe();
    } catch (...) {
        bridgeExists.store(false);
        throw;
    }
    // Without SA_RESTART: a signal interrupts a write that a stalled terminal holds up, so that
    // a signal that ends the program still ends it.
    const struct sigaction noting = actionOf(noteSignal, 0);
    for (const int number : endingSignals_) {
        actions_.install(number, noting, true);
    }
    actions_.install(SIGPIPE, actionOf(SIG_IGN, 0), false);
    actions_.install(SIGTSTP, noting, true);
    const struct sigaction stopping = actionOf(stopAtTerminalAccess, 0);
    actions_.install(SIGTTIN, stopping, true);
    actions_.install(SIGTTOU, stopping, true);
    actions_.install(SIGCONT, noting, false);
    actions_.install(SIGWINCH, noting, false);
    handleCrashes(actions_);
}

SignalBridge::~SignalBridge() {
    disarmEmergencyRestore();
    // Put back first: a signal from now on is either noted and seen below, or meets the action
    // the program had before.
    actions_.putBack();
    // A signal that came too late for the main loop (while the program was ending) still ends
    // the program as it asked; the terminal has been handed back by now.
    const std::optional<int> lateEnd = endRequested();
    for (std::atomic<bool>& flag : noted) {
        flag.store(false);
    }
    closeWakePipe();
    terminalInput = terminalOutput = -1;
    bridgeExists.store(false);
    if (lateEnd) {
        dieOf(*lateEnd);
    }
}

bool SignalBridge::attends(int number) const {
    return actions_.replaced(number);
}

int SignalBridge::wakeDescriptor() const {
    return wakeReader;
}

SignalRequests SignalBridge::takeRequests() {
    // The pipe is emptied before the flags are read: a signal noted after this either shows in
    // the flags below or leaves a byte that wakes the main loop again.
    std::array<char, 64> bytes{};
    while (read(wakeReader, bytes.data(), bytes.size()) > 0) {
    }
    SignalRequests requests;
    for (const int number : endingSignals_) {
        if (noteOf(number).exchange(false) && !requests.end) {
            requests.end = number;
        }
    }
    // SIGCONT before SIGTSTP: a SIGCONT that comes in between withdraws the stop before it is
    // taken, where taken the other way round both would be, and the stop would come last.
    requests.resumed = noteOf(SIGCONT).exchange(false);
    requests.stop = noteOf(SIGTSTP).exchange(false);
    requests.resized = noteOf(SIGWINCH).exchange(false);
    return requests;
}

std::optional<int> SignalBridge::endRequested() const {
    for (const int number : endingSignals_) {
        if (noteOf(number).load()) {
            return number;
        }
    }
    return std::nullopt;
}

bool SignalBridge::stopRequested() const {
    return noteOf(SIGTSTP).load();
}

void SignalBridge::armEmergencyRestore(const std::optional<termios>& settings) {
    posix::armEmergencyRestore(terminalInput, terminalOutput, settings);
}

void SignalBridge::stopUntilContinued() {
    // A SIGCONT sent since the stop was taken has nothing to continue yet: stopping now would
    // wait for another one that may never come.
    stopUnlessContinued(SIGTSTP);
}

bool SignalBridge::inTheForeground() const {
    return holdsTheForeground();
}

std::optional<int> SignalBridge::waitForTheForeground() {
    for (;;) {
        // Cleared before the look at the foreground: a shell's `fg` gives the program the
        // foreground and then continues it, so a SIGCONT from now on means a look again.
        noteOf(SIGCONT).store(false);
        if (const std::optional<int> end = endRequested()) {
            return end;
        }
        if (holdsTheForeground()) {
            return std::nullopt;
        }
        stopUnlessContinued(SIGTTOU);
        if (!noteOf(SIGCONT).load()) {
            // Not stopped, as in an orphaned process group.
            return std::nullopt;
        }
    }
}

}  // namespace quirlane::posix
