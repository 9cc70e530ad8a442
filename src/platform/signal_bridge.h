#pragma once

#include <signal.h>
#include <termios.h>

#include <optional>
#include <utility>
#include <vector>

namespace quirlane::platform {

// What the signals that arrived since they were last taken ask of the program.
struct SignalRequests {
    std::optional<int> end;  // SIGTERM, SIGHUP, SIGINT, SIGQUIT and the like: the program must end
    bool stop = false;       // SIGTSTP: hand the terminal back and stop
    bool resumed = false;    // SIGCONT: the program was stopped and goes on
    bool resized = false;    // SIGWINCH: the window changed size

    bool any() const { return end || stop || resumed || resized; }
};

// A signal asked the program to end. It travels from the main loop up to main, past everything
// that catches the program's own errors, so that every destructor on the way runs (the terminal
// is handed back) before main ends the program by that signal.
struct EndingSignal {
    int number;
};

// The program's signal handlers, installed for the bridge's lifetime; there is one bridge at a
// time. A handler only notes its signal and wakes the main loop through a pipe (the self-pipe
// trick): the main loop takes the requests and does the work where any call is safe. Every
// signal whose default action ends the program is handled so (SIGTERM, SIGHUP, SIGINT, SIGQUIT,
// SIGUSR1, SIGALRM, SIGXFSZ, the real-time signals and the rest), but for SIGPIPE, which is
// ignored: a write to a reader that has gone then fails as any failed write does.
//
// Crash signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS) are the exception:
// there may be no main loop to come back to. Their handler does the little that is safe in it,
// an emergency restore of the terminal, and then lets the signal's default action end the
// program.
//
// A signal that was ignored when the program started (SIGHUP under nohup, SIGINT and SIGQUIT in a
// background job of a shell without job control, SIGTSTP without job control) stays ignored.
class SignalBridge {
public:
    SignalBridge();
    // Puts back the handlers the program had before.
    ~SignalBridge();
    SignalBridge(const SignalBridge&) = delete;
    SignalBridge& operator=(const SignalBridge&) = delete;

    // Whether the bridge handles `number`: false for one it never handles and for one that stays
    // ignored because it was ignored when the program started.
    bool attends(int number) const;

    // Readable while requests wait to be taken: a wait for input watches it too.
    int wakeDescriptor() const;
    SignalRequests takeRequests();
    // The signal that asks the program to end, if one waits, left to be taken. A signal that
    // still waits when the bridge goes ends the program.
    std::optional<int> endRequested() const;

    // From now on a crash writes the sequences that show the cursor, reset the colours and turn
    // autowrap on to `output`, and puts `settings` back on `input`, before the program dies.
    void armEmergencyRestore(int input, int output, const std::optional<termios>& settings);

    // Stops the program as SIGTSTP's default action does, and returns once it goes on. The
    // system does not stop a program that no shell could continue (one in an orphaned process
    // group): it then returns at once.
    void stopUntilContinued();

private:
    std::vector<int> endingSignals_;
    std::vector<std::pair<int, struct sigaction>> replaced_;
    std::optional<stack_t> replacedStack_;
};

// From now on, when the C++ runtime gives up on the program (a throw that finds no memory left
// even for its exception, as when memory runs out before the game starts), the terminal is
// restored as after a crash and the program ends with a message that begins with "quirlane:"
// and status 1, instead of aborting.
void installTerminateHandler();

// Ends the program by `signal`'s default action, as if the program had never handled it.
[[noreturn]] void dieOf(int signal);

}  // namespace quirlane::platform
