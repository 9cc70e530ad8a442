#include "platform/command_answer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/help_text.h"
#include "platform/message_format.h"
#include "platform/translated.h"
#include "version.h"

namespace quirlane::platform {

namespace {

// What is wrong with the command line, in a line of the program's own, and where to learn more.
std::string refusalText(const CommandLine& command) {
    const std::string argument = escapedForTerminal(command.refused);
    const std::string what =
        command.request == CommandLine::Request::refuseOption
            ? formatted(translated("unknown option '%s'"), argument.c_str())
            : formatted(translated("unexpected argument '%s'"), argument.c_str());
    return programLine(what) + translated("Try 'quirlane --help' for more information.\n");
}

// Writes all of `text` to `stream`; false, with errno set, when it cannot.
bool writeAll(std::FILE* stream, std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
           std::fflush(stream) == 0;
}

}  // namespace

std::optional<int> answer(const CommandLine& command,
                          const std::optional<std::string>& installedList, Manual manual) {
    switch (command.request) {
        case CommandLine::Request::play:
            break;
        case CommandLine::Request::showHelp:
        case CommandLine::Request::showVersion: {
            const std::string text = command.request == CommandLine::Request::showHelp
                                         ? helpText(installedList, manual)
                                         : "quirlane " + std::string(version) + "\n";
            if (!writeAll(stdout, text)) {
                const int error = errno;
                const std::string line = programLine(withReason(
                    translated("cannot write to standard output"), std::strerror(error)));
                writeAll(stderr, line);
                return 1;
            }
            return 0;
        }
        case CommandLine::Request::refuseOption:
        case CommandLine::Request::refuseArgument:
            // A refusal that cannot be written still ends with its status: there is nowhere
            // else to say it.
            writeAll(stderr, refusalText(command));
            return 2;
    }
    return std::nullopt;
}

}  // namespace quirlane::platform
