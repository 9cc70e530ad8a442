#pragma once

#include <semaphore.h>
#include <signal.h>
#include <sys/mman.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "support/game_process.h"
#include "support/sanitizers.h"

namespace quirlane::testing {

// The draw of the secret word seeds from nothing but the time of day, so that a game started at
// a chosen time draws as the test knows. The built game's clock is set with libfaketime,
// preloaded: the game's real time starts at the chosen one and runs on from there. The game is
// the one shipped; nothing in it knows.
//
// Start times for sparseList(), whose one word stands in slot 999 of 1000, worked out from the
// draw (game/word_list.cpp, game/random_source.cpp), all in UTC. From 10:10:30 (tick 666903) the
// first tick whose seed takes slot 999 comes 16670 ticks later, after 15 minutes: the draw
// waits as long as any test lasts, however slowly the game starts.
inline constexpr std::string_view drawWaitingLong = "2026-01-01 10:10:30";
// From 10:01:24 (tick 656962) it comes 49 ticks later, 2.7 s after the start: the draw is over
// by then, unless the game took that long to read its list.
inline constexpr std::string_view drawEndingSoon = "2026-01-01 10:01:24";
inline constexpr std::chrono::milliseconds drawEndingSoonAfter{2692};

// Adds to `options` what starts the game's real time at `start`, "YYYY-MM-DD hh:mm:ss" in UTC.
inline void startClockAt(StartOptions& options, std::string_view start) {
    const std::string library = QUIRLANE_FAKETIME_LIBRARY;
    if (library.empty()) {
        throw std::logic_error("this build found no libfaketime: the test should be left out");
    }
    const char* preloaded = std::getenv("LD_PRELOAD");
    options.environment.push_back(
        "LD_PRELOAD=" + (preloaded && *preloaded ? std::string(preloaded) + ":" : "") + library);
    options.environment.push_back("FAKETIME=@" + std::string(start));
    // The game reads the time of day in its local zone, and libfaketime reads `start` in it.
    options.environment.push_back("TZ=UTC0");
    // Only the real time is set: the terminal's pauses keep to the system's own monotonic clock.
    options.environment.push_back("FAKETIME_DONT_FAKE_MONOTONIC=1");
    if (underAddressSanitizer) {
        // AddressSanitizer wants its runtime first among the libraries the game loads, lest
        // another take over the calls it watches; libfaketime takes over only the clock's, and
        // passes them on.
        const char* inherited = std::getenv("ASAN_OPTIONS");
        const std::string given = inherited != nullptr ? inherited : "";
        options.environment.push_back("ASAN_OPTIONS=" + given + (given.empty() ? "" : ":") +
                                      "verify_asan_link_order=0");
    }
}

// libfaketime keeps a semaphore and a shared memory object named with the number of each
// process it runs in, and takes them away only when that process exits: a game that dies of a
// signal leaves them behind, and a later game given the same number would fail to start. Ends
// `game` if it still runs, and takes them away.
inline void endAndClearUp(GameProcess& game) {
    if (!game.hasEnded()) {
        kill(game.pid(), SIGKILL);
    }
    game.waitForExit(std::chrono::seconds(5));
    const std::string number = std::to_string(game.pid());
    sem_unlink(("/faketime_sem_" + number).c_str());
    shm_unlink(("/faketime_shm_" + number).c_str());
}

}  // namespace quirlane::testing
