#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <exception>

#include "console/keyboard_input.h"
#include "console/program_end.h"
#include "console/text_file_reader.h"
#include "console/text_screen.h"
#include "game/game_flow.h"
#include "platform/clock.h"
#include "platform/posix_file.h"
#include "wasm/browser_terminal.h"

namespace {

// The module's in-memory folders: the player's own list, loaded from the page, stands where a
// terminal player's current folder would be, and the shipped list where an installed game's list
// is, played when the player has loaded none.
constexpr const char* playerFolder = "/player";
constexpr const char* shippedFolder = "/usr/share/quirlane";

}  // namespace

// One run of the game, from its first screen until the player quits, a fatal report ends it or
// the page abandons it: 0 then, and 1 after a failure outside the game, told on the console.
// The page calls it asynchronously, since its waits give the page back its turn.
extern "C" EMSCRIPTEN_KEEPALIVE int quirlaneRun() {
    using namespace quirlane;
    try {
        platform::BrowserTerminal terminal;
        console::TextScreen screen;
        console::KeyboardInput keyboard(screen, terminal);
        platform::PosixFileSystem fileSystem(playerFolder);
        platform::PosixFileSystem shippedData(shippedFolder);
        console::TextFileReader reader(fileSystem, &shippedData);
        // The player sees what the game has written before it sleeps, as before it waits for a
        // key: a new game's cleared screen while the draw waits for the clock.
        platform::SystemClock clock([&terminal, &screen](std::chrono::nanoseconds duration) {
            terminal.present(screen);
            terminal.pause(duration);
        });
        try {
            game::GameFlow(screen, keyboard, reader, clock).run();
        } catch (const console::ProgramEnd&) {
            // The file is closed and the screen shown as it stands before the terminal is
            // handed back.
            reader.closeAll();
            terminal.present(screen);
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "quirlane: %s\n", failure.what());
        return 1;
    }
    return 0;
}
