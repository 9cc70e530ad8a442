#include "posix/signal_bridge.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <new>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "posix/bounded_write.h"
#include "terminal/escape_sequences.h"

namespace quirlane::posix {

namespace {

// Every signal whose default action ends the program and that comes from outside it (the real-time
// signals among them), attended to in the main loop. SIGPIPE is not among them: it is ignored, so
// that a write to a reader that is gone fails as any other write does.
constexpr std::array fixedEndingSignals = {
    SIGTERM, SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
    SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT,
};
// The signals of a fault in the program itself, which leave no main loop to come back to.
constexpr std::array crashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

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

// The terminal the program plays on, keys from `input` and the screen on `output`, and the
// settings an emergency puts back on it.
struct EmergencyRestore {
    int input = -1;
    int output = -1;
    termios settings{};
    bool hasSettings = false;
};
EmergencyRestore emergency;
std::atomic<bool> emergencyArmed{false};

static_assert(std::atomic<bool>::is_always_lock_free, "the signal handlers need lock-free flags");

struct sigaction actionOf(void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    // Handlers do not interrupt one another.
    sigfillset(&action.sa_mask);
    return action;
}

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

// Whether the program is in its terminal's foreground. True when neither descriptor is a
// terminal's: nothing then puts the program in the background.
bool inTheForeground() {
    for (const int fd : {emergency.input, emergency.output}) {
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

// SIGTTIN and SIGTTOU. The system sends them to a program in the background that reads its
// terminal or sets its modes (or writes to it, under `stty tostop`), as when it is started with
// `quirlane &`: the terminal is not the program's to hand back, and it stops at once, as by
// default. Once it goes on, the call that touched the terminal is made again, and succeeds in
// the foreground. Sent to the program in the foreground (by `kill`), they ask it to stop as
// SIGTSTP does, the terminal handed back first.
extern "C" void stopAtTerminalAccess(int number) {
    const int savedErrno = errno;
    if (inTheForeground()) {
        noteSignal(SIGTSTP);
    } else {
        stopAsByDefault(number);
    }
    errno = savedErrno;
}

// The little of the terminal's hand-back that is safe where nothing else is: in a crash's
// signal handler, or once the C++ runtime gives up. Done once.
void restoreInEmergency() {
    if (!emergencyArmed.exchange(false)) {
        return;
    }
    // Written without waiting: with every signal held off here, a terminal that does not read
    // its output would keep the program from ending. The crash may have cut a write short, and
    // the terminal may stand inside an escape sequence: the hand-back ends it first.
    const std::string_view handBack = terminal::escape::handBackAfterCut;
    if (writeWithoutWaiting(emergency.output, handBack) != static_cast<ssize_t>(handBack.size())) {
        // The terminal takes no more output (its window is frozen, its connection stalled): what
        // waits for it is dropped, so that the hand-back still reaches it when it reads again.
        tcflush(emergency.output, TCOFLUSH);
        writeWithoutWaiting(emergency.output, handBack);
    }
    if (emergency.hasSettings) {
        tcsetattr(emergency.input, TCSANOW, &emergency.settings);
    }
}

extern "C" void restoreAndDie(int number) {
    restoreInEmergency();
    // SA_RESETHAND has put the default action back. The signal raised again is held until this
    // handler returns and then ends the program; a real fault, executed again, does the same.
    raise(number);
}

void writeToStandardError(std::string_view text) {
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
}

// The C++ runtime ends the program this way when it cannot go on: most often a throw that found
// no memory left even for the exception it throws, which happens only when memory runs out
// before the game starts. It ends as any other failure does, with a message and status 1.
[[noreturn]] void endAfterTermination() {
    restoreInEmergency();
    std::string_view cause = "out of memory";
    if (const std::exception_ptr pending = std::current_exception()) {
        try {
            std::rethrow_exception(pending);
        } catch (const std::bad_alloc&) {
        } catch (const std::exception& failure) {
            cause = failure.what();
        } catch (...) {
            cause = "an unexpected failure";
        }
    }
    writeToStandardError("quirlane: cannot go on: ");
    writeToStandardError(cause);
    writeToStandardError("\n");
    std::_Exit(1);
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

// A stack of its own for the crash handler, which a stack overflow would otherwise leave none
// to run on. Kept when the program already has one (AddressSanitizer sets up its own).
std::array<char, 64 * 1024> crashStack;

std::optional<stack_t> useCrashStack() {
    stack_t current{};
    if (sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0) {
        return std::nullopt;
    }
    stack_t own{};
    own.ss_sp = crashStack.data();
    own.ss_size = crashStack.size();
    if (sigaltstack(&own, nullptr) != 0) {
        return std::nullopt;
    }
    return current;
}

}  // namespace

SignalBridge::SignalBridge(int input, int output) : endingSignals_(endingSignals()) {
    if (bridgeExists.exchange(true)) {
        throw std::logic_error("a second signal bridge");
    }
    emergency.input = input;
    emergency.output = output;
    try {
        // Made room for first: once a handler is in, nothing may fail before it is recorded.
        replaced_.reserve(endingSignals_.size() + crashSignals.size() + 6);
        openWakePipe();
    } catch (...) {
        bridgeExists.store(false);
        throw;
    }
    const auto install = [this](int number, const struct sigaction& action, bool keepIgnored) {
        struct sigaction previous {};
        sigaction(number, nullptr, &previous);
        if (keepIgnored && previous.sa_handler == SIG_IGN) {
            return;
        }
        sigaction(number, &action, &previous);
        replaced_.emplace_back(number, previous);
    };
    // Without SA_RESTART: a signal interrupts a write that a stalled terminal holds up, so that
    // a signal that ends the program still ends it.
    const struct sigaction noting = actionOf(noteSignal, 0);
    for (const int number : endingSignals_) {
        install(number, noting, true);
    }
    install(SIGPIPE, actionOf(SIG_IGN, 0), false);
    install(SIGTSTP, noting, true);
    const struct sigaction stopping = actionOf(stopAtTerminalAccess, 0);
    install(SIGTTIN, stopping, true);
    install(SIGTTOU, stopping, true);
    install(SIGCONT, noting, false);
    install(SIGWINCH, noting, false);
    replacedStack_ = useCrashStack();
    const struct sigaction crashing =
        actionOf(restoreAndDie, static_cast<int>(SA_RESETHAND | SA_ONSTACK));
    for (const int number : crashSignals) {
        install(number, crashing, false);
    }
}

SignalBridge::~SignalBridge() {
    emergencyArmed.store(false);
    for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it) {
        sigaction(it->first, &it->second, nullptr);
    }
    if (replacedStack_) {
        sigaltstack(&*replacedStack_, nullptr);
    }
    // A signal that came too late for the main loop (while the program was ending) still ends
    // the program as it asked; the terminal has been handed back by now.
    const std::optional<int> lateEnd = endRequested();
    for (std::atomic<bool>& flag : noted) {
        flag.store(false);
    }
    closeWakePipe();
    bridgeExists.store(false);
    if (lateEnd) {
        dieOf(*lateEnd);
    }
}

bool SignalBridge::attends(int number) const {
    return std::any_of(replaced_.begin(), replaced_.end(),
                       [number](const auto& replaced) { return replaced.first == number; });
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

void SignalBridge::armEmergencyRestore(const std::optional<termios>& settings) {
    emergencyArmed.store(false);
    emergency.hasSettings = settings.has_value();
    if (settings) {
        emergency.settings = *settings;
    }
    emergencyArmed.store(true);
}

void SignalBridge::stopUntilContinued() {
    const struct sigaction stopping = actionOf(SIG_DFL, 0);
    struct sigaction noting {};
    sigaction(SIGTSTP, &stopping, &noting);
    // A SIGCONT sent since the stop was asked for has nothing to continue yet: stopping now
    // would wait for another one that may never come.
    if (!noteOf(SIGCONT).load()) {
        raise(SIGTSTP);
    }
    sigaction(SIGTSTP, &noting, nullptr);
}

void installTerminateHandler() {
    std::set_terminate(endAfterTermination);
}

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
