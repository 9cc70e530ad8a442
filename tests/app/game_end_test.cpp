#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/played_game.h"

namespace quirlane::app {
namespace {

using console::EndingReport;
using console::ScreenPosition;
using testing::blankRow;
using testing::rowText;
using testing::winMenuLine;

using Game = PlayedGame;

// Quitting ends the game with no report, and the screen as it stands is shown once more at the
// end, ready for the terminal to be handed back.
TEST_F(Game, QuittingAWonGameReturnsNoReport) {
    typeLine("maison");
    terminal.thenType("Q");
    play();
    EXPECT_EQ(report, std::nullopt);
    // One screen before each of the two bursts, and the last at the end.
    ASSERT_EQ(terminal.screensShown().size(), 3u);
    EXPECT_TRUE(sameScreen(atTheEnd(), before(1)));
    EXPECT_EQ(textAt(atTheEnd(), 3, 3, 13), "maison     6 ");
    expectMenuLine(atTheEnd(), winMenuLine);
    EXPECT_EQ(atTheEnd().cursor(), (ScreenPosition{24, 1}));
}

TEST_F(Game, TheEndOfTheKeysEndsTheGameAsQuittingDoes) {
    terminal.thenType("abc").thenInputEnds();
    play();
    EXPECT_EQ(report, std::nullopt);
    EXPECT_EQ(textAt(atTheEnd(), 2, 67, 3), "abc");
}

// A failure outside the game's own, such as a file system that gives way, is its caller's.
TEST_F(Game, AFailureOutsideTheGameGoesToItsCaller) {
    files.throwOnOpen = true;
    EXPECT_THROW(playGame(terminal, clock, files, nullptr), std::runtime_error);
}

struct FatalCase {
    const char* name;
    std::optional<std::string> list;  // none: the player has no list.qrl
    std::uint64_t clears;             // how many games began before the report
    EndingReport report;
    // Reads of the list from this offset on fail as a damaged medium's do.
    std::uint64_t failFrom = std::numeric_limits<std::uint64_t>::max();
};
void PrintTo(const FatalCase& c, std::ostream* out) {
    *out << c.name;
}

class FatalFailure : public PlayedGame, public ::testing::WithParamInterface<FatalCase> {};

// Before the first line is read every failure is fatal. After it the first one starts a new game
// and the second is fatal: a list without a word to draw fails its draw at once. The report is
// left on the screen the player is shown last, and returned.
TEST_P(FatalFailure, EndsTheGameWithTheReport) {
    const FatalCase& c = GetParam();
    if (c.list) {
        files.contents = *c.list;
    } else {
        takeAwayThePlayersList();
    }
    files.failFrom = c.failFrom;
    play();
    EXPECT_EQ(report, c.report);
    EXPECT_EQ(atTheEnd().clearCount(), c.clears);
    EXPECT_EQ(rowText(atTheEnd(), atTheEnd().cursor().row), blankRow(c.report.text));
    EXPECT_EQ(atTheEnd().cursor().column, static_cast<int>(c.report.text.size()) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FatalFailure,
    ::testing::Values(
        FatalCase{"NoList", std::nullopt, 0, {53, 14, console::reportText(53, 14)}},
        FatalCase{
            "UnreadableList", testing::oneWordList, 0, {72, 22, console::reportText(72, 22)}, 0},
        FatalCase{
            "NoDrawableWord", "x header\r\nxabc\r\n", 2, {62, 43, console::reportText(62, 43)}},
        FatalCase{"TooLongAndNoDrawableWord",
                  listOf(game::WordList::slotCount, "abc"),
                  1,
                  {62, 43, console::reportText(62, 43)}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace quirlane::app
