#include "app/game_run.h"

#include <chrono>

#include "console/keyboard_input.h"
#include "console/program_end.h"
#include "console/text_file_reader.h"
#include "console/text_screen.h"
#include "game/game_flow.h"
#include "platform/clock.h"

namespace quirlane::app {

std::optional<console::EndingReport> playGame(console::PlayerTerminal& terminal,
                                              console::FileSystem& files,
                                              console::FileSystem* installedData) {
    console::TextScreen screen;
    console::KeyboardInput keyboard(screen, terminal);
    console::TextFileReader reader(files, installedData);
    // The player sees what the game has written before it sleeps, as before it waits for a key:
    // a new game's cleared screen while the draw waits for the clock.
    platform::SystemClock clock([&terminal, &screen](std::chrono::nanoseconds duration) {
        terminal.present(screen);
        terminal.pause(duration);
    });
    try {
        game::GameFlow(screen, keyboard, reader, clock).run();
    } catch (const console::ProgramEnd& end) {
        // Quitting and the fatal report end here.
        reader.closeAll();
        terminal.present(screen);
        return end.report;
    }
    // The game's run never returns but by ending the program.
    return std::nullopt;
}

}  // namespace quirlane::app
