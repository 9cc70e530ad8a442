#include "game/game_flow.h"

#include <new>
#include <string_view>

#include "console/fatal_report.h"
#include "console/program_end.h"
#include "console/program_error.h"
#include "game/game_colours.h"
#include "game/shown_texts.h"
#include "version.h"

namespace quirlane::game {

namespace {

constexpr std::int16_t titleRow = 1;
constexpr std::int16_t titleColumn = 15;

// The menu's row is blanked this far when the player goes back to the game.
constexpr std::size_t cancelledWidth = 72;

}  // namespace

GameFlow::GameFlow(console::TextScreen& screen, console::KeyboardInput& keyboard,
                   console::TextFileReader& reader, console::Clock& clock)
    : screen_(screen),
      keyboard_(keyboard),
      reader_(reader),
      clock_(clock),
      guessingRound_(screen, keyboard) {}

void GameFlow::run() {
    GameState state = GameState::Loading;
    for (;;) {
        // A failure abandons whatever the state was doing; the trap says what comes next.
        try {
            state = step(state);
        } catch (const console::ProgramError& failure) {
            state = afterFailure(failure.number(), failure.position());
        } catch (const std::bad_alloc&) {
            state =
                afterFailure(console::ErrorNumber::outOfMemory, console::ErrorPosition::unknown);
        }
    }
}

GameState GameFlow::step(GameState state) {
    switch (state) {
        case GameState::Loading:
            return loading();
        case GameState::NewGame:
            return newGame();
        case GameState::TitleLine:
            return titleLine();
        case GameState::GuessEntry:
            return guessEntry();
        case GameState::EndMenu:
            return afterMenu(showMenu(screen_, keyboard_, endMenu));
        case GameState::WinMenu:
            return afterMenu(showMenu(screen_, keyboard_, winMenu));
        case GameState::InfoScreen:
            return infoScreen();
        case GameState::Quitting:
            console::endProgram();
    }
    return state;
}

GameState GameFlow::loading() {
    // Nothing is written while the list is read: the first clear of the screen comes with the
    // first game.
    loadWordList(reader_, words_, [this] { errorTrap_.arm(); });
    return GameState::NewGame;
}

GameState GameFlow::newGame() {
    screen_.clearScreen();
    secretWord_ = drawSecretWord(words_, random_, clock_);
    screen_.setForeground(textColour);
    board_ = Board{};
    secretLetters_ = splitSecretWord(secretWord_);
    return GameState::TitleLine;
}

GameState GameFlow::titleLine() {
    screen_.placeCursor(titleRow, titleColumn);
    screen_.setForeground(titleColour);
    screen_.writeText(titleStart);
    screen_.writeText(version);
    screen_.endLine();
    screen_.setForeground(textColour);
    return GameState::GuessEntry;
}

GameState GameFlow::guessEntry() {
    switch (guessingRound_.play(board_, secretWord_, secretLetters_)) {
        case GuessOutcome::Stopped:
        case GuessOutcome::Lost:
            return GameState::EndMenu;
        case GuessOutcome::Won:
            return GameState::WinMenu;
        case GuessOutcome::OffTheScreen:
            break;
    }
    // Going back to a lost game again and again has pushed the board off the screen. That is
    // no failure of the player's making, so it never ends the program: a new game starts.
    return GameState::NewGame;
}

GameState GameFlow::afterMenu(MenuChoice choice) {
    switch (choice) {
        case MenuChoice::NewGame:
            return GameState::NewGame;
        case MenuChoice::Cancel:
            return cancel();
        case MenuChoice::InfoScreen:
            return GameState::InfoScreen;
        case MenuChoice::Quitting:
            break;
    }
    return GameState::Quitting;
}

GameState GameFlow::cancel() {
    // The column stays where the menu's line end left it: column 1.
    screen_.placeCursor(menuRow, std::nullopt);
    screen_.writeText(std::string(cancelledWidth, ' '));
    screen_.endLine();
    return GameState::TitleLine;
}

GameState GameFlow::infoScreen() {
    screen_.clearScreen();
    for (const std::string_view line : infoScreenLines) {
        screen_.writeText(line);
        screen_.endLine();
    }
    return afterMenu(showMenu(screen_, keyboard_, infoScreenMenu));
}

GameState GameFlow::afterFailure(console::ErrorNumber number, console::ErrorPosition position) {
    if (errorTrap_.takes(number)) {
        return GameState::NewGame;
    }
    console::fatalReport(screen_, number, position);
}

}  // namespace quirlane::game
