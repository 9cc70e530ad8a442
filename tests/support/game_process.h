#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/text_screen.h"
#include "support/pseudo_terminal.h"
#include "support/virtual_terminal.h"

namespace quirlane::testing {

// The game this build made.
std::filesystem::path builtGame();

// How a program is started in its pseudo-terminal.
struct StartOptions {
    int rows = console::TextScreen::rowCount;
    int columns = console::TextScreen::columnCount;
    // Typed before the program starts, as a player types while it loads.
    std::string typedAhead;
    // "NAME=value" entries the program gets on top of the tests' own environment, each replacing
    // a variable of the same name.
    std::vector<std::string> environment;
    // Stands for a standard stream that the program finds closed.
    static constexpr int closed = -2;
    // The file descriptor the program gets as its standard input, when that is not the
    // terminal: a pipe's end, for instance, or `closed`.
    int inputFd = -1;
    // The same for its standard output.
    int outputFd = -1;
    // And for its standard error.
    int errorFd = -1;
    // The arguments the program is given after its name.
    std::vector<std::string> arguments;
    // The terminal's interrupt key, as `stty intr` sets it (_POSIX_VDISABLE for none); the
    // terminal's own, Ctrl-C, when nothing.
    std::optional<cc_t> interruptKey;
    // Resource limits (RLIMIT_AS and the like) the program starts under, as after `ulimit`.
    std::vector<std::pair<int, rlim_t>> limits;
    // Signals the program starts with ignored, as a shell's `trap '' SIGNAL` leaves them.
    std::vector<int> ignoredSignals;
    // Started as a job-control shell starts a job: in a process group of its own, in the
    // terminal's foreground, under a parent that waits for it in the terminal's session. Only
    // such a job can be stopped: the system does not stop a session leader's process group,
    // which no shell could continue.
    bool asShellJob = false;
    // Started as a job-control shell starts `quirlane &`: the same, but the terminal's
    // foreground stays with the shell until the test brings the job to it.
    bool asBackgroundJob = false;
};

// A program running in a pseudo-terminal of its own, as a player's terminal would run it: the
// terminal is its controlling terminal and, unless the options say otherwise, its standard
// input, output and error. It inherits no other open file. A program that cannot be started, in
// its folder and under its limits, ends with status 126: 127 is left to the system's loader.
class GameProcess {
public:
    GameProcess(const std::filesystem::path& program, const std::filesystem::path& directory,
                const StartOptions& options = {});
    // A game still running is killed.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    PseudoTerminal& terminal() { return terminal_; }
    // The terminal's settings as they were before the game started.
    const termios& settingsAtStart() const { return settingsAtStart_; }
    // The program's own process, to send signals to.
    pid_t pid() const { return pid_; }
    // Whether the program is held up in a write to its terminal, which nobody reads.
    bool waitsToWrite() const;
    // Has a program started as a background job brought to the foreground and continued, as
    // a shell's `fg` does.
    void bringToForeground();
    // Whether the program is stopped, as by SIGTSTP, within `timeout`.
    bool waitUntilStopped(std::chrono::milliseconds timeout) const;

    // Feeds the program's output into `emulator` until `shown` holds; false if it still does
    // not after `timeout`.
    bool readScreenUntil(VirtualTerminal& emulator, const std::function<bool()>& shown,
                         std::chrono::milliseconds timeout);
    // The same, until `text` stands on `row` from `column` on.
    bool readScreenUntilText(VirtualTerminal& emulator, int row, int column,
                             std::u32string_view text, std::chrono::milliseconds timeout);

    // Types `keys` while feeding everything the program writes meanwhile into `emulator`: a
    // program that echoes fills the pseudo-terminal's small buffers, and typing without reading
    // would leave both sides waiting on each other. False when not everything was typed within
    // `timeout`, or when the game ended before taking them all.
    bool typeWhileReading(std::string_view keys, VirtualTerminal& emulator,
                          std::chrono::milliseconds timeout);

    // The wait status once the game has ended, or nothing if it is still running after `timeout`.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);

    // The memory the running game holds, from /proc/<pid>/status, in kilobytes: its resident
    // set now (VmRSS) and the most it has held so far (VmHWM). Nothing once it has ended.
    struct MemoryInUse {
        long residentKilobytes = 0;
        long peakKilobytes = 0;
    };
    std::optional<MemoryInUse> memoryInUse() const;
    // The most resident memory the process ever held (ru_maxrss), in kilobytes, once waitForExit
    // has seen it end. The kernel counts the pages it had before it started the game too, a
    // forked copy of the test program's, so this is an upper bound of the game's own peak.
    std::optional<long> peakResidentKilobytes() const { return peakResidentKilobytes_; }

    // Whether the game has ended, without waiting for it and without taking its status.
    bool hasEnded() const;

private:
    static void runAsShellJob(int jobPipe, bool inBackground);

    PseudoTerminal terminal_;
    termios settingsAtStart_{};
    pid_t pid_ = -1;
    pid_t child_ = -1;   // the program itself, or the shell that runs it as a job
    int childEnd_ = -1;  // a pidfd of the child, readable once it has ended
    bool ended_ = false;
    std::optional<long> peakResidentKilobytes_;
};

}  // namespace quirlane::testing
