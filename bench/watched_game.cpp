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

#include "support/shown_texts.h"

namespace quirlane::bench {

using testing::VirtualTerminal;

namespace {

bool looksDifferent(const VirtualTerminal::CellView& a, const VirtualTerminal::CellView& b) {
    return a.glyph != b.glyph || a.foreground != b.foreground || a.background != b.background ||
           a.blink != b.blink;
}

std::string endOf(int status) {
    if (WIFSIGNALED(status)) {
        return "killed by signal " + std::to_string(WTERMSIG(status));
    }
    return "with exit status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

WatchedGame::WatchedGame(const std::filesystem::path& binary,
                         const std::filesystem::path& directory)
    : process_(binary, directory), screenAtLastCost_(snapshot()) {}

bool WatchedGame::readUntil(const std::function<bool()>& shown, std::chrono::milliseconds timeout) {
    // The bench holds the program's side of the terminal too, so a game that has ended never
    // closes it: its end is looked for whenever nothing came for a while.
    constexpr std::chrono::milliseconds endCheck(50);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!shown()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        if (!readOnce(std::min(left, endCheck)) && process_.hasEnded()) {
            throw std::runtime_error("the game ended " + endOf(*process_.waitForExit({})) +
                                     " before it showed what was waited for");
        }
    }
    return true;
}

void WatchedGame::drain(std::chrono::milliseconds quiet) {
    while (readOnce(quiet)) {
    }
}

LineCost WatchedGame::takeCost() {
    std::vector<VirtualTerminal::CellView> now = snapshot();
    LineCost cost{bytesSinceLastCost_, 0};
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i].glyph != U' ' && looksDifferent(now[i], screenAtLastCost_[i])) {
            ++cost.changedCells;
        }
    }
    screenAtLastCost_ = std::move(now);
    bytesSinceLastCost_ = 0;
    return cost;
}

bool WatchedGame::readOnce(std::chrono::milliseconds wait) {
    const int side = process_.terminal().emulatorSide();
    pollfd ready{side, POLLIN, 0};
    const int events = poll(&ready, 1, static_cast<int>(wait.count()));
    if (events < 0 && errno != EINTR) {
        throw std::system_error(errno, std::generic_category(), "poll");
    }
    if (events <= 0) {
        return false;
    }
    std::array<char, 65536> buffer;
    const ssize_t got = read(side, buffer.data(), buffer.size());
    if (got <= 0) {
        // The game has ended and its side of the terminal is closed: nothing more will come.
        return false;
    }
    bytesSinceLastCost_ += got;
    screen_.feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    return true;
}

std::vector<VirtualTerminal::CellView> WatchedGame::snapshot() const {
    std::vector<VirtualTerminal::CellView> cells;
    for (int row = 1; row <= console::TextScreen::rowCount; ++row) {
        for (int column = 1; column <= console::TextScreen::columnCount; ++column) {
            cells.push_back(screen_.cell(row, column));
        }
    }
    return cells;
}

bool waitsForGuess(const VirtualTerminal& screen) {
    return screen.cursorVisible() && screen.cursor() == console::ScreenPosition{2, 67} &&
           screen.rowText(2).starts_with(testing::shown::prompt);
}

bool showsTypedKey(const VirtualTerminal& screen, char key, int typedBefore) {
    return screen.cell(2, 67 + typedBefore).glyph == static_cast<char32_t>(key) &&
           screen.cursor() == console::ScreenPosition{2, 68 + typedBefore};
}

}  // namespace quirlane::bench
