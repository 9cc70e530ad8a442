/*
 * Checks what the player sees and which keys count as a game moves from the prompt to the end
 * menu, the win menu and the information screen. Each test queues bursts of keys first, plays the
 * whole script in one call, and only then inspects the screens recorded before each burst and at
 * the end. The number given to before() is therefore the burst's place in the script, and adding a
 * burst shifts the later ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/played_game.h"

namespace quirlane::app {
namespace {

using console::CellColours;
using console::ScreenPosition;
using console::TextScreen;
using game::infoScreenLines;
using game::menuRow;
using testing::blankRow;
using testing::endMenuLine;
using testing::infoMenuLine;
using testing::prompt;
using testing::rowText;
using testing::title;
using testing::winMenuLine;

using Game = PlayedGame;

TEST_F(Game, StartsWithTheTitleInBlueAndThePrompt) {
    typeLine("stop");
    terminal.thenType("q");
    play();

    const TextScreen& first = before(0);
    EXPECT_EQ(first.clearCount(), 1u);
    EXPECT_EQ(rowText(first, 1), blankRow(std::string(14, ' ') + title));
    // The title follows 14 blanks, so it starts at column 15; the blue is checked on the 26 cells
    // up to column 40.
    for (int column = 15; column <= 40; ++column) {
        EXPECT_EQ(first.cell(1, column).colours, (CellColours{1, 0, false})) << column;
    }
    EXPECT_EQ(rowText(first, 2), blankRow(prompt));
    EXPECT_EQ(first.cell(2, 1).colours, white);
    EXPECT_EQ(first.cursor(), (ScreenPosition{2, 67}));
    for (int row = 3; row <= 25; ++row) {
        EXPECT_EQ(rowText(first, row), blankRow()) << "row " << row;
    }
}

// A key typed before the menu appears is the menu's: here "q" comes with the line "stop".
TEST_F(Game, QuittingFromTheEndMenuLeavesTheCursorOnRow24) {
    terminal.thenType("abcdef\rstop\rq");
    play();
    EXPECT_EQ(textAt(atTheEnd(), 3, 3, 13), "abcdef     0 ");
    expectMenuLine(atTheEnd(), endMenuLine);
    EXPECT_EQ(atTheEnd().cursor(), (ScreenPosition{24, 1}));
    EXPECT_EQ(atTheEnd().clearCount(), 1u);
}

TEST_F(Game, TheEndMenuIgnoresStrayKeysAndStartsANewGameOnN) {
    typeLine("abcdef");
    typeLine("stop");
    terminal.then(strayKeys);
    terminal.thenType("N");
    typeLine("stop");
    terminal.thenType("q");
    play();

    // Bursts count from 0: the two lines are 0 and 1, the stray keys 2, "N" 3 and the second
    // "stop" 4. Screens 2 and 3 thus stand on either side of the stray keys, and screen 4 is the
    // new game.
    EXPECT_TRUE(sameScreen(before(2), before(3))) << "a stray key changed the screen";
    const TextScreen& newGame = before(4);
    EXPECT_EQ(newGame.clearCount(), 2u);
    EXPECT_EQ(rowText(newGame, 3), blankRow());
    EXPECT_EQ(rowText(newGame, 1), blankRow(std::string(14, ' ') + title));
}

TEST_F(Game, AWinShowsTheWinMenuAndItsInformationScreen) {
    typeLine("maison");
    terminal.thenType("aA");  // no way back to a finished game
    terminal.then(strayKeys);
    terminal.thenType("I");
    terminal.thenType("aiI");  // the information screen offers neither
    terminal.then(strayKeys);
    terminal.thenType("Q");
    play();

    // The script's bursts are "maison" 0, "aA" 1, stray keys 2, "I" 3, "aiI" 4, stray keys 5 and
    // "Q" 6. Equal screens 1 and 3 show that the win menu ignored bursts 1 and 2; equal screens 4
    // and 6 show the same of the information screen for bursts 4 and 5.
    const TextScreen& winMenu = before(1);
    EXPECT_EQ(textAt(winMenu, 3, 3, 13), "maison     6 ");
    expectMenuLine(winMenu, winMenuLine);
    EXPECT_EQ(winMenu.cursor(), (ScreenPosition{24, 1}));
    EXPECT_TRUE(sameScreen(winMenu, before(3)));

    const TextScreen& info = before(4);
    // The game's start cleared once and the information screen clears again, which is why nothing
    // of the board is left below its two lines.
    EXPECT_EQ(info.clearCount(), 2u);
    EXPECT_EQ(rowText(info, 1), blankRow(std::string(infoScreenLines[0])));
    EXPECT_EQ(rowText(info, 2), blankRow(std::string(infoScreenLines[1])));
    EXPECT_EQ(info.cell(1, 1).colours, white);
    EXPECT_EQ(info.cell(2, 1).colours, white);
    for (int row = 3; row <= 25; ++row) {
        if (row != menuRow) {
            EXPECT_EQ(rowText(info, row), blankRow()) << "row " << row;
        }
    }
    expectMenuLine(info, infoMenuLine);
    EXPECT_TRUE(sameScreen(info, before(6)));
    EXPECT_TRUE(sameScreen(info, atTheEnd()));
    // Unlike the win menu, which puts the cursor on row 24, this one leaves it on the menu's own
    // row.
    EXPECT_EQ(atTheEnd().cursor(), (ScreenPosition{menuRow, 21}));
}

// A terminal that shows the game otherwise than as cells learns what the game asks as it asks it:
// each line where its typing starts, each menu with its choices' labels, in the order they come.
TEST_F(Game, TellsTheTerminalEachLineAndMenuItAsksFor) {
    typeLine("abcdef");
    typeLine("stop");
    terminal.thenType("a");
    typeLine("maison");
    terminal.thenType("i");
    terminal.thenType("q");
    play();
    // The third "line" is the cancel taking the game back to its prompt. "Annuler" is offered only
    // after "stop", not after the win, and the information screen drops its own choice as well.
    EXPECT_EQ(terminal.questions(), (std::vector<std::string>{
                                        "line 2,67",
                                        "line 2,67",
                                        "menu Quitter; Nouveau jeu; Informations; Annuler;",
                                        "line 2,67",
                                        "menu Quitter; Nouveau jeu; Informations;",
                                        "menu Quitter; Nouveau jeu;",
                                    }));
}

}  // namespace
}  // namespace quirlane::app
