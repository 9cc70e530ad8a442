/*
 * Times one key at a time: each is typed only after the echo of the one before has been seen on
 * the emulated screen. A missing first screen or echo throws; otherwise the samples come back in
 * ascending order, as a median or percentile needs them.
 */
#include <algorithm>
#include <stdexcept>

#include "measurements.h"

namespace quirlane::bench {

using namespace std::chrono_literals;
using console::ScreenPosition;

std::vector<std::chrono::nanoseconds> keyToEchoLatencies(const BenchSetup& setup, int keyCount) {
    WatchedGame game(setup.binary, setup.shippedListFolder);
    const testing::VirtualTerminal& screen = game.screen();
    if (!game.readUntil([&] { return waitsForGuess(screen); }, 2s)) {
        throw std::runtime_error("the game did not show its first game screen");
    }
    // Ten letters, then ten Backspaces that take them back, and again: the line never grows
    // past the prompt row.
    constexpr int lineLength = 10;
    std::vector<std::chrono::nanoseconds> latencies;
    int typed = 0;
    for (int key = 0; key < keyCount; ++key) {
        // Keys 0 to 9 give 0 and type 'a' to 'j', keys 10 to 19 give 1 and erase them, and key 20
        // starts again with `typed` at 0.
        const bool backspace = key / lineLength % 2 == 1;
        const char letter = static_cast<char>('a' + typed);
        const auto echoed = [&] {
            if (backspace) {
                // `typed` still counts the letter being erased: with ten on the line, the cursor
                // must come back to column 76 and find it blank.
                return screen.cursor() == ScreenPosition{2, 66 + typed} &&
                       screen.cell(2, 66 + typed).glyph == U' ';
            }
            return showsTypedKey(screen, letter, typed);
        };
        const auto start = std::chrono::steady_clock::now();
        game.type(backspace ? "\x7f" : std::string(1, letter));
        if (!game.readUntil(echoed, 1s)) {
            throw std::runtime_error("the game did not echo a typed key");
        }
        latencies.push_back(std::chrono::steady_clock::now() - start);
        typed += backspace ? -1 : 1;
    }
    std::sort(latencies.begin(), latencies.end());
    return latencies;
}

}  // namespace quirlane::bench
