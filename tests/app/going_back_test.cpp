#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

#include "app/played_game.h"

namespace quirlane::app {
namespace {

using console::CellColours;
using console::TextScreen;
using game::menuRow;
using testing::blankRow;
using testing::endMenuLine;
using testing::lossMessage;
using testing::oneWordList;
using testing::prompt;
using testing::rowText;
using testing::title;
using testing::winMenuLine;
using testing::winMessage;

using Game = PlayedGame;

TEST_F(Game, CancelAfterStopGoesOnWithTheSameBoard) {
    typeLine("abcdef");
    typeLine("maisoX");
    typeLine("stop");
    terminal.thenType("a");
    typeLine("maison");
    terminal.thenType("q");
    play();

    const TextScreen& resumed = before(4);
    EXPECT_EQ(resumed.clearCount(), 1u);
    EXPECT_EQ(textAt(resumed, menuRow, 1, 72), std::string(72, ' '));
    EXPECT_EQ(rowText(resumed, 1), blankRow(std::string(14, ' ') + title));
    EXPECT_EQ(rowText(resumed, 2), blankRow(prompt));
    EXPECT_EQ(textAt(resumed, 3, 3, 13), "abcdef     0 ");
    EXPECT_EQ(textAt(resumed, 4, 3, 13), "maisoX     5 ");
    EXPECT_EQ(textAt(atTheEnd(), 5, 3, 13), "maison     6 ");
    expectMenuLine(atTheEnd(), winMenuLine);
}

TEST_F(Game, CancelAfterALossGivesOneMoreGuessThatLosesAgain) {
    std::size_t atTheLoss = 0;
    std::size_t backInTheGame = 0;
    std::size_t atTheSecondLoss = 0;
    typeWrongGuesses(38);
    terminal.markNextBurst(atTheLoss).thenType("a");
    terminal.markNextBurst(backInTheGame);
    typeLine("abcdef");
    terminal.markNextBurst(atTheSecondLoss).thenType("A");
    typeLine("maison");
    terminal.thenType("q");
    play();

    const TextScreen& lost = before(atTheLoss);
    EXPECT_EQ(textAt(lost, 22, 17, 38), lossMessage + "maison");
    expectMenuLine(lost, endMenuLine);
    const TextScreen& resumed = before(backInTheGame);
    EXPECT_EQ(textAt(resumed, 22, 17, 38), lossMessage + "maison");
    EXPECT_EQ(textAt(resumed, menuRow, 1, 72), std::string(72, ' '));
    // The guess on row 22 lost again at once: the end menu is back.
    expectMenuLine(before(atTheSecondLoss), endMenuLine);
    EXPECT_EQ(before(atTheSecondLoss).cell(22, 17).colours, (CellColours{14, 0, false}));
    // The next one, on row 23, wins; the win menu covers the guess but not its count.
    EXPECT_EQ(textAt(atTheEnd(), 22, 17, 39), winMessage);
    expectMenuLine(atTheEnd(), winMenuLine);
    EXPECT_EQ(textAt(atTheEnd(), 23, 35, 8), "n     6 ");
}

struct OffTheScreenCase {
    const char* name;
    std::string list;
};
void PrintTo(const OffTheScreenCase& c, std::ostream* out) {
    *out << c.name;
}

class GuessBelowTheScreen : public PlayedGame,
                            public ::testing::WithParamInterface<OffTheScreenCase> {};

// Each cancel after a loss moves the next guess one row down: rows 22, 23, 24 and 25 take one,
// and the one after would need row 26. A new game starts then, even when the error trap has
// already taken a failure (the list too long for the word table).
TEST_P(GuessBelowTheScreen, StartsANewGameInsteadOfEndingTheProgram) {
    std::size_t atTheLastCancel = 0;
    std::size_t inTheNewGame = 0;
    typeWrongGuesses(38);
    for (int cancel = 0; cancel < 5; ++cancel) {
        terminal.markNextBurst(atTheLastCancel).thenType("a");
        typeLine("abcdef");
    }
    terminal.markNextBurst(inTheNewGame);
    typeLine("stop");
    terminal.thenType("q");
    playWith(GetParam().list);

    expectMenuLine(before(atTheLastCancel), endMenuLine);
    const TextScreen& newGame = before(inTheNewGame);
    EXPECT_EQ(newGame.clearCount(), 2u);
    EXPECT_EQ(rowText(newGame, 2), blankRow(prompt));
    for (int row = 3; row <= 25; ++row) {
        EXPECT_EQ(rowText(newGame, row), blankRow()) << "row " << row;
    }
    EXPECT_EQ(report, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuessBelowTheScreen,
    ::testing::Values(OffTheScreenCase{"TrapArmed", oneWordList},
                      OffTheScreenCase{"TrapFired", listOf(game::WordList::slotCount, "maison")}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace quirlane::app
