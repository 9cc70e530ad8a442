#include "posix/terminal.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "console/program_end.h"
#include "posix/bounded_write.h"
#include "terminal/escape_sequences.h"

namespace quirlane::posix {

namespace {

// The size of the window showing `output`, nothing when it is not a terminal's or tells none.
std::optional<terminal::WindowSize> windowSizeOf(int output) {
    winsize size{};
    if (ioctl(output, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
        return std::nullopt;
    }
    return terminal::WindowSize{size.ws_row, size.ws_col};
}

}  // namespace

Terminal::Terminal(int input, int output, terminal::ColourMode mode)
    : output_(output),
      signals_(input, output),
      rawMode_(input,
               signals_.attends(SIGINT) ? InterruptKey::raisesSigint : InterruptKey::isACharacter,
               [this] { waitForTheForeground(); }),
      renderer_(mode, windowSizeOf(output), rawMode_.interruptKey()),
      keys_(input, rawMode_.cookedTypeahead()) {
    signals_.armEmergencyRestore(rawMode_.savedSettings());
}

Terminal::~Terminal() {
    if (gone_ || handedBack_) {
        // Nothing to hand back: nobody is left to show it to, or the terminal was handed back for
        // a stop, and the shell has it.
        return;
    }
    if (!signals_.inTheForeground()) {
        // Stopped by SIGSTOP, which no program can attend to, and gone on in the background
        // (`bg`): the terminal is the shell's now, with the settings it gave it.
        rawMode_.letGo();
        return;
    }
    if (!endingSignal_) {
        try {
            if (send(renderer_.closing(terminal::ClosingCursor::whereTheScreenHasIt))) {
                return;
            }
            // A stop cut the closing short, perhaps because the terminal stopped taking output:
            // the program ends all the same, and the hand-back waits for the terminal only a
            // while.
        } catch (const std::system_error&) {
            // The terminal cannot be written to: there is nobody left to show the closing
            // sequence to. Its settings are still restored by the raw mode's own destructor.
            return;
        } catch (const console::ProgramEnd&) {
            // The same, for a terminal that has hung up.
            return;
        } catch (const EndingSignal&) {
            // A signal asks the program to end, perhaps because the terminal stopped taking
            // output: the hand-back waits for it only a while.
        }
    }
    handBackBefore(std::chrono::steady_clock::now() + handBackWait);
}

Terminal Terminal::forStandardStreams() {
    return Terminal(STDIN_FILENO, STDOUT_FILENO, terminal::colourModeFor(std::getenv("COLORTERM")));
}

void Terminal::present(const console::TextScreen& screen) {
    if (gone_) {
        // Nobody is left to show it to; the keys' end, which comes with it, ends the game.
        return;
    }
    attendToSignals();
    if (!send(renderer_.render(screen))) {
        // A stop cut the screen short: the program stops now, and draws it whole once it goes on.
        attendToSignals();
    }
}

std::optional<console::KeyEvent> Terminal::takeKey() {
    return keys_.takeKey();
}

void Terminal::waitForKey() {
    while (keys_.waitForKeyOrWake(signals_.wakeDescriptor()) == TerminalKeys::WaitEnd::woken) {
        attendToSignals();
    }
}

void Terminal::pause(std::chrono::nanoseconds duration) {
    const auto until = std::chrono::steady_clock::now() + duration;
    for (;;) {
        attendToSignals();
        const auto left = until - std::chrono::steady_clock::now();
        if (left <= std::chrono::nanoseconds::zero()) {
            return;
        }
        // Rounded up, so that the pause never ends early.
        const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left);
        // A terminal that hangs up meanwhile ends the program at once, as it does at a prompt,
        // and not once the pause is over: a draw of the secret word may wait for minutes.
        std::array<pollfd, 2> watched{
            {{signals_.wakeDescriptor(), POLLIN, 0}, {keys_.endWatch(), 0, 0}}};
        if (poll(watched.data(), watched.size(),
                 static_cast<int>(
                     std::min<std::chrono::milliseconds::rep>(milliseconds.count(), 60'000))) < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::system_error(errno, std::generic_category(), "cannot sleep");
        }
        if (watched[1].revents != 0) {
            keys_.readArrivedOrEnd();
        }
    }
}

void Terminal::attendToSignals() {
    try {
        attendToRequests();
    } catch (const std::system_error& failure) {
        // Taking the terminal again after a stop, or handing it back for one, fails on a
        // terminal that has hung up: the kernel sends SIGCONT with the hang-up to a game that
        // leads its session, whether or not the hang-up signal is ignored.
        if (failure.code() == std::errc::io_error) {
            endWithTheTerminalGone();
        }
        throw;
    }
}

void Terminal::endWithTheTerminalGone() {
    gone_ = true;
    console::endProgram();
}

void Terminal::endBySignal(int number) {
    endingSignal_ = true;
    throw EndingSignal{number};
}

void Terminal::waitForTheForeground() {
    if (const std::optional<int> end = signals_.waitForTheForeground()) {
        endBySignal(*end);
    }
}

void Terminal::attendToRequests() {
    bool redraw = false;
    for (;;) {
        const SignalRequests requests = signals_.takeRequests();
        if (!requests.any()) {
            // The window may have been drawn over, or resized meanwhile. A stop that cuts the
            // drawing short is attended to, and the window drawn again once the program goes on.
            if (!redraw || send(renderer_.redrawWindow(windowSizeOf(output_)))) {
                return;
            }
            continue;
        }
        if (requests.end) {
            endBySignal(*requests.end);
        }
        if (requests.stop) {
            stopUntilContinued();
        }
        if (requests.stop || requests.resumed) {
            takeBack();
        }
        redraw = true;
    }
}

void Terminal::stopUntilContinued() {
    if (signals_.inTheForeground()) {
        // The shell gets its terminal back and writes its "Stopped" line and its prompt under
        // the game's text, not over the board. A terminal that takes no output holds the stop
        // up no longer than it would hold up an ending signal.
        handBackBefore(std::chrono::steady_clock::now() + handBackWait);
        writeCut_ = false;
        rawMode_.suspend();
    } else {
        // Gone on in the background after SIGSTOP, and not yet back at the wait for the
        // foreground: the terminal is the shell's, to be left as it is.
        rawMode_.letGo();
    }
    handedBack_ = true;
    // A signal that asked the program to end meanwhile ends it now, not once it goes on.
    if (const std::optional<int> end = signals_.endRequested()) {
        endBySignal(*end);
    }
    signals_.stopUntilContinued();
}

void Terminal::takeBack() {
    // While the program was stopped, a signal may have asked it to end: the wait for the
    // foreground looks at that first, and ends the program before it touches the terminal. In
    // the background the program stops until it is brought to the foreground (`fg`).
    waitForTheForeground();
    // The shell may have set the terminal its own way meanwhile.
    rawMode_.resume();
    handedBack_ = false;
}

void Terminal::handBackBefore(std::chrono::steady_clock::time_point deadline) {
    std::string handBack;
    if (writeCut_) {
        // The terminal may stand inside an escape sequence, which CAN ends, and it shows only
        // part of the last screen: the interrupt key's signal also drops the output the
        // terminal had not taken. The window is drawn again whole.
        handBack = terminal::escape::sequenceCancel;
        handBack += renderer_.redrawWindow(windowSizeOf(output_));
    }
    // A game cut short by a signal leaves its cursor anywhere, even in the middle of the board:
    // the shell's prompt comes below the game's text instead.
    handBack += renderer_.closing(terminal::ClosingCursor::belowTheText);
    if (writeBefore(output_, handBack, deadline)) {
        return;
    }
    // The terminal took too little for all that time (its window is frozen, or its connection
    // stalled): the output it has not taken is dropped, and the closing goes alone, after CAN,
    // placed absolutely as no move before it can be counted on.
    tcflush(output_, TCOFLUSH);
    std::string closing(terminal::escape::sequenceCancel);
    closing += renderer_.closing(terminal::ClosingCursor::belowTheText);
    // What does not fit even now is dropped: the program is ending, or stopping.
    writeWithoutWaiting(output_, closing);
}

// A terminal that stops reading (a stalled connection, a frozen window) holds a write up for as
// long as it likes. A signal that ends the program, or a stop, interrupts the write and ends the
// sending.
bool Terminal::send(std::string_view bytes) {
    while (!bytes.empty()) {
        if (const std::optional<int> end = signals_.endRequested()) {
            writeCut_ = true;
            endBySignal(*end);
        }
        if (signals_.stopRequested()) {
            writeCut_ = true;
            return false;
        }
        const ssize_t written = write(output_, bytes.data(), bytes.size());
        if (written >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // Output shared with a program that made it non-blocking: wait until it drains, or
            // until a signal interrupts the wait.
            pollfd ready{output_, POLLOUT, 0};
            poll(&ready, 1, -1);
        } else if (errno != EINTR) {
            // A signal that asks the program to end may be why the write failed (SIGXFSZ past a
            // limit on the file's size, SIGHUP with a hang-up): it ends the program as it asks.
            if (const std::optional<int> end = signals_.endRequested()) {
                endBySignal(*end);
            }
            if (errno == EIO) {
                // The terminal has hung up: the game ends as it does at the end of its keys.
                endWithTheTerminalGone();
            }
            throw std::system_error(errno, std::generic_category(), "cannot write to the terminal");
        }
    }
    return true;
}

}  // namespace quirlane::posix
