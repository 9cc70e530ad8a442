/*
 * Times `runs` separate starts of the game, each until its screen waits for a guess, and returns
 * the times in ascending order.
 */
#include <algorithm>
#include <stdexcept>

#include "measurements.h"

namespace quirlane::bench {

using namespace std::chrono_literals;

std::vector<std::chrono::nanoseconds> startUpTimes(const BenchSetup& setup, int runs) {
    std::vector<std::chrono::nanoseconds> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        // The clock is already running here, so launching the process counts towards the time.
        WatchedGame game(setup.binary, setup.shippedListFolder);
        if (!game.readUntil([&] { return waitsForGuess(game.screen()); }, 2s)) {
            throw std::runtime_error("the game did not show its first game screen");
        }
        // Taken while `game` still exists, so its destruction is not counted.
        times.push_back(std::chrono::steady_clock::now() - start);
    }
    std::sort(times.begin(), times.end());
    return times;
}

}  // namespace quirlane::bench
