#pragma once

#include <optional>
#include <span>
#include <string>

namespace quirlane::posix {

// What the program's arguments ask of it.
struct CommandLine {
    enum class Request { play, showHelp, showVersion, refuseOption, refuseArgument };

    Request request = Request::play;
    std::string refused;  // for the refusals: the argument refused, as it was given
};

// Reads the arguments that follow the program's name, in order: the first that is an option
// decides, and anything else is refused. With no arguments the game is played.
CommandLine readCommandLine(std::span<const char* const> arguments);

// Answers a command line that does not ask for a game, on standard output or, for a refusal, on
// standard error, in the language setUpProgramMessages chose, without touching the terminal, and
// gives the program's exit status: 0, 1 when the answer cannot be written, 2 for a refusal.
// Nothing when the game is to be played.
std::optional<int> answer(const CommandLine& command);

}  // namespace quirlane::posix
