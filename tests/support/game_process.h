#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "support/pseudo_terminal.h"
#include "support/virtual_terminal.h"

namespace quirlane::testing {

// The built game running in a pseudo-terminal of its own, as a player's terminal would run it:
// the terminal is its standard input, output and error and its controlling terminal.
class GameProcess {
public:
    // `typedAhead` is typed before the program starts, as a player types while it loads.
    GameProcess(const std::filesystem::path& binary, const std::filesystem::path& directory,
                int rows = 25, int columns = 80, std::string_view typedAhead = {});
    // A game still running is killed.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    PseudoTerminal& terminal() { return terminal_; }
    // The terminal's settings as they were before the game started.
    const termios& settingsAtStart() const { return settingsAtStart_; }
    pid_t pid() const { return pid_; }

    // Feeds the program's output into `emulator` until `shown` holds; false if it still does
    // not after `timeout`.
    bool readScreenUntil(VirtualTerminal& emulator, const std::function<bool()>& shown,
                         std::chrono::milliseconds timeout);
    // The same, until `text` stands on `row` from `column` on.
    bool readScreenUntilText(VirtualTerminal& emulator, int row, int column,
                             std::u32string_view text, std::chrono::milliseconds timeout);

    // The wait status once the game has ended, or nothing if it is still running after `timeout`.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);

private:
    PseudoTerminal terminal_;
    termios settingsAtStart_{};
    pid_t pid_ = -1;
    bool ended_ = false;
};

}  // namespace quirlane::testing
