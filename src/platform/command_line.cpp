/*
 * Sorts the command line by its first argument alone: each path through the loop body returns, so
 * "-h foo" shows the help and "foo" is never looked at.
 */
#include "platform/command_line.h"

#include <span>
#include <string>
#include <string_view>

namespace quirlane::platform {

CommandLine readCommandLine(std::span<const char* const> arguments) {
    for (const std::string_view argument : arguments) {
        if (argument == "-h" || argument == "--help") {
            return {CommandLine::Request::showHelp, {}};
        }
        if (argument == "-V" || argument == "--version") {
            return {CommandLine::Request::showVersion, {}};
        }
        // The size test keeps front() off an empty argument, and leaves a lone "-" to be refused
        // as an argument; "--" is refused as an option.
        if (argument.size() > 1 && argument.front() == '-') {
            return {CommandLine::Request::refuseOption, std::string(argument)};
        }
        return {CommandLine::Request::refuseArgument, std::string(argument)};
    }
    return {};
}

}  // namespace quirlane::platform
