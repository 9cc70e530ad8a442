#pragma once

#include <span>
#include <string>

namespace quirlane::platform {

// What the program's arguments ask of it.
struct CommandLine {
    enum class Request { play, showHelp, showVersion, refuseOption, refuseArgument };

    Request request = Request::play;
    std::string refused;  // for the refusals: the argument refused, as it was given
};

// Reads the arguments that follow the program's name, in order: the first that is an option
// decides, and anything else is refused. With no arguments the game is played.
CommandLine readCommandLine(std::span<const char* const> arguments);

}  // namespace quirlane::platform
