#pragma once

#include <termios.h>

#include <optional>
#include <vector>

#include "posix/crash_stack.h"
#include "posix/signal_actions.h"

namespace quirlane::posix {

// What the signals that arrived since they were last taken ask of the program.
struct SignalRequests {
    std::optional<int> end;  // SIGTERM, SIGHUP, SIGINT, SIGQUIT and the like: the program must end
    bool stop = false;       // SIGTSTP (or SIGTTIN, SIGTTOU): hand the terminal back and stop
    bool resumed = false;    // SIGCONT: the program was stopped and goes on
    bool resized = false;    // SIGWINCH: the window changed size

    bool any() const { return end || stop || resumed || resized; }
};

// The program's signal handlers, installed for the bridge's lifetime; there is one bridge at a
// time. A handler only notes its signal and wakes the main loop through a pipe (the self-pipe
// trick): the main loop takes the requests and does the work where any call is safe. Every
// signal whose default action ends the program and that a handler can be installed for is
// handled so (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGALRM, SIGXFSZ, the real-time signals
// and the rest), but for SIGPIPE, which is ignored: a write to a reader that has gone then fails
// as any failed write does. SIGKILL and SIGSTOP cannot be handled, nor the two real-time signals
// below SIGRTMIN that the C library keeps for itself (32 and 33 with glibc): they end or stop the
// program as they do any other, leaving the terminal as it is.
//
// Crash signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS) are the exception:
// there may be no main loop to come back to. Their handlers (handleCrashes) do the little that is
// safe in them, an emergency restore of the terminal, and then let the signal's default action
// end the program.
//
// SIGTTIN and SIGTTOU ask for a stop as SIGTSTP does while the program is in its terminal's
// foreground. In the background, where the system sends them when the program touches its
// terminal, the terminal is not the program's: it stops at once, as by default. The program
// does not wait for that to take its terminal: it waits for the foreground first
// (waitForTheForeground), as after `quirlane &` or `bg`.
//
// A signal that was ignored when the program started (SIGHUP under nohup, SIGINT and SIGQUIT in a
// background job of a shell without job control, SIGTSTP without job control) stays ignored.
class SignalBridge {
public:
    // `input` and `output` are the terminal's the program plays on: the keys' and the screen's.
    SignalBridge(int input, int output);
    // Puts back the handlers the program had before. A signal that asked the program to end too
    // late for the main loop (while it was ending) then ends it as it asked, by dieOf.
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
    // Whether a stop waits, left to be taken.
    bool stopRequested() const;

    // Whether the program is in its terminal's foreground, where the terminal is its own to set
    // and draw on. True when neither descriptor is a terminal's, or the terminal is not the
    // program's controlling terminal: nothing then puts the program in the background.
    bool inTheForeground() const;
    // Returns once the program is in its terminal's foreground, stopped until then as the system
    // stops a program in the background that sets its terminal's modes (by SIGTTOU), or at once
    // with the signal that asks the program to end, which comes first: a stopped program that a
    // shell ends (`kill %1`, then SIGCONT) ends without touching the terminal. A program that no
    // shell could continue (one in an orphaned process group) is not stopped: this then returns
    // at once, and the terminal refuses what the program asks of it (EIO).
    std::optional<int> waitForTheForeground();

    // From now on a crash, or the C++ runtime giving up, writes the sequences that show the
    // cursor, reset the colours and turn autowrap on to the output, and puts `settings` back on
    // the input, before the program dies (emergency_restore.h). Disarmed when the bridge goes.
    void armEmergencyRestore(const std::optional<termios>& settings);

    // Stops the program as SIGTSTP's default action does, and returns once it goes on. A SIGCONT
    // that came after the stop was taken leaves nothing to stop for. The system does not stop a
    // program that no shell could continue (one in an orphaned process group): it then returns
    // at once.
    void stopUntilContinued();

private:
    std::vector<int> endingSignals_;
    CrashStack crashStack_;  // in before the crash handlers, out after them
    ReplacedSignalActions actions_;
};

}  // namespace quirlane::posix
