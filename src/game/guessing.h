#pragma once

#include <string>
#include <string_view>

#include "console/keyboard_input.h"
#include "console/text_screen.h"
#include "game/word_list.h"

namespace quirlane::game {

// Where the next guess goes and how the last one scored. It lives as long as the game: a menu
// and going back to the game keep it.
struct Board {
    static constexpr int firstRow = 3;
    static constexpr int firstColumn = 3;
    static constexpr int secondColumn = 30;

    int row = firstRow;
    int column = firstColumn;
    int matchCount = 0;
};

// How the guessing ended. `OffTheScreen`: a guess or an erase would start below the screen's
// last row, which only going back to a lost game again and again brings about; the game then
// starts anew.
enum class GuessOutcome { Stopped, Lost, Won, OffTheScreen };

// The game's rounds of guessing, each from the title line to a menu: prompt after prompt on row
// 2, the commands "stop", "give" and "-5", and every six-byte guess written on the board with the
// number of its bytes in the right place. Going back to the game from a menu plays another round
// on the same board.
class GuessingRound {
public:
    GuessingRound(console::TextScreen& screen, console::KeyboardInput& keyboard);

    // Takes typed lines until the player stops, wins or loses.
    GuessOutcome play(Board& board, std::string_view secretWord,
                      const SecretLetters& secretLetters);

private:
    std::string promptForGuess();
    void showSecretWord(std::string_view secretWord);
    void eraseLastFive(Board& board);
    void writeGuess(Board& board, const std::string& guess, const SecretLetters& secretLetters);
    void showWin();
    void showLoss(std::string_view secretWord);

    console::TextScreen& screen_;
    console::KeyboardInput& keyboard_;
};

// How many of the guess's six bytes equal the secret word's byte at the same position.
int countMatches(std::string_view guess, const SecretLetters& secretLetters);

}  // namespace quirlane::game
