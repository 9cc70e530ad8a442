#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "app/played_game.h"

namespace quirlane::app {
namespace {

using testing::blankRow;
using testing::prompt;
using testing::rowText;

// sparseList()'s one word stands in slot 999 of its 1000. The draw seeds from the tick alone:
// from tick 656962 on (10:01:24 in the morning), the first tick whose seed takes slot 999 is
// tick 657011, 49 ticks later.
constexpr std::uint32_t tickThatDrawsTheWord = 657011;

struct DrawCase {
    const char* name;
    std::uint32_t ticksToWait;
};
void PrintTo(const DrawCase& c, std::ostream* out) {
    *out << c.name;
}

class SecretWordDraw : public PlayedGame, public ::testing::WithParamInterface<DrawCase> {};

// The draw waits for the clock tick after tick, and before each wait the player is shown the
// new game's cleared screen; the title and the prompt come once the word is drawn.
TEST_P(SecretWordDraw, WaitsForTheTickThatDrawsAWordShowingTheClearedScreen) {
    const std::uint32_t waits = GetParam().ticksToWait;
    clock = testing::FakeClock(tickThatDrawsTheWord - waits);
    typeLine("maison");
    terminal.thenType("q");
    playWith(testing::sparseList());

    EXPECT_EQ(clock.waits(), waits);
    EXPECT_EQ(clock.mostReadsOfOneTick(), 1) << "the draw read a tick more than once";
    // The cleared screen before each wait, then one screen before each burst and the last.
    ASSERT_EQ(terminal.screensShown().size(), waits + 3);
    for (std::uint32_t wait = 0; wait < waits; ++wait) {
        const console::TextScreen& shown = before(wait);
        EXPECT_EQ(shown.clearCount(), 1u) << "before wait " << wait;
        for (int row = 1; row <= console::TextScreen::rowCount; ++row) {
            EXPECT_EQ(rowText(shown, row), blankRow()) << "row " << row << " before wait " << wait;
        }
    }
    const console::TextScreen& drawn = before(waits);
    EXPECT_EQ(rowText(drawn, 2), blankRow(prompt));
    // The word drawn is the list's one word.
    EXPECT_EQ(textAt(atTheEnd(), 3, 3, 13), "maison     6 ");
}

INSTANTIATE_TEST_SUITE_P(Ticks, SecretWordDraw,
                         ::testing::Values(DrawCase{"AtOnce", 0}, DrawCase{"AfterOneTick", 1},
                                           DrawCase{"AfterFortyNineTicks", 49}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace quirlane::app
