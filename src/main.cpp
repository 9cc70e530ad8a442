#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>

#include "console/keyboard_input.h"
#include "console/program_end.h"
#include "console/text_file_reader.h"
#include "console/text_screen.h"
#include "game/game_flow.h"
#include "platform/clock.h"
#include "platform/command_line.h"
#include "platform/installed_data.h"
#include "platform/posix_file.h"
#include "platform/signal_bridge.h"
#include "platform/standard_streams.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
    using namespace quirlane;
    // Asked for help, the version or something the game does not know, it answers without
    // touching the terminal.
    if (const std::optional<int> status = platform::answer(platform::readCommandLine(
            {argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)}))) {
        return *status;
    }
    platform::installTerminateHandler();
    try {
        platform::openClosedStandardStreams();
        platform::Terminal terminal = platform::Terminal::forStandardStreams();
        console::TextScreen screen;
        console::KeyboardInput keyboard(screen, terminal);
        platform::PosixFileSystem fileSystem;
        // The word list installed with the game, played when the current directory has none.
        std::optional<platform::PosixFileSystem> installedData;
        if (const std::optional<std::string> folder = platform::installedDataFolder()) {
            installedData.emplace(*folder);
        }
        console::TextFileReader reader(fileSystem, installedData ? &*installedData : nullptr);
        // The player sees what the game has written before it sleeps, as before it waits for a
        // key: a new game's cleared screen while the draw waits for the clock.
        platform::SystemClock clock([&terminal, &screen](std::chrono::nanoseconds duration) {
            terminal.present(screen);
            terminal.pause(duration);
        });
        try {
            game::GameFlow(screen, keyboard, reader, clock).run();
        } catch (const console::ProgramEnd&) {
            // Quitting and the fatal report end here: the file is closed and the screen shown
            // as it stands before the terminal is handed back.
            reader.closeAll();
            terminal.present(screen);
        }
    } catch (const console::ProgramEnd&) {
        // The terminal hung up as the program was ending: there is nothing left to show.
    } catch (const platform::EndingSignal& ending) {
        // The terminal has been handed back by now: the program ends as the signal asked.
        platform::dieOf(ending.number);
    } catch (const std::exception& failure) {
        // The terminal has been handed back by now: the message reaches a usable terminal.
        std::fprintf(stderr, "quirlane: %s\n", failure.what());
        return 1;
    }
    return 0;
}
