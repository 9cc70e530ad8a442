#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "support/game_process.h"
#include "support/virtual_terminal.h"

namespace quirlane::testing {

// Whether `word` is one of the words of the list `listBytes`.
inline bool isAWordOf(const std::string& listBytes, const std::string& word) {
    return listBytes.find("\r\n " + word + "\r\n") != std::string::npos;
}

// Plays one whole game of the game at `binary`, started in `folder`: "give" shows the secret word
// on row 10 at column 30, the word is guessed, the win is shown, and Q quits with status 0.
// Returns the secret word, or nothing once a check has failed.
inline std::optional<std::string> playAGameWonWithTheGivenWord(
    const std::filesystem::path& binary, const std::filesystem::path& folder) {
    using namespace std::chrono_literals;
    GameProcess game(binary, folder);
    VirtualTerminal emulator;
    const auto shows = [&](int row, int column, std::u32string_view text) {
        return game.readScreenUntilText(emulator, row, column, text, 5s);
    };
    if (!shows(1, 15, U"Quirlane      version 1.20")) {
        ADD_FAILURE() << "no title; row 1 shows " << utf8(emulator.rowText(1));
        return std::nullopt;
    }
    game.terminal().type("give\r");
    if (!game.readScreenUntil(
            emulator, [&] { return emulator.rowText(10, 30, 35) != std::u32string(6, U' '); },
            5s)) {
        ADD_FAILURE() << "\"give\" showed no word";
        return std::nullopt;
    }
    const std::string secretWord = utf8(emulator.rowText(10, 30, 35));

    game.terminal().type(secretWord + "\r");
    EXPECT_TRUE(shows(3, 3, utf32(secretWord + "     6 "))) << utf8(emulator.rowText(3));
    if (!shows(22, 17, U"------ Vous avez deviné le mot ! ------")) {
        ADD_FAILURE() << "no win; row 22 shows " << utf8(emulator.rowText(22));
        return std::nullopt;
    }
    game.terminal().type("q");
    const std::optional<int> status = game.waitForExit(5s);
    if (!status) {
        ADD_FAILURE() << "the game did not end";
        return std::nullopt;
    }
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
    return secretWord;
}

}  // namespace quirlane::testing
