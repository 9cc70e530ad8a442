#include "game/guessing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/game_texts.h"
#include "support/screen_text.h"
#include "support/scripted_terminal.h"

namespace quirlane::game {
namespace {

using console::CellColours;
using console::ScreenPosition;
using testing::blankRow;
using testing::lossMessage;
using testing::prompt;
using testing::rowText;
using testing::winMessage;

constexpr CellColours white{15, 0, false};

// Wrong guess number i, each its own: "g01xyz", "g02xyz", ...
std::string wrongGuess(int i) {
    char guess[8];
    std::snprintf(guess, sizeof guess, "g%02dxyz", i);
    return guess;
}

// The text of a board line: a guess and its count in the first board column, and one in the
// second.
std::string boardLineText(const std::string& first, char firstCount, const std::string& second = "",
                          char secondCount = ' ') {
    std::string line(80, ' ');
    line.replace(2, 6, first);
    line[13] = firstCount;
    if (!second.empty()) {
        line.replace(29, 6, second);
        line[40] = secondCount;
    }
    return line;
}

// The guessing of a game whose secret word is "maison", on the real screen and line entry, in
// the colour the game flow leaves set before it.
class Guessing : public ::testing::Test {
protected:
    Guessing() { screen.setForeground(15); }

    GuessOutcome play() {
        GuessingRound guessing(screen, input);
        return guessing.play(board, "maison", splitSecretWord("maison"));
    }
    void typeLine(const std::string& line) { terminal.thenType(line + "\r"); }
    void typeWrongGuesses(int first, int last) {
        for (int i = first; i <= last; ++i) {
            typeLine(wrongGuess(i));
        }
    }
    std::string textAt(int row, int column, std::size_t length) const {
        return rowText(screen, row).substr(static_cast<std::size_t>(column - 1), length);
    }

