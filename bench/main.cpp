// Measures what a player feels of the built game, run in a pseudo-terminal of 80x25 with the
// shipped word list, and prints one table: each figure, its budget and their ratio.
//
//     quirlane_bench [GAME [LIST_FOLDER]]
//
// GAME and LIST_FOLDER, the built game and the shipped list's folder unless given, are read from
// the current folder when relative.
//
// Exit status: 0 when every figure meets its budget, 1 when one does not, 2 when something could
// not be measured.

#include <unistd.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "console/word_list_file.h"
#include "measurements.h"
#include "process_usage.h"
#include "result_table.h"

using namespace quirlane::bench;

namespace {

// An echo latency is taken this many times. With 500 sorted values the 99th percentile is the
// 495th smallest, so the five slowest keys lie beyond the figure that is judged.
constexpr int latencyKeyCount = 500;
// Odd, so that the median is one real run, the 11th of 21, and not the mean of two.
constexpr int startUpRuns = 21;

// Of sorted durations.
std::chrono::nanoseconds medianOf(const std::vector<std::chrono::nanoseconds>& sorted) {
    // The input must be sorted and hold at least one value, since an empty one has no middle to
    // index. Of 21 values it takes index 10; of 500, the mean of indexes 249 and 250.
    const std::size_t middle = sorted.size() / 2;
    return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// Goes through a floating-point duration, which keeps the fraction: 1,500,000 ns gives 1.5, where
// a whole-number cast would give 1.
double milliseconds(std::chrono::nanoseconds duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// `figure` is what the budget judges and `shown` is only printed, so `figure` must be in the unit
// of the budget's limit.
ResultRow row(std::string what, double figure, std::string shown, Budget budget) {
    return {std::move(what), figure, std::move(shown), std::move(budget)};
}

// Takes a share of one core and judges it as a percentage: 0.004 becomes the figure 0.4, which a
// limit of 0.5 is compared with.
ResultRow percentRow(std::string what, double share, Budget budget) {
    return row(std::move(what), share * 100, fixed(share * 100, 3) + " %", std::move(budget));
}

// The bytes sent for the screens that answered `answer`, or for all of them, and how many there
// were; `bytes` holds one count for each screen.
struct ByteCount {
    long bytes = 0;
    int screens = 0;
};
// The two lists are matched by index, so they must follow the same order. With answers echo,
// guess, echo and bytes 1, 300, 1, asking for echo gives 2 bytes over 2 screens. A list of bytes
// that is too short makes `at` throw, which main reports as a failed measurement.
ByteCount bytesFor(const std::vector<LeftScreen>& screens, const std::vector<long>& bytes,
                   std::optional<LeftScreen::Answer> answer = std::nullopt) {
    ByteCount count;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (!answer || screens[i].answer == *answer) {
            count.bytes += bytes.at(i);
            ++count.screens;
        }
    }
    return count;
}

std::vector<long> gameBytes(const std::vector<LeftScreen>& screens) {
    std::vector<long> bytes;
    for (const LeftScreen& screen : screens) {
        bytes.push_back(screen.bytes);
    }
    return bytes;
}

// The game's bytes beside ncurses's for the same screens, in all or `perScreen`; the figure is
// their ratio.
ResultRow besideNcursesRow(std::string what, ByteCount game, ByteCount ncurses, bool perScreen,
                           Budget budget) {
    // The ratio of the totals serves for `perScreen` too: both counts cover the same screens, so
    // their number cancels out. For 1200 and 2000 bytes over five guesses the row shows 240.0 and
    // 400.0, and 0.60 either way.
    const double ratio = static_cast<double>(game.bytes) / static_cast<double>(ncurses.bytes);
    const auto shown = [&](const ByteCount& count) {
        return perScreen ? fixed(static_cast<double>(count.bytes) / count.screens, 1)
                         : std::to_string(count.bytes);
    };
    return row(std::move(what), ratio,
               shown(game) + " / " + shown(ncurses) + " = " + fixed(ratio, 2), std::move(budget));
}

std::vector<ResultRow> scriptedGameRows(const ScriptedGameFigures& game) {
    // Processor time comes in whole clock ticks, so this limit is coarse over 3 s: with ticks of
    // 10 ms, one tick is 0.33 % and passes, two are 0.67 % and do not.
    const Budget idleBudget{0.5, false, " %"};
    const ByteCount echoes =
        bytesFor(game.screens, gameBytes(game.screens), LeftScreen::Answer::echo);
    const double perEcho = static_cast<double>(echoes.bytes) / echoes.screens;
    const double peakMegabytes = static_cast<double>(game.peakResidentKilobytes) / 1024.0;
    return {
        percentRow("idle CPU at the prompt, 3 s", game.idleAtPrompt, idleBudget),
        percentRow("idle CPU in the end menu, 3 s", game.idleInEndMenu, idleBudget),
        percentRow("idle CPU in the win menu, 3 s", game.idleInWinMenu, idleBudget),
        row("bytes per echoed character, " + std::to_string(echoes.screens) + " keys", perEcho,
            fixed(perEcho, 2) + " B", {1, true, " B"}),
        row("peak resident memory (VmHWM)", peakMegabytes, fixed(peakMegabytes, 2) + " MB",
            {8, false, " MB"}),
    };
}

std::vector<ResultRow> besideNcursesRows(const BenchSetup& setup, const ScriptedGameFigures& game) {
    const std::vector<long> ours = gameBytes(game.screens);
    // The whole game is redrawn even for the guess row, because what ncurses sends for a screen
    // depends on the one before it. The guesses are picked from the counts afterwards.
    const std::vector<long> theirs = bytesOfNcursesDrawing(setup, game.screens);
    const ByteCount guesses = bytesFor(game.screens, ours, LeftScreen::Answer::guess);
    const Budget budget{0.6, true, ""};
    return {
        besideNcursesRow("guess, bytes: quirlane / ncurses, " + std::to_string(guesses.screens),
                         guesses, bytesFor(game.screens, theirs, LeftScreen::Answer::guess), true,
                         budget),
        besideNcursesRow("whole game, bytes: quirlane / ncurses", bytesFor(game.screens, ours),
                         bytesFor(game.screens, theirs), false, budget),
    };
}

std::vector<ResultRow> latencyRows(const BenchSetup& setup) {
    const auto latencies = keyToEchoLatencies(setup, latencyKeyCount);
    const auto median = medianOf(latencies);
    // The rank is rounded up before it becomes an index: for 500 values (49500 + 99) / 100 is 495,
    // so index 494. At least one value is needed. This is the figure the budget judges; the median
    // is only shown.
    const auto p99 = latencies[(latencies.size() * 99 + 99) / 100 - 1];
    return {row("key to echo, median / p99, " + std::to_string(latencies.size()) + " keys",
                milliseconds(p99),
                fixed(milliseconds(median), 3) + " / " + fixed(milliseconds(p99), 3) + " ms",
                {2, false, " ms"})};
}

std::vector<ResultRow> startUpRows(const BenchSetup& setup) {
    const auto times = startUpTimes(setup, startUpRuns);
    const double median = milliseconds(medianOf(times));
    return {row("start-up to the game screen, median of " + std::to_string(times.size()), median,
                fixed(median, 2) + " ms", {10, false, " ms"})};
}

std::vector<ResultRow> sparseDrawRows(const BenchSetup& setup) {
    const SparseDrawFigures draw = drawFromSparseList(setup);
    const double seconds = std::chrono::duration<double>(draw.elapsed).count();
    // Processor time over elapsed time, so 0.1 s used in a draw of 5 s is 2 %. The length of the
    // draw varies from run to run, which is why the row names it.
    return {percentRow("CPU of a sparse-list draw, " + fixed(seconds, 1) + " s",
                       std::chrono::duration<double>(draw.processorTime).count() / seconds,
                       {5, false, " %"})};
}

// The processor, from /proc/cpuinfo, and the number of logical processors.
std::string machineDescription() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string model = "unknown processor";
    // If the file cannot be opened the loop ends at once and the fallback name stays.
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.starts_with("model name")) {
            // Skips the colon and the space after it.
            model = line.substr(line.find(':') + 2);
            // The file repeats this line for each logical processor; the first is enough.
            break;
        }
    }
    return model + ", " + std::to_string(std::thread::hardware_concurrency()) +
           " logical processors";
}

