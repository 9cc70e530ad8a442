#include <stdexcept>
#include <string>

#include "measurements.h"
#include "support/temporary_directory.h"

namespace quirlane::bench {

using namespace std::chrono_literals;

namespace {

constexpr auto drawTimeout = 2s;
// As for the game: whatever comes after a screen looks right still belongs to that screen.
constexpr auto settleTime = 30ms;

// The terminal ncurses is told it draws on: the xterm description that the terminal emulator
// reads as xterm does, with its 16 colours (90-97 for the bright ones, as the game sends them).
const std::vector<std::string> ncursesEnvironment = {"TERM=xterm-256color", "LC_ALL=C.UTF-8"};

std::string screenName(std::size_t index, std::size_t count) {
    return "screen " + std::to_string(index + 1) + " of " + std::to_string(count);
}

}  // namespace

std::vector<long> bytesOfNcursesDrawing(const BenchSetup& setup,
                                        const std::vector<LeftScreen>& screens) {
    std::vector<ScreenFrame> frames;
    for (const LeftScreen& screen : screens) {
        frames.push_back(screen.frame);
    }
    testing::TemporaryDirectory folder;
    writeFrames(folder.path() / "screens", frames);

    WatchedGame replay(setup.ncursesReplay, folder.path(), ncursesEnvironment);
    std::vector<long> bytes;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (i > 0) {
            replay.type(" ");
        }
        const ScreenFrame& expected = frames[i];
        const auto drawn = [&] { return looksSame(frameOf(replay.screen()), expected); };
        if (!replay.readUntil(drawn, drawTimeout)) {
            throw std::runtime_error("ncurses did not draw the game's " +
                                     screenName(i, frames.size()) + ": " +
                                     differenceBetween(frameOf(replay.screen()), expected));
        }
        replay.drain(settleTime);
        if (!drawn()) {
            throw std::runtime_error(
                "ncurses changed the game's " + screenName(i, frames.size()) +
                " after drawing it: " + differenceBetween(frameOf(replay.screen()), expected));
        }
        bytes.push_back(replay.takeBytes());
    }
    // What it sends on its way out belongs to the last screen, as the game's does.
    replay.type(" ");
    if (!replay.process().waitForExit(drawTimeout).has_value()) {
        throw std::runtime_error("ncurses_replay did not end after the last screen");
    }
    replay.drain(settleTime);
    bytes.back() += replay.takeBytes();
    return bytes;
}

}  // namespace quirlane::bench
