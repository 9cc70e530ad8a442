#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "support/game_process.h"
#include "support/virtual_terminal.h"

namespace quirlane::bench {

// What one stretch of play cost on the line: the bytes the game sent, and the cells it changed
// that show something afterwards (their glyph or colours changed and they are not blank), which
// is what an ideal terminal protocol of one byte per visible change would have sent.
struct LineCost {
    long bytes = 0;
    long changedCells = 0;

    LineCost& operator+=(const LineCost& other) {
        bytes += other.bytes;
        changedCells += other.changedCells;
        return *this;
    }
};

// The game in its pseudo-terminal of 80x25, with everything it sends read as it comes, counted
// and fed into a terminal emulator, so that the bench can wait for what a player would see and
// measure what it cost.
class WatchedGame {
public:
    WatchedGame(const std::filesystem::path& binary, const std::filesystem::path& directory);

    testing::GameProcess& process() { return process_; }
    const testing::VirtualTerminal& screen() const { return screen_; }

    void type(std::string_view keys) { process_.terminal().type(keys); }
    // Reads until `shown` holds, checking after every read; false if it still does not by
    // `timeout`. A game that ends meanwhile is an error.
    bool readUntil(const std::function<bool()>& shown, std::chrono::milliseconds timeout);
    // Reads until nothing more comes for `quiet`.
    void drain(std::chrono::milliseconds quiet);

    // What was sent and changed since the last call (or the start).
    LineCost takeCost();

private:
    // Reads what is there within `wait`; false when nothing came.
    bool readOnce(std::chrono::milliseconds wait);
    std::vector<testing::VirtualTerminal::CellView> snapshot() const;

    testing::GameProcess process_;
    testing::VirtualTerminal screen_;
    std::vector<testing::VirtualTerminal::CellView> screenAtLastCost_;
    long bytesSinceLastCost_ = 0;
};

// The game's screen as a player sees it once it waits for a guess: the prompt on row 2 and the
// cursor where typing starts, nothing typed yet.
bool waitsForGuess(const testing::VirtualTerminal& screen);

// Whether the screen shows `key` typed at the prompt after `typedBefore` other keys, with the
// cursor behind it.
bool showsTypedKey(const testing::VirtualTerminal& screen, char key, int typedBefore);

}  // namespace quirlane::bench
