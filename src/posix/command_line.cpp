#include "posix/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "console/error_number.h"
#include "posix/installed_data.h"
#include "posix/posix_file.h"
#include "posix/program_messages.h"
#include "version.h"

namespace quirlane::posix {

namespace {

constexpr std::string_view listName = "list.qrl";

// An argument or a path as it can be shown in a terminal: bytes outside printable ASCII, escape
// sequences among them, are written as \xHH, so that a message never sends the terminal a command.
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
// game has no such file to fall back on: it was never installed, the list was removed since, it
// is not one the game trusts, or the game cannot tell where its own file is. Anything else of that
// name is the game's to read, even a folder, which the game then reports as a list it cannot read.
std::optional<std::string> installedListPath() {
    std::optional<PosixFileSystem> installed = installedData();
    if (!installed) {
        return std::nullopt;
    }
    // Looked for as the game looks for it, through the same file system: missing, or on a way
    // that leads to no file, there is none.
    const auto opened = installed->openForReading(std::string(listName));
    if (const console::ErrorNumber* failure = std::get_if<console::ErrorNumber>(&opened);
        failure && (*failure == console::ErrorNumber::fileNotFound ||
                    *failure == console::ErrorNumber::pathNotFound)) {
        return std::nullopt;
    }
    return (std::filesystem::path(installed->folder()) / listName).lexically_normal().string();
}

// Writes all of `text` to `stream`; false, with errno set, when it cannot.
bool writeAll(std::FILE* stream, std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
           std::fflush(stream) == 0;
}

// The help's text, which names `installedList`, when there is one, as the list installed with the
// game, shown as refused arguments are: an install folder's name could hold escape sequences. Every
// line fits a terminal of 80 columns, in every language, with the list of Debian's package
// (/usr/share/games/quirlane/list.qrl).
std::string helpText(const std::optional<std::string>& installedList) {
    std::string text = translated("Usage: quirlane [--help | --version]\n");
    text += '\n';
    text += translated(
        "Quirlane is a word-guessing game in French for a terminal of 80 x 24 or more\n"
        "(80 x 25 when a lost game is taken back with A again and again): find the\n"
        "secret word of six letters. Each guess is written on the board with the number\n"
        "of its letters that stand in the right place. Type \"give\" to see the word.\n");
    text += '\n';
    text += translated("To leave the game, type \"stop\", then Q; or press Ctrl-C.\n");
    text += '\n';
    text += translated(
        "The word list is read at start from the first of these files that exists:\n"
        "  list.qrl in the current folder\n"
        "  LIST.QRL in the current folder\n");
    if (installedList) {
        // TRANSLATORS: the last of the files the word list is read from, after "list.qrl in the
        // current folder" and "LIST.QRL in the current folder".
        text += formatted(translated("  %s, the list installed with the game\n"),
                          shown(*installedList).c_str());
    } else {
        text += translated(
            "No list is installed with this game: put one, named list.qrl, in the folder\n"
            "you start the game in.\n");
    }
    text += '\n';
    text += translated(
        "Options:\n"
        "  -h, --help     show this help and exit\n"
        "  -V, --version  show the version and exit\n");
    text += '\n';
    text += translated("The manual tells the whole game: man 6 quirlane\n");
    return text;
}

// What is wrong with the command line, in a line of the program's own, and where to learn more.
std::string refusalText(const CommandLine& command) {
    const std::string argument = shown(command.refused);
    const std::string what =
        command.request == CommandLine::Request::refuseOption
            ? formatted(translated("unknown option '%s'"), argument.c_str())
            : formatted(translated("unexpected argument '%s'"), argument.c_str());
    return programLine(what) + translated("Try 'quirlane --help' for more information.\n");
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
            return {CommandLine::Request::refuseOption, std::string(argument)};
        }
        return {CommandLine::Request::refuseArgument, std::string(argument)};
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

}  // namespace quirlane::posix
