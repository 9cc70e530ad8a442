#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screen_frame.h"
#include "support/game_process.h"
#include "support/virtual_terminal.h"

namespace quirlane::bench {

// The game (or another program) in its pseudo-terminal of 80x25, with everything it sends read
// as it comes, counted and fed into a terminal emulator, so that the bench can wait for what a
// player would see and measure what it cost. The game is always started without COLORTERM, so
// that it sends the 16 terminal colours whatever terminal the bench runs in.
class WatchedGame {
public:
    // `environment` holds "NAME=value" entries on top of the bench's own.
    WatchedGame(const std::filesystem::path& binary, const std::filesystem::path& directory,
                std::vector<std::string> environment = {});

    testing::GameProcess& process() { return process_; }
    const testing::VirtualTerminal& screen() const { return screen_; }

    void type(std::string_view keys) { process_.terminal().type(keys); }
    // Reads until `shown` holds, checking after every read; false if it still does not by
    // `timeout`. A game that ends meanwhile is an error.
    bool readUntil(const std::function<bool()>& shown, std::chrono::milliseconds timeout);
    // Reads until nothing more comes for `quiet`.
    void drain(std::chrono::milliseconds quiet);

    // The bytes sent since the last call (or the start).
    long takeBytes();

private:
    // Reads what is there within `wait`; false when nothing came.
    bool readOnce(std::chrono::milliseconds wait);

    testing::GameProcess process_;
    testing::VirtualTerminal screen_;
    long bytesSinceLastTake_ = 0;
};

// What the screen shows, in console colours. Throws std::runtime_error for a colour that is
// none of the console's.
ScreenFrame frameOf(const testing::VirtualTerminal& screen);

// The game's screen as a player sees it once it waits for a guess: the prompt on row 2 and the
// cursor where typing starts, nothing typed yet.
bool waitsForGuess(const testing::VirtualTerminal& screen);

// Whether the screen shows `key` typed at the prompt after `typedBefore` other keys, with the
// cursor behind it.
bool showsTypedKey(const testing::VirtualTerminal& screen, char key, int typedBefore);

}  // namespace quirlane::bench
