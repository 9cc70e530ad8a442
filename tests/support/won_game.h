#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/game_in_terminal.h"
#include "support/game_texts.h"
#include "support/virtual_terminal.h"

namespace quirlane::testing {

// Whether `word` is one of the words of the list `listBytes`.
inline bool isAWordOf(const std::string& listBytes, const std::string& word) {
    return listBytes.find("\r\n " + word + "\r\n") != std::string::npos;
}

// Plays one whole game of the game at `program`, started in the folder of `game`: "give" shows
// the secret word on row 10 at column 30, the word is guessed, the win is shown, and Q quits with
// status 0. Returns the secret word, or nothing once a check has failed.
inline std::optional<std::string> playAGameWonWithTheGivenWord(
    GameInTerminal& game, const std::filesystem::path& program) {
    // Whether the game got as far as `what`; a failure says where it stopped instead.
    const auto reached = [](const ::testing::AssertionResult& result, const char* what) {
        if (!result) {
            ADD_FAILURE() << "no " << what << ": " << result.message();
        }
        return static_cast<bool>(result);
    };
    game.start(program);
    if (!reached(game.waitForText(1, 15, shown::title), "title")) {
        return std::nullopt;
    }
    game.type("give\r");
    if (!reached(game.waitUntil(
                     [&] { return game.screen().rowText(10, 30, 35) != std::u32string(6, U' '); }),
                 "word shown by \"give\"")) {
        return std::nullopt;
    }
    const std::string secretWord = utf8(game.screen().rowText(10, 30, 35));

    game.type(secretWord + "\r");
    EXPECT_TRUE(game.waitForText(3, 3, utf32(secretWord + "     6 ")));
    if (!reached(game.waitForText(22, 17, shown::winMessage), "win")) {
        return std::nullopt;
    }
    game.type("q");
    EXPECT_TRUE(game.endsWithStatus(0));
    return secretWord;
}

}  // namespace quirlane::testing
