#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>

#include "app/play_game.h"
#include "posix/clock.h"
#include "posix/posix_file.h"
#include "wasm/browser_console.h"
#include "wasm/module_folders.h"
#include "wasm/page_bridge.h"

using quirlane::web::playerFolder;
using quirlane::web::shippedFolder;

// One run of the game, from its first screen until the player quits, a fatal report ends it or
// the page abandons it: 0 then, and 1 after a failure outside the game, told on the console.
// The page hears of the run's end, with its report, before the call returns. The page calls it
// asynchronously, since its waits give the page back its turn.
extern "C" EMSCRIPTEN_KEEPALIVE int quirlaneRun() {
    using namespace quirlane;
    try {
        std::optional<console::EndingReport> report;
        {
            web::BrowserConsole console;
            // The draw's waits for the clock give the page its turn, as a wait for a key does.
            posix::SystemClock clock(
                [&console](std::chrono::nanoseconds duration) { console.pause(duration); });
            posix::PosixFileSystem playerFiles(playerFolder);
            posix::PosixFileSystem shippedData(shippedFolder);
            report = app::playGame(console, clock, playerFiles, &shippedData);
        }
        web::page::runEnded(report);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "quirlane: %s\n", failure.what());
        return 1;
    }
    return 0;
}
