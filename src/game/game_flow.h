#pragma once

#include <string>

#include "console/clock.h"
#include "console/error_number.h"
#include "console/error_position.h"
#include "console/keyboard_input.h"
#include "console/text_file_reader.h"
#include "console/text_screen.h"
#include "game/error_trap.h"
#include "game/guessing.h"
#include "game/menu.h"
#include "game/random_source.h"
#include "game/word_list.h"

namespace quirlane::game {

enum class GameState {
    Loading,
    NewGame,
    TitleLine,
    GuessEntry,
    EndMenu,
    WinMenu,
    InfoScreen,
    Quitting
};

// The program from start to quitting: the word list read once, then game after game with the
// menus between them, and the error trap that decides what a failure does.
class GameFlow {
public:
    GameFlow(console::TextScreen& screen, console::KeyboardInput& keyboard,
             console::TextFileReader& reader, console::Clock& clock);

    // Never returns: the program ends by quitting from a menu or through the fatal report, both
    // of which end it with `endProgram`.
    [[noreturn]] void run();

private:
    GameState step(GameState state);
    GameState loading();
    GameState newGame();
    GameState titleLine();
    GameState guessEntry();
    GameState afterMenu(MenuChoice choice);
    GameState cancel();
    GameState infoScreen();
    GameState afterFailure(console::ErrorNumber number, console::ErrorPosition position);

    console::TextScreen& screen_;
    console::KeyboardInput& keyboard_;
    console::TextFileReader& reader_;
    console::Clock& clock_;
    GuessingRound guessingRound_;
    RandomSource random_;
    ErrorTrap errorTrap_;
    WordList words_;
    std::string secretWord_;
    SecretLetters secretLetters_;
    Board board_;
};

}  // namespace quirlane::game
