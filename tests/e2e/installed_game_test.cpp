#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/file_bytes.h"
#include "support/game_process.h"
#include "support/temporary_directory.h"
#include "support/virtual_terminal.h"

namespace quirlane {
namespace {

using namespace std::chrono_literals;
using testing::fileBytes;
using testing::TemporaryDirectory;
using testing::VirtualTerminal;
namespace fs = std::filesystem;

struct CommandResult {
    int status = -1;
    std::string output;  // standard output and standard error together
};

CommandResult runCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result.output += buffer;
    }
    result.status = pclose(pipe);
    return result;
}

std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// What a player does after building: `cmake --install` into a prefix of their own, then the
// installed game played from a folder that holds a copy of the installed word list.
TEST(InstalledGame, PlaysAWholeGameFromAFolderHoldingACopyOfTheInstalledList) {
    const TemporaryDirectory prefix;
    const CommandResult install =
        runCommand(quoted(QUIRLANE_CMAKE) + " --install " + quoted(QUIRLANE_BUILD_DIR) +
                   " --prefix " + quoted(prefix.path()));
    ASSERT_EQ(install.status, 0) << install.output;

    const fs::path installedList = prefix.path() / "share/quirlane/list.qrl";
    EXPECT_EQ(fileBytes(installedList), fileBytes(fs::path(QUIRLANE_SOURCE_DIR) / "data/list.qrl"));
    EXPECT_EQ(fileBytes(prefix.path() / "share/man/man6/quirlane.6"),
              fileBytes(fs::path(QUIRLANE_SOURCE_DIR) / "man/quirlane.6"));
    EXPECT_TRUE(fs::is_regular_file(prefix.path() / "share/doc/quirlane/LICENSE"));

    const TemporaryDirectory folder;
    fs::copy_file(installedList, folder.path() / "list.qrl");
    testing::GameProcess game(prefix.path() / "bin/quirlane", folder.path());
    VirtualTerminal emulator;
    const auto shows = [&](int row, int column, std::u32string_view text) {
        return game.readScreenUntilText(emulator, row, column, text, 5s);
    };
    ASSERT_TRUE(shows(1, 15, U"Quirlane      version 1.20"));

    // The secret word is the list's draw: "give" shows it at row 10, column 30.
    game.terminal().type("give\r");
    ASSERT_TRUE(game.readScreenUntil(
        emulator, [&] { return emulator.rowText(10, 30, 35) != std::u32string(6, U' '); }, 5s));
    const std::string secretWord = testing::utf8(emulator.rowText(10, 30, 35));
    EXPECT_NE(fileBytes(installedList).find("\r\n " + secretWord + "\r\n"), std::string::npos)
        << secretWord << " is not a word of the list";

    game.terminal().type(secretWord + "\r");
    EXPECT_TRUE(shows(3, 3, testing::utf32(secretWord + "     6 ")));
    ASSERT_TRUE(shows(22, 17, U"------ Vous avez deviné le mot ! ------"));
    game.terminal().type("q");
    const std::optional<int> status = game.waitForExit(5s);
    ASSERT_TRUE(status.has_value()) << "the installed game did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

}  // namespace
}  // namespace quirlane