    console::TextScreen screen;
    testing::ScriptedTerminal terminal;
    console::KeyboardInput input{screen, terminal};
    Board board;
};

TEST_F(Guessing, APromptOnABlankRowTwoAndTypingFromColumn67) {
    screen.placeCursor(2, 1);
    screen.writeText(std::string(80, '#'));
    screen.placeCursor(3, 1);
    screen.writeText("row three stays");
    typeLine("stop");
    EXPECT_EQ(play(), GuessOutcome::Stopped);

    const console::TextScreen& atPrompt = terminal.screensShown().at(0);
    EXPECT_EQ(rowText(atPrompt, 2), blankRow(prompt));
    EXPECT_EQ(rowText(atPrompt, 3), blankRow("row three stays"));
    EXPECT_EQ(atPrompt.cursor(), (ScreenPosition{2, 67}));
    EXPECT_EQ(atPrompt.cell(2, 1).colours, white);
}

TEST_F(Guessing, TheRightWordCountsSixAndWinsInBlinkingYellow) {
    typeLine("maison");
    EXPECT_EQ(play(), GuessOutcome::Won);

    EXPECT_EQ(rowText(screen, 3), boardLineText("maison", '6'));
    EXPECT_EQ(rowText(screen, 22), blankRow(std::string(16, ' ') + winMessage));
    for (int column = 17; column <= 55; ++column) {
        EXPECT_EQ(screen.cell(22, column).colours, (CellColours{14, 0, true})) << column;
    }
    EXPECT_EQ(screen.cell(3, 3).colours, white);
    EXPECT_EQ(testing::coloursOfTheNextWrite(screen), white);
    EXPECT_EQ(board.matchCount, 6);
    EXPECT_EQ(board.row, 4);
}

TEST(CountMatches, CountsOnlyEqualBytesAtTheSamePosition) {
    const SecretLetters secret = splitSecretWord("maison");
    const std::pair<std::string, int> cases[] = {
        {"maison", 6}, {"MAISON", 0},  // a capital never matches a small letter
        {"maisoN", 5}, {"nosiam", 0},  // the right letters in the wrong places count nothing
        {"aaaaaa", 1},                 // a letter six times counts where the word has it
        {"ma son", 5}, {std::string("mai\0on", 6), 5},
        {"??????", 0},
    };
    for (const auto& [guess, count] : cases) {
        EXPECT_EQ(countMatches(guess, secret), count) << '"' << guess << '"';
    }
}

TEST_F(Guessing, TheBoardFillsTheFirstColumnThenTheSecondAndThe38thWrongGuessLoses) {
    typeWrongGuesses(1, 38);
    EXPECT_EQ(play(), GuessOutcome::Lost);

    EXPECT_EQ(rowText(screen, 3), boardLineText(wrongGuess(1), '0', wrongGuess(20), '0'));
    EXPECT_EQ(rowText(screen, 21), boardLineText(wrongGuess(19), '0', wrongGuess(38), '0'));
    EXPECT_EQ(rowText(screen, 22), blankRow(std::string(16, ' ') + lossMessage + "maison"));
    for (int column = 17; column <= 54; ++column) {
        EXPECT_EQ(screen.cell(22, column).colours, (CellColours{14, 0, false})) << column;
    }
    // The menu that follows sets its own colours.
    EXPECT_EQ(testing::coloursOfTheNextWrite(screen), (CellColours{14, 0, false}));
    EXPECT_EQ(board.row, 22);
    EXPECT_EQ(board.column, 30);

    // The 20th guess went to the top of the second column.
    const console::TextScreen& after20 = terminal.screensShown().at(20);
    EXPECT_EQ(rowText(after20, 3), boardLineText(wrongGuess(1), '0', wrongGuess(20), '0'));
}

TEST_F(Guessing, ARightGuessInTheLastFreeRowStillWins) {
    typeWrongGuesses(1, 37);
    typeLine("maison");
    EXPECT_EQ(play(), GuessOutcome::Won);
    EXPECT_EQ(textAt(21, 30, 13), "maison     6 ");
    EXPECT_EQ(textAt(22, 17, 39), winMessage);
}

TEST_F(Guessing, GiveShowsTheWordAtRow10Column30AndTheGameGoesOn) {
    typeWrongGuesses(1, 27);  // the second column's row 10 holds guess 27
    typeLine("give");
    typeLine("stop");
    EXPECT_EQ(play(), GuessOutcome::Stopped);
    // The word covers the guess; the guess's count stays.
    EXPECT_EQ(rowText(screen, 10), boardLineText(wrongGuess(8), '0', "maison", '0'));
    EXPECT_EQ(board.row, 11);
}

// Commands are whole texts, case-sensitive; a command between double quotes or after blanks is
// the command, since the line's first text item is compared.
TEST_F(Guessing, TextsThatAreNeitherCommandsNorSixBytesChangeNothing) {
    const char* const ignored[] = {"",     "STOP", "Stop", "stop ",   "give ",
                                   "GIVE", "-5 ",  "mais", "maisons", "m,aison"};
    for (const char* line : ignored) {
        typeLine(line);
    }
    typeLine("  \"stop\"");
    EXPECT_EQ(play(), GuessOutcome::Stopped);
    for (int row = 3; row <= 25; ++row) {
        EXPECT_EQ(rowText(screen, row), blankRow()) << "row " << row;
    }
    // Each prompt came on a blanked row 2.
    for (const console::TextScreen& shown : terminal.screensShown()) {
        EXPECT_EQ(rowText(shown, 2), blankRow(prompt));
    }
    EXPECT_EQ(board.row, 3);
    EXPECT_EQ(board.column, 3);
}

TEST_F(Guessing, EraseNeedsFiveGuessesInTheFirstColumn) {
    typeWrongGuesses(1, 4);
    typeLine("-5");
    typeLine(wrongGuess(5));
    typeLine("-5");
    typeLine("maison");
    EXPECT_EQ(play(), GuessOutcome::Won);
    // After four guesses nothing happened; after five, rows 3 to 8 were blanked and the next
    // guess took row 3.
    const console::TextScreen& afterFirstErase = terminal.screensShown().at(5);
    EXPECT_EQ(rowText(afterFirstErase, 6), boardLineText(wrongGuess(4), '0'));
    EXPECT_EQ(rowText(screen, 3), boardLineText("maison", '6'));
    for (int row = 4; row <= 8; ++row) {
        EXPECT_EQ(rowText(screen, row), blankRow()) << "row " << row;
    }
}

TEST_F(Guessing, EraseInTheSecondColumnBlanksTheFirstColumnsRows) {
    typeWrongGuesses(1, 24);  // five in the second column
    typeLine("-5");
    typeLine("maison");
    EXPECT_EQ(play(), GuessOutcome::Won);
    // Rows 3 to 8 lost their first-column guesses; the second column's stay until written over.
    EXPECT_EQ(rowText(screen, 3), boardLineText("      ", ' ', "maison", '6'));
    EXPECT_EQ(rowText(screen, 4), boardLineText("      ", ' ', wrongGuess(21), '0'));
    EXPECT_EQ(rowText(screen, 7), boardLineText("      ", ' ', wrongGuess(24), '0'));
    EXPECT_EQ(rowText(screen, 8), blankRow());
    EXPECT_EQ(rowText(screen, 9), boardLineText(wrongGuess(7), '0'));
}

// Only going back to a lost game again and again pushes the board this far.
TEST_F(Guessing, AGuessThatWouldStandBelowTheScreenIsNotWritten) {
    board = {26, 30, 0};
    typeLine("give");
    typeLine("abcdef");
    EXPECT_EQ(play(), GuessOutcome::OffTheScreen);
    EXPECT_EQ(textAt(10, 30, 6), "maison");  // commands still work
    for (int row = 20; row <= 25; ++row) {
        EXPECT_EQ(rowText(screen, row), blankRow()) << "row " << row;
    }
}

TEST_F(Guessing, AnEraseThatWouldStartBelowTheScreenIsNotDone) {
    board = {26, 30, 0};
    typeLine("-5");
    EXPECT_EQ(play(), GuessOutcome::OffTheScreen);
}

TEST_F(Guessing, EraseFromTheLastRowBringsTheBoardBackUp) {
    board = {25, 30, 0};
    typeLine("-5");
    typeLine("abcdef");
    typeLine("stop");
    EXPECT_EQ(play(), GuessOutcome::Stopped);
    EXPECT_EQ(textAt(20, 30, 13), "abcdef     0 ");
    EXPECT_EQ(board.row, 21);
}

}  // namespace
}  // namespace quirlane::game
