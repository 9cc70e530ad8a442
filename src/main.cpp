#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>

#include "app/play_game.h"
#include "console/program_end.h"
#include "platform/command_answer.h"
#include "platform/command_line.h"
#include "platform/failure_line.h"
#include "posix/clock.h"
#include "posix/ending_signal.h"
#include "posix/installed_data.h"
#include "posix/installed_list.h"
#include "posix/posix_file.h"
#include "posix/program_locale.h"
#include "posix/standard_streams.h"
#include "posix/terminal.h"
#include "posix/terminate_handler.h"

int main(int argc, char** argv) {
    using namespace quirlane;
    // First of all: memory that runs out even before the game starts ends the program with a
    // message, not an abort.
    posix::installTerminateHandler();
    // A reader that goes away makes a write fail, the help's and the version's too, never kills.
    posix::ignoreBrokenPipes();
    posix::setUpProgramMessages();
    // Asked for help, the version or something the game does not know, it answers without
    // touching the terminal.
    const platform::CommandLine command =
        platform::readCommandLine({argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)});
    if (command.request != platform::CommandLine::Request::play) {
        return *platform::answer(command, posix::installedListPath(), platform::Manual::manPage);
    }
    try {
        posix::openClosedStandardStreams();
        posix::Terminal terminal = posix::Terminal::forStandardStreams();
        // The draw's waits for the clock are spent in the terminal's pauses, which attend to
        // signals and to a terminal that hangs up.
        posix::SystemClock clock(
            [&terminal](std::chrono::nanoseconds duration) { terminal.pause(duration); });
        posix::PosixFileSystem fileSystem;
        // The word list installed with the game, played when the current directory has none.
        std::optional<posix::PosixFileSystem> installedData = posix::installedData();
        app::playGame(terminal, clock, fileSystem, installedData ? &*installedData : nullptr);
    } catch (const console::ProgramEnd&) {
        // The terminal hung up as the program was ending: there is nothing left to show.
    } catch (const posix::EndingSignal& ending) {
        // The terminal has been handed back by now: the program ends as the signal asked.
        posix::dieOf(ending.number);
    } catch (const std::exception& failure) {
        // The terminal has been handed back by now: the message reaches a usable terminal.
        std::fputs(platform::failureLine(failure).c_str(), stderr);
        return 1;
    }
    return 0;
}
