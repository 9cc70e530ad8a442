/*
 * Plays whole games against two in-memory places for the word list, the player's folder and the
 * installed data, and tells from the winning guess or the returned report which list was used.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/played_game.h"

namespace quirlane::app {
namespace {

using console::EndingReport;
using testing::winMenuLine;

using Game = PlayedGame;

// A list with one other word, installed with the game.
const std::string installedList = "x header\r\nxjardin\r\n";

TEST_F(Game, PlaysTheInstalledListWhenThePlayerHasNone) {
    takeAwayThePlayersList();
    installedData.emplace("list.qrl", installedList);
    typeLine("jardin");
    terminal.thenType("q");
    play();
    EXPECT_EQ(report, std::nullopt);
    EXPECT_EQ(textAt(atTheEnd(), 3, 3, 13), "jardin     6 ");
    expectMenuLine(atTheEnd(), winMenuLine);
}

TEST_F(Game, PlaysThePlayersOwnListBeforeTheInstalledOne) {
    installedData.emplace("list.qrl", installedList);
    typeLine("maison");
    terminal.thenType("q");
    play();
    EXPECT_EQ(textAt(atTheEnd(), 3, 3, 13), "maison     6 ");
    expectMenuLine(atTheEnd(), winMenuLine);
}

TEST_F(Game, WithNeitherListReportsThePlayersMissingOne) {
    takeAwayThePlayersList();
    // Installed data exists here but under another name, so both lookups fail; the step stays 14,
    // the same as when no data is installed.
    installedData.emplace("words.txt", installedList);
    play();
    EXPECT_EQ(report, (EndingReport{53, 14, console::reportText(53, 14)}));
}

TEST_F(Game, AListLongerThanTheWordTableStartsAGameWithTheWordsStored) {
    typeLine("maison");
    terminal.thenType("q");
    playWith(listOf(game::WordList::slotCount, "maison") + "x......\r\n");
    // The overlong list fails before the first clear and the game started after it clears once,
    // hence 1. The words stored are all "maison", so the draw cannot pick another.
    EXPECT_EQ(atTheEnd().clearCount(), 1u);
    EXPECT_EQ(textAt(atTheEnd(), 3, 3, 13), "maison     6 ");
    expectMenuLine(atTheEnd(), winMenuLine);
}

}  // namespace
}  // namespace quirlane::app
