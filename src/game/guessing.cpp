#include "game/guessing.h"

#include "game/game_colours.h"
#include "game/shown_texts.h"

namespace quirlane::game {

namespace {

constexpr std::string_view stopCommand = "stop";
constexpr std::string_view giveCommand = "give";
constexpr std::string_view eraseCommand = "-5";

constexpr std::int16_t promptRow = 2;
constexpr std::int16_t messageRow = 22;
constexpr std::int16_t messageColumn = 17;
constexpr std::int16_t givenWordRow = 10;
constexpr std::int16_t givenWordColumn = 30;
// A guess's count stands this many columns right of the guess.
constexpr int countOffset = 10;
// The first column holds rows 3 to 21; a guess that reaches this row in the second ends the game.
constexpr int rowBelowBoard = 22;

// "-5" takes back the last five guesses; it needs five in the current column. It blanks six
// rows, from the row the next guess would take up to the fifth-last guess's row.
constexpr int guessesTakenBack = 5;
constexpr int rowsErased = guessesTakenBack + 1;
constexpr int lowestRowToErase = Board::firstRow + guessesTakenBack;
constexpr std::size_t erasedWidth = 14;

// A board row or column as the screen takes it.
constexpr std::int16_t onScreen(int value) {
    return static_cast<std::int16_t>(value);
}

}  // namespace

GuessingRound::GuessingRound(console::TextScreen& screen, console::KeyboardInput& keyboard)
    : screen_(screen), keyboard_(keyboard) {}

GuessOutcome GuessingRound::play(Board& board, std::string_view secretWord,
                                 const SecretLetters& secretLetters) {
    for (;;) {
        const std::string guess = promptForGuess();
        if (guess == stopCommand) {
            return GuessOutcome::Stopped;
        }
        if (guess == giveCommand) {
            showSecretWord(secretWord);
        }
        const bool writesOnBoard = guess == eraseCommand || guess.size() == secretWordLength;
        if (writesOnBoard && board.row > console::TextScreen::rowCount) {
            return GuessOutcome::OffTheScreen;
        }
        if (guess == eraseCommand) {
            eraseLastFive(board);
        }
        if (guess.size() != secretWordLength) {
            continue;  // commands done, and anything else is ignored without a word
        }
        writeGuess(board, guess, secretLetters);
        // The win test comes first: a right guess in the last free row still wins.
        if (board.matchCount == static_cast<int>(secretWordLength)) {
            showWin();
            return GuessOutcome::Won;
        }
        if (board.row >= rowBelowBoard && board.column >= Board::secondColumn) {
            showLoss(secretWord);
            return GuessOutcome::Lost;
        }
    }
}

std::string GuessingRound::promptForGuess() {
    // Only the prompt row is blanked: a longer line typed before may have run on into row 3.
    screen_.placeCursor(promptRow, 1);
    screen_.writeText(std::string(console::TextScreen::columnCount, ' '));
    screen_.endLine();
    screen_.placeCursor(promptRow, 1);
    return keyboard_.readPromptedText(prompt);
}

void GuessingRound::showSecretWord(std::string_view secretWord) {
    screen_.placeCursor(givenWordRow, givenWordColumn);
    screen_.writeText(secretWord);
    screen_.endLine();
}

void GuessingRound::eraseLastFive(Board& board) {
    if (board.row < lowestRowToErase) {
        return;
    }
    // The column is kept, and every line end has left it at 1: the blanks always cover the first
    // board column, whichever column is in use.
    for (int rowsUp = 0; rowsUp < rowsErased; ++rowsUp) {
        screen_.placeCursor(onScreen(board.row - rowsUp), std::nullopt);
        screen_.writeText(std::string(erasedWidth, ' '));
        screen_.endLine();
    }
    board.row -= guessesTakenBack;
}

void GuessingRound::writeGuess(Board& board, const std::string& guess,
                               const SecretLetters& secretLetters) {
    screen_.placeCursor(onScreen(board.row), onScreen(board.column));
    screen_.writeText(guess);
    screen_.endLine();

    board.matchCount = countMatches(guess, secretLetters);
    screen_.placeCursor(onScreen(board.row), onScreen(board.column + countOffset));
    screen_.writeNumber(static_cast<float>(board.matchCount));
    screen_.endLine();

    ++board.row;
    if (board.row == rowBelowBoard && board.column == Board::firstColumn) {
        board.row = Board::firstRow;
        board.column = Board::secondColumn;
    }
}

void GuessingRound::showWin() {
    screen_.setForeground(winColour);
    screen_.placeCursor(messageRow, messageColumn);
    screen_.writeText(winMessage);
    screen_.endLine();
    screen_.setForeground(textColour);
}

void GuessingRound::showLoss(std::string_view secretWord) {
    // The colour stays yellow: the menu that follows sets its own.
    screen_.setForeground(lossColour);
    screen_.placeCursor(messageRow, messageColumn);
    screen_.writeText(lossMessage);
    screen_.writeText(secretWord);
    screen_.endLine();
}

int countMatches(std::string_view guess, const SecretLetters& secretLetters) {
    int matches = 0;
    for (std::size_t i = 1; i <= secretWordLength; ++i) {
        const std::string& letter =
            secretLetters.fetch(static_cast<int>(i), console::ErrorPosition::fetchSecretLetter);
        if (letter == guess.substr(i - 1, 1)) {
            ++matches;
        }
    }
    return matches;
}

}  // namespace quirlane::game
