#include <cstdio>
#include <exception>
#include <optional>

#include "app/game_run.h"
#include "console/program_end.h"
#include "platform/command_line.h"
#include "platform/installed_data.h"
#include "platform/posix_file.h"
#include "platform/program_messages.h"
#include "platform/signal_bridge.h"
#include "platform/standard_streams.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
    using namespace quirlane;
    // First of all: memory that runs out even before the game starts ends the program with a
    // message, not an abort.
    platform::installTerminateHandler();
    // A reader that goes away makes a write fail, the help's and the version's too, never kills.
    platform::ignoreBrokenPipes();
    platform::setUpProgramMessages();
    // Asked for help, the version or something the game does not know, it answers without
    // touching the terminal.
    if (const std::optional<int> status = platform::answer(platform::readCommandLine(
            {argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)}))) {
        return *status;
    }
    try {
        platform::openClosedStandardStreams();
        platform::Terminal terminal = platform::Terminal::forStandardStreams();
        platform::PosixFileSystem fileSystem;
        // The word list installed with the game, played when the current directory has none.
        std::optional<platform::PosixFileSystem> installedData = platform::installedData();
        app::playGame(terminal, fileSystem, installedData ? &*installedData : nullptr);
    } catch (const console::ProgramEnd&) {
        // The terminal hung up as the program was ending: there is nothing left to show.
    } catch (const platform::EndingSignal& ending) {
        // The terminal has been handed back by now: the program ends as the signal asked.
        platform::dieOf(ending.number);
    } catch (const std::exception& failure) {
        // The terminal has been handed back by now: the message reaches a usable terminal.
        std::fputs(platform::failureLine(failure).c_str(), stderr);
        return 1;
    }
    return 0;
}