// `given` from the folder the bench was started in: the games it measures start in folders of
// their own.
std::filesystem::path fromHere(const char* given) {
    return std::filesystem::absolute(given).lexically_normal();
}

bool isAProgramToRun(const std::filesystem::path& path) {
    // The file type is checked as well because a folder can also carry execute permission.
    return std::filesystem::is_regular_file(path) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 3) {
        std::cerr << "Usage: quirlane_bench [GAME [LIST_FOLDER]]\n";
        return 2;
    }
    const BenchSetup setup{fromHere(argc > 1 ? argv[1] : QUIRLANE_BINARY),
                           fromHere(argc > 2 ? argv[2] : QUIRLANE_LIST_FOLDER),
                           QUIRLANE_NCURSES_REPLAY};
    // Everything the measurements need is checked first, so a wrong path ends the run with status
    // 2 before any game starts.
    for (const std::filesystem::path& program : {setup.binary, setup.ncursesReplay}) {
        if (!isAProgramToRun(program)) {
            std::cerr << "quirlane_bench: " << program.string() << " is not a program to run\n";
            return 2;
        }
    }
    if (!std::filesystem::is_directory(setup.shippedListFolder)) {
        std::cerr << "quirlane_bench: " << setup.shippedListFolder.string() << " is not a folder\n";
        return 2;
    }
    const std::filesystem::path shippedList =
        setup.shippedListFolder / quirlane::console::wordListFileName;
    if (!std::filesystem::is_regular_file(shippedList)) {
        std::cerr << "quirlane_bench: no " << quirlane::console::wordListFileName << " in "
                  << setup.shippedListFolder.string() << '\n';
        return 2;
    }
    std::cout << "Quirlane benchmark: " << setup.binary.string() << " in an 80x25 pseudo-terminal, "
              << shippedList.string() << '\n'
              << machineDescription() << "; processor times in steps of "
              << fixed(std::chrono::duration<double, std::milli>(processorTimeResolution()).count(),
                       0)
              << " ms\n\n"
              << std::flush;

    // Played once: its screens are then drawn by ncurses.
    std::optional<ScriptedGameFigures> game;
    struct Measurement {
        std::vector<std::string> rowNames;  // shown when it fails
        std::function<std::vector<ResultRow>(const BenchSetup&)> measure;
    };
    // The order matters: the second entry reads the `game` that the first one stores. If the
    // scripted game throws, `game` stays empty and both entries fail, while the later ones still
    // run.
    const std::vector<Measurement> measurements = {
        {{"idle CPU", "bytes per echoed character", "peak resident memory"},
         [&](const BenchSetup& given) {
             game = playScriptedGame(given);
             return scriptedGameRows(*game);
         }},
        {{"guess, bytes: quirlane / ncurses", "whole game, bytes: quirlane / ncurses"},
         [&](const BenchSetup& given) {
             if (!game) {
                 throw std::runtime_error("there is no scripted game to compare");
             }
             return besideNcursesRows(given, *game);
         }},
        {{"key to echo"}, latencyRows},
        {{"start-up"}, startUpRows},
        {{"CPU of a sparse-list draw"}, sparseDrawRows},
    };
    std::vector<ResultRow> rows;
    std::vector<std::string> failures;
    for (const Measurement& measurement : measurements) {
        // Caught for each measurement separately, so one failure costs only its own rows. Rows are
        // added once `measure` has returned, so a measurement never leaves some of them behind.
        try {
            const std::vector<ResultRow> measured = measurement.measure(setup);
            rows.insert(rows.end(), measured.begin(), measured.end());
        } catch (const std::exception& error) {
            for (const std::string& name : measurement.rowNames) {
                // The missing figure is what marks the row as not measured; the budget here is
                // only a filler.
                rows.push_back({name, std::nullopt, "", {1, false, ""}});
            }
            failures.push_back(measurement.rowNames.front() + ": " + error.what());
        }
    }
    printTable(std::cout, rows);
    for (const std::string& failure : failures) {
        std::cerr << "quirlane_bench: " << failure << '\n';
    }
    // Tested before the budgets, so a run with a missing figure ends with 2 even when another
    // figure is over its budget.
    if (!allMeasured(rows)) {
        return 2;
    }
    return allWithinBudget(rows) ? 0 : 1;
}
