#include "platform/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/installed_data.h"

namespace quirlane::platform {

namespace {

constexpr std::string_view versionLine = "quirlane " QUIRLANE_VERSION "\n";
constexpr std::string_view helpHint = "Try 'quirlane --help' for more information.\n";

// An argument as it can be shown in a terminal: bytes outside printable ASCII, escape sequences
// among them, are written as \xHH, so that a message never sends the terminal a command.
std::string shown(std::string_view argument) {
    std::string text;
    for (const char c : argument) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            text += c;
        } else {
            constexpr std::string_view digits = "0123456789abcdef";
            text += "\\x";
            text += digits[byte >> 4];
            text += digits[byte & 0x0F];
        }
    }
    return text;
}

// The installed list, as a path without its "..": where the help says to look. Nothing when the
// game cannot tell where its own file is.
std::optional<std::string> installedListPath() {
    const std::optional<std::string> folder = installedDataFolder();
    if (!folder) {
        return std::nullopt;
    }
    return (std::filesystem::path(*folder) / "list.qrl").lexically_normal().string();
}

// Writes all of `text` to `stream`; false, with errno set, when it cannot.
bool writeAll(std::FILE* stream, std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
           std::fflush(stream) == 0;
}

// The help's text, which names `installedList`, when known, as the list installed with the game.
std::string helpText(const std::optional<std::string>& installedList) {
    std::string text =
        "Usage: quirlane [--help | --version]\n"
        "\n"
        "Quirlane is a word-guessing game in French for a terminal of 80 x 25 or more:\n"
        "find the secret word of six letters. Each guess is written on the board with\n"
        "the number of its letters that stand in the right place. Type \"give\" to see\n"
        "the word.\n"
        "\n"
        "To leave the game, type \"stop\", then Q; or press Ctrl-C.\n"
        "\n"
        "The word list is read at start from the first of these files that exists:\n"
        "  list.qrl in the current folder\n"
        "  LIST.QRL in the current folder\n"
        "  ";
    if (installedList) {
        text += *installedList + ", ";
    }
    text +=
        "the list installed with the game\n"
        "\n"
        "Options:\n"
        "  -h, --help     show this help and exit\n"
        "  -V, --version  show the version and exit\n"
        "\n"
        "The manual tells the whole game: man 6 quirlane\n";
    return text;
}

}  // namespace

CommandLine readCommandLine(std::span<const char* const> arguments) {
    for (const std::string_view argument : arguments) {
        if (argument == "-h" || argument == "--help") {
            return {CommandLine::Request::showHelp, {}};
        }
        if (argument == "-V" || argument == "--version") {
            return {CommandLine::Request::showVersion, {}};
        }
        if (argument.size() > 1 && argument.front() == '-') {
            return {CommandLine::Request::refuse, "unknown option '" + shown(argument) + "'"};
        }
        return {CommandLine::Request::refuse, "unexpected argument '" + shown(argument) + "'"};
    }
    return {};
}

std::optional<int> answer(const CommandLine& command) {
    switch (command.request) {
        case CommandLine::Request::play:
            break;
        case CommandLine::Request::showHelp:
        case CommandLine::Request::showVersion: {
            const std::string text = command.request == CommandLine::Request::showHelp
                                         ? helpText(installedListPath())
                                         : std::string(versionLine);
            if (!writeAll(stdout, text)) {
                std::fprintf(stderr, "quirlane: cannot write to standard output: %s\n",
                             std::strerror(errno));
                return 1;
            }
            return 0;
        }
        case CommandLine::Request::refuse:
            // A refusal that cannot be written still ends with its status: there is nowhere
            // else to say it.
            writeAll(stderr, "quirlane: " + command.refusal + "\n" + std::string(helpHint));
            return 2;
    }
    return std::nullopt;
}

}  // namespace quirlane::platform
