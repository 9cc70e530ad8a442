#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/french_locale.h"
#include "support/game_in_terminal.h"
#include "support/pipe_bytes.h"
#include "support/temporary_directory.h"

// What the tests of the installed game share: the environments that choose a language, the
// answers of a game that does not play, and the game as README's `cmake --install` installs it.
namespace quirlane::testing {

// What the game is told of the user's language, as a shell would set it, the French locale
// reachable: LC_ALL, LC_MESSAGES, LC_CTYPE and LANG (empty for unset, as the C library reads
// them), and nothing else of the tests' own environment that could choose a language.
inline std::vector<std::string> localeEnvironment(std::string_view lcAll,
                                                  std::string_view lcMessages,
                                                  std::string_view lcCtype, std::string_view lang) {
    return {"LOCPATH=" + frenchLocaleFolder().string(),
            "LC_ALL=" + std::string(lcAll),
            "LC_MESSAGES=" + std::string(lcMessages),
            "LC_CTYPE=" + std::string(lcCtype),
            "LANG=" + std::string(lang),
            "LANGUAGE="};
}

inline std::vector<std::string> inFrench() {
    return localeEnvironment("", "", "", "fr_FR.UTF-8");
}
inline std::vector<std::string> inEnglish() {
    return localeEnvironment("", "", "", "C");
}

// What a program answers without playing: its exit status, and what it wrote on its standard
// output and standard error, each a pipe of its own.
struct Answer {
    int status = -1;  // the exit status; -1 when it did not exit
    std::string output;
    std::string errors;
};

// The answer of `program` to `arguments` under `environment`. With `outputClosed`, its standard
// output is closed from the start.
inline Answer answerOf(const std::filesystem::path& program,
                       const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment, bool outputClosed = false) {
    std::array<int, 2> output{};
    std::array<int, 2> errors{};
    if (pipe2(output.data(), O_CLOEXEC) != 0 || pipe2(errors.data(), O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipes";
        return {};
    }
    GameInTerminal game;
    StartOptions options;
    options.arguments = arguments;
    options.environment = environment;
    options.outputFd = outputClosed ? StartOptions::closed : output[1];
    options.errorFd = errors[1];
    game.start(program, options);
    close(output[1]);
    close(errors[1]);
    Answer answer;
    answer.output = readAll(output[0]);
    answer.errors = readAll(errors[0]);
    close(output[0]);
    close(errors[0]);
    const std::optional<int> status = game.waitForExit();
    if (status && WIFEXITED(*status)) {
        answer.status = WEXITSTATUS(*status);
    }
    return answer;
}

inline const std::string englishUsage = "Usage: quirlane [--help | --version]\n";
inline const std::string frenchUsage = "Utilisation\u00a0: quirlane [--help | --version]\n";
inline const std::string englishRefusal =
    "quirlane: unknown option '--aide'\nTry 'quirlane --help' for more information.\n";
inline const std::string englishNoInstalledList =
    "  LIST.QRL in the current folder\n"
    "No list is installed with this game: put one, named list.qrl, in the folder\n"
    "you start the game in.\n";

// What a player does after building: README's `cmake --install` into a prefix of their own,
// which the build does once for all the tests (QUIRLANE_INSTALLED_GAME). The game starts in a
// folder of its own.
class InstalledGame : public ::testing::Test, protected GameInTerminal {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::is_regular_file(binary()))
            << "the build installs the game in " << prefix;
    }

    // From here on the test's installed game is a copy of its own, which it may change; the one
    // the build installed is every test's and changed by none.
    void changeACopy() {
        copy_.emplace();
        std::filesystem::copy(prefix, copy_->path(), std::filesystem::copy_options::recursive);
        prefix = copy_->path();
    }

    std::filesystem::path binary() const { return prefix / "bin/quirlane"; }
    std::filesystem::path installedList() const { return prefix / "share/quirlane/list.qrl"; }

    std::filesystem::path prefix = QUIRLANE_INSTALLED_GAME;

private:
    std::optional<TemporaryDirectory> copy_;
};

}  // namespace quirlane::testing
