#include <emscripten.h>

#include <cstdio>
#include <exception>

#include "app/game_run.h"
#include "platform/posix_file.h"
#include "wasm/browser_terminal.h"
#include "wasm/module_folders.h"

using quirlane::web::playerFolder;
using quirlane::web::shippedFolder;

// One run of the game, from its first screen until the player quits, a fatal report ends it or
// the page abandons it: 0 then, and 1 after a failure outside the game, told on the console.
// The page calls it asynchronously, since its waits give the page back its turn.
extern "C" EMSCRIPTEN_KEEPALIVE int quirlaneRun() {
    using namespace quirlane;
    try {
        platform::BrowserTerminal terminal;
        platform::PosixFileSystem playerFiles(playerFolder);
        platform::PosixFileSystem shippedData(shippedFolder);
        app::playGame(terminal, playerFiles, &shippedData);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "quirlane: %s\n", failure.what());
        return 1;
    }
    return 0;
}
