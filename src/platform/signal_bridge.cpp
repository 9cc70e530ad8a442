#include "platform/signal_bridge.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace quirlane::platform {

namespace {

constexpr std::array endingSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr std::array crashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// What the handlers share with the main loop. Only lock-free atomics and plain descriptors set
// before any handler is installed: nothing else may be touched in a handler.
std::atomic<bool> bridgeExists{false};
std::array<std::atomic<bool>, NSIG> noted{};
int wakeReader = -1;
int wakeWriter = -1;

struct EmergencyRestore {
    int input = -1;
    int output = -1;
    termios settings{};
    bool hasSettings = false;
};
EmergencyRestore emergency;
std::atomic<bool> emergencyArmed{false};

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

extern "C" void restoreAndDie(int number) {
    if (emergencyArmed.exchange(false)) {
        constexpr std::string_view handBack = "\x1b[0m\x1b[?25h\x1b[?7h";
        [[maybe_unused]] const ssize_t written =
            write(emergency.output, handBack.data(), handBack.size());
        if (emergency.hasSettings) {
            tcsetattr(emergency.input, TCSANOW, &emergency.settings);
        }
    }
    // SA_RESETHAND has put the default action back. The signal raised again is held until this
    // handler returns and then ends the program; a real fault, executed again, does the same.
    raise(number);
}

struct sigaction actionOf(void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    // Handlers do not interrupt one another.
    sigfillset(&action.sa_mask);
    return action;
}

void openWakePipe() {
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0) {
        throw std::system_error(errno, std::generic_category(), "cannot create the signal pipe");
    }
    for (const int end : ends) {
        fcntl(end, F_SETFD, FD_CLOEXEC);
        fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    wakeReader = ends[0];
    wakeWriter = ends[1];
}

}  // namespace

SignalBridge::SignalBridge() {
    if (bridgeExists.exchange(true)) {
        throw std::logic_error("a second signal bridge");
    }
    try {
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
    const struct sigaction noting = actionOf(noteSignal, SA_RESTART);
    for (const int number : endingSignals) {
        install(number, noting, true);
    }
    install(SIGTSTP, noting, true);
    install(SIGCONT, noting, false);
    install(SIGWINCH, noting, false);
    const struct sigaction crashing = actionOf(restoreAndDie, SA_RESETHAND);
    for (const int number : crashSignals) {
        install(number, crashing, false);
    }
}

SignalBridge::~SignalBridge() {
    emergencyArmed.store(false);
    for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it) {
        sigaction(it->first, &it->second, nullptr);
    }
    for (std::atomic<bool>& flag : noted) {
        flag.store(false);
    }
    close(wakeReader);
    close(wakeWriter);
    wakeReader = wakeWriter = -1;
    bridgeExists.store(false);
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
    for (const int number : endingSignals) {
        if (noteOf(number).exchange(false) && !requests.end) {
            requests.end = number;
        }
    }
    requests.stop = noteOf(SIGTSTP).exchange(false);
    requests.resumed = noteOf(SIGCONT).exchange(false);
    requests.resized = noteOf(SIGWINCH).exchange(false);
    return requests;
}

void SignalBridge::armEmergencyRestore(int input, int output,
                                       const std::optional<termios>& settings) {
    emergencyArmed.store(false);
    emergency.input = input;
    emergency.output = output;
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

}  // namespace quirlane::platform
