#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "e2e/windows/windows_game.h"
#include "support/game_texts.h"
#include "support/screen_text.h"
#include "support/virtual_terminal.h"
#include "support/word_lists.h"

namespace quirlane {
namespace {

using namespace std::chrono_literals;
using console::ScreenPosition;

using testing::menuRow;
using testing::oneWordList;
using testing::shown::endMenuLine;
using testing::shown::infoMenuLine;
using testing::shown::prompt;
using testing::shown::winMenuLine;

const std::u32string blankRow(80, U' ');

// The Windows game under wine, played as e2e/game_test.cpp plays the Linux game; a list of two
// lines draws its second line's word, maison.
class WindowsPlayedGame : public ::testing::Test, protected testing::WindowsGameInTerminal {
protected:
    // Starts the game in a window a shell has filled with its lines, its cursor on the last row,
    // as after any command: the game's screen must cover them all.
    ::testing::AssertionResult startAfterTheShellsLines() {
        for (int line = 1; line <= 30; ++line) {
            screen().feed("$ echo line " + std::to_string(line) + "\r\nline " +
                          std::to_string(line) + "\r\n");
        }
        screen().feed("$ quirlane.exe\r\n");
        writeList(oneWordList);
        startUnderWine();
        return waitForText(2, 1, prompt);
    }
    // The game has ended with exit status 0, the cursor shown at `cursor`, the terminal as it
    // was.
    void expectEndedWithCursorAt(ScreenPosition cursor) {
        ASSERT_TRUE(endsWithStatus(0));
        EXPECT_TRUE(settingsHandedBackOnceTheHostEnds());
        EXPECT_EQ(screen().cursor(), cursor);
        EXPECT_TRUE(screen().cursorVisible());
    }
    // A menu's line: the capitals that choose in light red, the rest in white.
    void expectMenuColours(const std::u32string& line) {
        for (int column = 1; column <= static_cast<int>(line.size()); ++column) {
            const char32_t glyph = line[static_cast<std::size_t>(column - 1)];
            EXPECT_TRUE(
                showsInColour(menuRow, column, column, glyph >= U'A' && glyph <= U'Z' ? 12 : 15));
        }
    }
    std::u32string menuRowStart(const std::u32string& line) {
        return screen().rowText(menuRow, 1, static_cast<int>(line.size()));
    }
};

TEST_F(WindowsPlayedGame, FromTheFirstScreenToAWinTheInformationScreenAndQuitting) {
    ASSERT_TRUE(startAfterTheShellsLines());
    readUntilQuiet();
    EXPECT_EQ(screen().rowText(1),
              std::u32string(14, U' ') + testing::shown::title + std::u32string(40, U' '));
    EXPECT_EQ(screen().rowText(2), prompt + std::u32string(80 - prompt.size(), U' '));
    for (int row = 3; row <= 25; ++row) {
        EXPECT_EQ(screen().rowText(row), blankRow) << "row " << row << " shows the shell's";
    }
    EXPECT_TRUE(showsInColour(1, 15, 40, 1));
    EXPECT_TRUE(showsInColour(2, 1, 61, 15));
    EXPECT_EQ(screen().cursor(), (ScreenPosition{2, 67}));
    EXPECT_TRUE(screen().cursorVisible());

    type("abcdef\r");
    EXPECT_TRUE(waitForText(3, 3, U"abcdef     0 "));
    type("maisoX\r");
    EXPECT_TRUE(waitForText(4, 3, U"maisoX     5 "));
    EXPECT_TRUE(showsInColour(4, 3, 15, 15));
    EXPECT_EQ(screen().rowText(2, 67, 80), std::u32string(14, U' ')) << "the guess stayed typed";
    type("maison\r");
    EXPECT_TRUE(waitForText(menuRow, 1, winMenuLine));
    readUntilQuiet();
    EXPECT_EQ(screen().rowText(5, 3, 15), U"maison     6 ");
    EXPECT_TRUE(showsInColour(22, 17, 55, 14));
    expectMenuColours(winMenuLine);
    EXPECT_FALSE(screen().cursorVisible());

    type("i");
    EXPECT_TRUE(waitForText(menuRow, 1, infoMenuLine + U" "));
    readUntilQuiet();
    const auto& infoLines = testing::shown::infoScreenLines;
    for (int row = 1; row <= static_cast<int>(infoLines.size()); ++row) {
        const std::u32string& line = infoLines[static_cast<std::size_t>(row - 1)];
        EXPECT_EQ(screen().rowText(row), line + std::u32string(80 - line.size(), U' '));
        EXPECT_TRUE(showsInColour(row, 1, 80, 15));
    }
    for (int row = static_cast<int>(infoLines.size()) + 1; row < menuRow; ++row) {
        EXPECT_EQ(screen().rowText(row), blankRow) << "row " << row;
    }
    expectMenuColours(infoMenuLine);
    type("q");
    // The menu's line ends where its cursor stood: the shell's prompt comes on a line of its own.
    expectEndedWithCursorAt({menuRow + 1, 1});
    EXPECT_EQ(menuRowStart(infoMenuLine), infoMenuLine);
}

// The console has no blinking: the game draws the message shown and hidden in turn, every half
// second, which the console host sends the terminal as it does any other change. Both are seen
// within a few turns, and the rest of the screen stays.
TEST_F(WindowsPlayedGame, TheWinMessageBlinksByBeingDrawnShownAndHiddenInTurn) {
    ASSERT_TRUE(startAfterTheShellsLines());
    type("maison\r");
    ASSERT_TRUE(waitForText(menuRow, 1, winMenuLine));
    const std::u32string& message = testing::shown::winMessage;
    const int lastColumn = 17 + static_cast<int>(message.size()) - 1;
    const auto messageShows = [&](const std::u32string& text) {
        return [this, text, lastColumn] { return screen().rowText(22, 17, lastColumn) == text; };
    };
    for (int turn = 0; turn < 2; ++turn) {
        EXPECT_TRUE(waitUntil(messageShows(std::u32string(message.size(), U' ')), 3s))
            << "the message is never hidden";
        EXPECT_EQ(screen().rowText(3, 3, 15), U"maison     6 ");
        EXPECT_EQ(menuRowStart(winMenuLine), winMenuLine);
        EXPECT_TRUE(waitUntil(messageShows(message), 3s)) << "the message is never shown again";
        EXPECT_TRUE(showsInColour(22, 17, lastColumn, 14));
    }
    EXPECT_FALSE(screen().cursorVisible());
    type("q");
    expectEndedWithCursorAt({menuRow + 1, 1});
}

// "give" shows the secret word on row 10 at column 30; "-5" takes back the last five guesses,
// blanking their rows, and the next guess takes the first of them again.
TEST_F(WindowsPlayedGame, GiveShowsTheSecretWordAndMinusFiveTakesBackFiveGuesses) {
    ASSERT_TRUE(startAfterTheShellsLines());
    type("give\r");
    EXPECT_TRUE(waitForText(10, 30, U"maison"));
    EXPECT_TRUE(showsInColour(10, 30, 35, 15));
    EXPECT_TRUE(waitForText(2, 67, std::u32string(14, U' ')));
    EXPECT_EQ(screen().rowText(3), blankRow) << "\"give\" is no guess";

    // Each guess has one more letter in the right place than the one before.
    const char* guesses[] = {"abcdef", "mxxxxx", "maxxxx", "maixxx", "maisxx"};
    for (int guess = 0; guess < 5; ++guess) {
        type(std::string(guesses[guess]) + "\r");
        EXPECT_TRUE(waitForText(
            3 + guess, 3,
            testing::utf32(std::string(guesses[guess]) + "     " + std::to_string(guess) + " ")));
    }
    type("-5\r");
    EXPECT_TRUE(waitUntil([this] {
        for (int row = 3; row <= 8; ++row) {
            if (screen().rowText(row) != blankRow) {
                return false;
            }
        }
        return true;
    })) << "row 3 still shows \""
        << testing::utf8(screen().rowText(3)) << '"';
    EXPECT_EQ(screen().rowText(10, 30, 35), U"maison");

    type("maison\r");
    EXPECT_TRUE(waitForText(menuRow, 1, winMenuLine));
    EXPECT_EQ(screen().rowText(3, 3, 15), U"maison     6 ");
    EXPECT_EQ(screen().rowText(4), blankRow);
    type("q");
    expectEndedWithCursorAt({menuRow + 1, 1});
}

// "stop" brings the end menu: Cancel goes back to the game as it was, New game clears the board
// and draws again, Informations shows the information screen with its own menu.
TEST_F(WindowsPlayedGame, StopBringsTheEndMenuWhoseChoicesEachDoTheirs) {
    ASSERT_TRUE(startAfterTheShellsLines());
    type("abcdef\rstop\r");
    EXPECT_TRUE(waitForText(menuRow, 1, endMenuLine + U" "));
    readUntilQuiet();
    expectMenuColours(endMenuLine);
    EXPECT_FALSE(screen().cursorVisible());

    type("a");
    EXPECT_TRUE(waitForText(menuRow, 1, blankRow));
    EXPECT_TRUE(waitUntil([this] { return screen().cursorVisible(); }));
    EXPECT_EQ(screen().cursor(), (ScreenPosition{2, 67}));
    type("maisoX\r");
    EXPECT_TRUE(waitForText(4, 3, U"maisoX     5 "));
    EXPECT_EQ(screen().rowText(3, 3, 15), U"abcdef     0 ");

    type("stop\rn");
    EXPECT_TRUE(waitForText(3, 1, blankRow));
    EXPECT_TRUE(waitForText(2, 1, prompt));
    EXPECT_TRUE(waitForText(4, 1, blankRow));
    EXPECT_TRUE(waitForText(menuRow, 1, blankRow));

    type("stop\ri");
    EXPECT_TRUE(waitForText(menuRow, 1, infoMenuLine + U" "));
    EXPECT_TRUE(waitForText(1, 1, testing::shown::infoScreenLines[0]));
    type("n");
    EXPECT_TRUE(waitForText(2, 1, prompt));
    EXPECT_TRUE(waitForText(menuRow, 1, blankRow));
    type("stop\rQ");
    expectEndedWithCursorAt({menuRow + 1, 1});
    EXPECT_EQ(menuRowStart(endMenuLine), endMenuLine);
}

// Keys as the terminal sends them, none of them the menu's, each of which the console host turns
// into its key event: arrows, function keys, Ctrl-S and Ctrl-Q (no flow control while the host
// runs), Tab and a lone Esc.
TEST_F(WindowsPlayedGame, TheEndMenuIgnoresOtherKeysAndQuitsLeavingTheCursorOnRow24) {
    ASSERT_TRUE(startAfterTheShellsLines());
    type("stop\r");
    EXPECT_TRUE(waitForText(menuRow, 1, endMenuLine + U" "));
    type("\x1b[A\x1bOP\x1b[15~\x13\x11x1\r\t");
    type("\x1b");
    EXPECT_FALSE(waitForExit(500ms).has_value());
    readUntilQuiet();
    EXPECT_EQ(menuRowStart(endMenuLine + U" "), endMenuLine + U" ");
    EXPECT_EQ(screen().rowText(24), blankRow);
    type("Q");
    expectEndedWithCursorAt({menuRow + 1, 1});
    EXPECT_EQ(screen().rowText(2, 1, static_cast<int>(prompt.size())), prompt);
}

}  // namespace
}  // namespace quirlane
