#include <windows.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/play_game.h"
#include "console/program_end.h"
#include "platform/command_answer.h"
#include "platform/command_line.h"
#include "platform/failure_line.h"
#include "windows/clock.h"
#include "windows/command_arguments.h"
#include "windows/console_state.h"
#include "windows/console_window.h"
#include "windows/control_events.h"
#include "windows/crash_handlers.h"
#include "windows/installed_list.h"
#include "windows/program_messages.h"
#include "windows/windows_file.h"

int main() {
    using namespace quirlane;
    windows::installCrashHandlers();
    // The program's messages are UTF-8: the console reads them so for as long as it runs.
    const windows::Utf8OutputCodePage codePage;
    windows::setUpProgramMessages();
    try {
        // Asked for help, the version or something the game does not know, it answers without
        // touching the console's window.
        const std::vector<std::string> arguments = windows::commandArguments();
        std::vector<const char*> argumentTexts;
        for (const std::string& argument : arguments) {
            argumentTexts.push_back(argument.c_str());
        }
        const platform::CommandLine command = platform::readCommandLine(argumentTexts);
        if (command.request != platform::CommandLine::Request::play) {
            return *platform::answer(command, windows::installedListPath(),
                                     platform::Manual::guidesBesideTheGame);
        }
        const windows::ControlEvents events;
        windows::ConsoleWindow console(GetStdHandle(STD_INPUT_HANDLE),
                                       GetStdHandle(STD_OUTPUT_HANDLE), events);
        // The draw's waits for the clock are spent in the console's pauses, which attend to its
        // keys and its control events.
        windows::SystemClock clock(
            [&console](std::chrono::nanoseconds duration) { console.pause(duration); });
        windows::WindowsFileSystem fileSystem;
        // The word list beside the game's program, played when the current folder has none.
        std::optional<windows::WindowsFileSystem> installedData = windows::installedData();
        app::playGame(console, clock, fileSystem, installedData ? &*installedData : nullptr);
    } catch (const console::ProgramEnd&) {
        // The console's input ended as the program was ending: there is nothing left to show.
    } catch (const windows::EndingEvent&) {
        // The console has been handed back by now: a closing window may go, and the program ends
        // as Ctrl-C ends a program on Windows.
        windows::ControlEvents::consoleHandedBack();
        return static_cast<int>(windows::controlCExitStatus);
    } catch (const std::exception& failure) {
        // The console has been handed back by now: the message reaches a usable console.
        std::fputs(platform::failureLine(failure).c_str(), stderr);
        return 1;
    }
    return 0;
}
