#include <set>
#include <stdexcept>
#include <string>

#include "console/word_list_file.h"
#include "game/random_source.h"
#include "game/word_list.h"
#include "measurements.h"
#include "posix/clock.h"
#include "process_usage.h"
#include "support/temporary_directory.h"

namespace quirlane::bench {

using namespace std::chrono_literals;

namespace {

constexpr int lineCount = 1000;
// About five seconds of ticks: long enough to measure at the clock-tick resolution of the
// processor times, short enough to wait for.
constexpr std::uint32_t ticksToWait = 91;

// The slot the game's draw takes at a tick: it seeds from that tick alone, as the game does.
int slotDrawnAt(std::uint32_t ticks) {
    game::RandomSource random;
    random.reseed(game::timeOfDay(ticks % console::Clock::ticksPerDay));
    return game::drawIndex(random, lineCount);
}

// The slot that a draw starting now first takes after about `ticksToWait` ticks: the game's
// seed is nothing but the time of day, so a list with its one word there keeps the draw going
// that long. A game that falls behind by a tick just then misses it and draws on until chance
// finds the word; the figure is as true, over a longer time.
int slotTakenLater() {
    posix::SystemClock clock;
    const std::uint32_t now = clock.ticksSinceMidnight();
    std::set<int> takenBefore;
    for (std::uint32_t tick = now; tick < now + ticksToWait; ++tick) {
        takenBefore.insert(slotDrawnAt(tick));
    }
    for (std::uint32_t tick = now + ticksToWait;; ++tick) {
        const int slot = slotDrawnAt(tick);
        // Slot `lineCount` lies one past the last line and is always empty.
        if (slot < lineCount && !takenBefore.contains(slot)) {
            return slot;
        }
        takenBefore.insert(slot);
    }
}

}  // namespace

SparseDrawFigures drawFromSparseList(const BenchSetup& setup) {
    const int wordSlot = slotTakenLater();
    std::string list;
    for (int slot = 0; slot < lineCount; ++slot) {
        list += slot == wordSlot ? "xmaison\r\n" : "\r\n";
    }
    testing::TemporaryDirectory folder;
    folder.writeFile(console::wordListFileName, list);

    const auto start = std::chrono::steady_clock::now();
    WatchedGame game(setup.binary, folder.path());
    if (!game.readUntil([&] { return waitsForGuess(game.screen()); }, 120s)) {
        throw std::runtime_error("the draw from a sparse list did not end within 120 s");
    }
    SparseDrawFigures figures;
    figures.processorTime = processorTimeUsed(game.process().pid());
    figures.elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    return figures;
}

}  // namespace quirlane::bench
