#include <gtest/gtest.h>
#include <sys/wait.h>

#include <optional>
#include <string>

#include "support/game_process.h"
#include "support/screen_text.h"
#include "support/shown_texts.h"
#include "support/temporary_directory.h"
#include "support/virtual_terminal.h"

namespace quirlane {
namespace {

using namespace std::chrono_literals;
using testing::utf32;
using testing::VirtualTerminal;

using testing::oneWordList;
using testing::shown::prompt;
const std::u32string noticeLine1 = U"Fenêtre trop petite (";
const std::u32string noticeLine2 = U"Il faut 80 x 25 au moins.";

// A game in a window of its own that the test resizes, as a player drags its corner.
class ResizedGame : public ::testing::Test {
protected:
    void SetUp() override { folder_.writeFile("list.qrl", oneWordList); }

    void start(int rows, int columns) {
        emulator_.emplace(rows, columns);
        testing::StartOptions options;
        options.rows = rows;
        options.columns = columns;
        game_.emplace(QUIRLANE_BINARY, folder_.path(), options);
    }
    void resize(int rows, int columns) {
        game_->terminal().resize(rows, columns);
        emulator_->resize(rows, columns);
    }
    bool showsNoticeFor(int rows, int columns) {
        const std::u32string size =
            utf32(std::to_string(columns) + " x " + std::to_string(rows) + ")");
        const std::u32string first = noticeLine1 + size;
        return game_->readScreenUntilText(*emulator_, 1, 1, first, 5s) &&
               emulator_->rowText(2, 1, static_cast<int>(noticeLine2.size())) == noticeLine2 &&
               !emulator_->cursorVisible();
    }
    bool showsPrompt() { return game_->readScreenUntilText(*emulator_, 2, 1, prompt, 5s); }

    // The screen of a game that was typed the same keys in a window that never changed.
    void expectSameScreenAsAGameNeverResized(std::string_view keys, int row, int column,
                                             std::u32string_view lastEcho) {
        testing::GameProcess reference(QUIRLANE_BINARY, folder_.path());
        VirtualTerminal expected;
        ASSERT_TRUE(reference.readScreenUntilText(expected, 2, 1, prompt, 5s));
        reference.terminal().type(keys);
        ASSERT_TRUE(reference.readScreenUntilText(expected, row, column, lastEcho, 5s));
        ASSERT_TRUE(game_->readScreenUntilText(*emulator_, row, column, lastEcho, 5s));
        expected.feed(reference.terminal().readOutput(50ms));
        emulator_->feed(game_->terminal().readOutput(50ms));
        EXPECT_EQ(testing::screenDifference(*emulator_, expected), "");
        EXPECT_EQ(emulator_->cursor(), expected.cursor());
        EXPECT_EQ(emulator_->cursorVisible(), expected.cursorVisible());
    }

