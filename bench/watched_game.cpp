/*
 * Runs a program in a terminal and turns its output into something the bench can wait for and
 * compare. Everything that arrives passes through `readOnce`, which adds to the byte count and
 * feeds the emulated screen; `readUntil` and `drain` are loops around it that differ in when they
 * stop. The screen therefore changes only during those two calls, and the free functions judge or
 * copy it as it stood after the last read.
 */
#include "watched_game.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "support/game_texts.h"

namespace quirlane::bench {

using testing::VirtualTerminal;

namespace {

testing::StartOptions startOptions(std::vector<std::string> environment) {
    testing::StartOptions options;
    options.environment = {"COLORTERM="};
    options.environment.insert(options.environment.end(), environment.begin(), environment.end());
    return options;
}

// The terminal's own colour is told by its flag before the RGB value is compared, so it is never
// taken for a console colour that happens to look the same.
int consoleColour(std::uint32_t rgb, bool terminalOwn) {
    if (terminalOwn) {
        return ScreenFrame::terminalColour;
    }
    for (int colour = 0; colour < 16; ++colour) {
        if (VirtualTerminal::consoleRgb(colour) == rgb) {
            return colour;
        }
    }
    throw std::runtime_error("the screen shows a colour that is none of the console's");
}

// Takes a raw wait status: on Linux 9 gives "killed by signal 9" and 256 gives "with exit status
// 1".
std::string endOf(int status) {
    if (WIFSIGNALED(status)) {
        return "killed by signal " + std::to_string(WTERMSIG(status));
    }
    return "with exit status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

WatchedGame::WatchedGame(const std::filesystem::path& binary,
                         const std::filesystem::path& directory,
                         std::vector<std::string> environment)
    : process_(binary, directory, startOptions(std::move(environment))) {}

bool WatchedGame::readUntil(const std::function<bool()>& shown, std::chrono::milliseconds timeout) {
    // The bench holds the program's side of the terminal too, so a game that has ended never
    // closes it: its end is looked for whenever nothing came for a while.
    constexpr std::chrono::milliseconds endCheck(50);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition comes before the deadline, so a screen that already fits succeeds without a
    // read, even with a timeout of zero.
    while (!shown()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        // The end is asked about only after a read brought nothing, so output still waiting is
        // shown first.
        if (!readOnce(std::min(left, endCheck)) && process_.hasEnded()) {
            throw std::runtime_error("the game ended " + endOf(*process_.waitForExit({})) +
                                     " before it showed what was waited for");
        }
    }
    return true;
}

// The quiet time starts over after each read, so there is no limit on the whole call.
void WatchedGame::drain(std::chrono::milliseconds quiet) {
    while (readOnce(quiet)) {
    }
}

long WatchedGame::takeBytes() {
    return std::exchange(bytesSinceLastTake_, 0);
}

bool WatchedGame::readOnce(std::chrono::milliseconds wait) {
    const int side = process_.terminal().emulatorSide();
    pollfd ready{side, POLLIN, 0};
    const int events = poll(&ready, 1, static_cast<int>(wait.count()));
    // A wait interrupted by a signal counts as nothing having come; `readUntil` then simply tries
    // again.
    if (events < 0 && errno != EINTR) {
        throw std::system_error(errno, std::generic_category(), "poll");
    }
    if (events <= 0) {
        return false;
    }
    // One call reads at most this much; the rest stays for the next call.
    std::array<char, 65536> buffer;
    const ssize_t got = read(side, buffer.data(), buffer.size());
    if (got <= 0) {
        // The game has ended and its side of the terminal is closed: nothing more will come.
        return false;
    }
    bytesSinceLastTake_ += got;
    screen_.feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    return true;
}

ScreenFrame frameOf(const VirtualTerminal& screen) {
    ScreenFrame frame;
    for (int row = 1; row <= ScreenFrame::rowCount; ++row) {
        for (int column = 1; column <= ScreenFrame::columnCount; ++column) {
            const VirtualTerminal::CellView view = screen.cell(row, column);
            ScreenFrame::Cell& cell = frame.at(row, column);
            cell.glyph = view.glyph;
            cell.foreground = consoleColour(view.foreground, view.defaultForeground);
            cell.background = consoleColour(view.background, view.defaultBackground);
            cell.blink = view.blink;
        }
    }
    frame.cursorVisible = screen.cursorVisible();
    frame.cursorRow = screen.cursor().row;
    frame.cursorColumn = screen.cursor().column;
    return frame;
}

// The cursor tells an empty prompt from a started line: after one typed key it stands in column 68
// and this is false.
bool waitsForGuess(const VirtualTerminal& screen) {
    return screen.cursorVisible() && screen.cursor() == console::ScreenPosition{2, 67} &&
           screen.rowText(2).starts_with(testing::shown::prompt);
}

// With two keys typed before, the third belongs in column 69 and the cursor in column 70.
bool showsTypedKey(const VirtualTerminal& screen, char key, int typedBefore) {
    return screen.cell(2, 67 + typedBefore).glyph == static_cast<char32_t>(key) &&
           screen.cursor() == console::ScreenPosition{2, 68 + typedBefore};
}

}  // namespace quirlane::bench