    testing::TemporaryDirectory folder_;
    std::optional<VirtualTerminal> emulator_;
    std::optional<testing::GameProcess> game_;
};

TEST_F(ResizedGame, TooSmallAWindowShowsANoticeAndTheGameGoesOnUnseenUntilItGrowsBack) {
    start(25, 80);
    ASSERT_TRUE(showsPrompt());
    resize(20, 60);
    ASSERT_TRUE(showsNoticeFor(20, 60));

    // A guess and the start of another, typed while the game cannot be seen.
    const std::string keys = "abcdef\rmai";
    game_->terminal().type(keys);
    emulator_->feed(game_->terminal().readOutput(200ms));
    EXPECT_TRUE(showsNoticeFor(20, 60)) << "the game drew over the notice";
    resize(22, 70);
    ASSERT_TRUE(showsNoticeFor(22, 70));

    resize(25, 80);
    expectSameScreenAsAGameNeverResized(keys, 2, 67, U"mai");
}

TEST_F(ResizedGame, AStartInAClassicEightyByTwentyFourWindowWaitsForOneMoreRow) {
    start(24, 80);
    ASSERT_TRUE(showsNoticeFor(24, 80));
    resize(25, 80);
    ASSERT_TRUE(showsPrompt());
    game_->terminal().type("z");
    expectSameScreenAsAGameNeverResized("z", 2, 67, U"z");
}

// An 80x24 window, the default of many terminals, and a list whose lines end with LF alone, the
// most common mistake: the report comes after the first clear, while the notice is up.
TEST_F(ResizedGame, AReportBehindTheNoticeIsLeftToReadWhenTheGameEnds) {
    folder_.writeFile("list.qrl", " header\n maison\n");
    start(24, 80);
    const std::optional<int> status = game_->waitForExit(5s);
    ASSERT_TRUE(status.has_value()) << "the game did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
    emulator_->feed(game_->terminal().readOutput(50ms));

    const std::u32string report = U"Error 62 at pgm-ctr: 43";
    EXPECT_EQ(emulator_->rowText(2), report + std::u32string(80 - report.size(), U' '));
    for (int column = 1; column <= static_cast<int>(report.size()); ++column) {
        EXPECT_EQ(emulator_->cell(2, column).foreground, VirtualTerminal::consoleRgb(7))
            << "column " << column;
    }
    for (const int row : {1, 3, 24}) {
        EXPECT_EQ(emulator_->rowText(row), std::u32string(80, U' ')) << "row " << row;
    }
    // The shell's prompt comes right after the report, as in a window large enough.
    EXPECT_EQ(emulator_->cursor(), (console::ScreenPosition{2, 24}));
    EXPECT_TRUE(emulator_->cursorVisible());
    EXPECT_TRUE(emulator_->penIsReset());
}

TEST_F(ResizedGame, AQuitBehindTheNoticeLeavesTheGamesTextAndTheCursorOnAFreshLine) {
    start(25, 80);
    ASSERT_TRUE(showsPrompt());
    game_->terminal().type("abcdef\rstop\r");
    ASSERT_TRUE(game_->readScreenUntilText(*emulator_, 23, 1, testing::shown::endMenuLine, 5s));
    resize(24, 80);
    ASSERT_TRUE(showsNoticeFor(24, 80));
    game_->terminal().type("q");
    const std::optional<int> status = game_->waitForExit(5s);
    ASSERT_TRUE(status.has_value()) << "the game did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
    emulator_->feed(game_->terminal().readOutput(50ms));

    EXPECT_EQ(emulator_->rowText(1, 15, 40), U"Quirlane      version 1.20");
    EXPECT_EQ(emulator_->rowText(2, 1, static_cast<int>(prompt.size())), prompt);
    EXPECT_EQ(emulator_->rowText(3, 3, 8), U"abcdef");
    EXPECT_EQ(emulator_->rowText(23, 1, static_cast<int>(testing::shown::endMenuLine.size())),
              testing::shown::endMenuLine);
    EXPECT_EQ(emulator_->rowText(24), std::u32string(80, U' '));
    EXPECT_EQ(emulator_->cursor(), (console::ScreenPosition{24, 1}));
    EXPECT_TRUE(emulator_->cursorVisible());
    EXPECT_TRUE(emulator_->penIsReset());
}

TEST_F(ResizedGame, AResizeDrawsTheWholeScreenAgain) {
    start(25, 80);
    ASSERT_TRUE(showsPrompt());
    game_->terminal().type("abcdef\r");
    ASSERT_TRUE(game_->readScreenUntilText(*emulator_, 3, 3, U"abcdef", 5s));
    emulator_->feed(game_->terminal().readOutput(50ms));

    // A terminal may lose what it showed when its window changes: the output that follows the
    // resize alone must show the whole screen, on a terminal that showed nothing before.
    game_->terminal().resize(30, 100);
    VirtualTerminal redrawn(30, 100);
    ASSERT_TRUE(game_->readScreenUntilText(redrawn, 3, 3, U"abcdef", 5s));
    redrawn.feed(game_->terminal().readOutput(50ms));
    EXPECT_EQ(testing::screenDifference(redrawn, *emulator_), "");
    EXPECT_EQ(redrawn.cursor(), emulator_->cursor());
    EXPECT_TRUE(redrawn.cursorVisible());
}

}  // namespace
}  // namespace quirlane
