#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "support/game_in_terminal.h"
#include "support/game_texts.h"
#include "support/screen_text.h"
#include "support/virtual_terminal.h"
#include "support/word_lists.h"

namespace quirlane {
namespace {

using namespace std::chrono_literals;
using testing::VirtualTerminal;

using testing::menuRow;
using testing::oneWordList;
using testing::shown::prompt;

// The game needs one row less than its screen's while the last row shows nothing.
constexpr int rowsNeeded = console::TextScreen::rowCount - 1;

// A game in a window of its own that the test resizes, as a player drags its corner.
class ResizedGame : public ::testing::Test, protected testing::GameInTerminal {
protected:
    void SetUp() override { writeList(oneWordList); }

    void startIn(int rows, int columns, testing::StartOptions options = {}) {
        options.rows = rows;
        options.columns = columns;
        start(options);
    }
    void resize(int rows, int columns) {
        terminal().resize(rows, columns);
        screen().resize(rows, columns);
    }
    // The notice of a window of `rows` x `columns`, which says to leave by `interruptKey`, the
    // terminal's own Ctrl-C unless told otherwise.
    bool showsNoticeFor(int rows, int columns, std::optional<unsigned char> interruptKey = '\x03') {
        const auto notice = testing::shown::windowNotice(columns, rows, rowsNeeded, interruptKey);
        return waitForText(1, 1, notice[0]) &&
               screen().rowText(2, 1, static_cast<int>(notice[1].size())) == notice[1] &&
               screen().rowText(3, 1, static_cast<int>(notice[2].size())) == notice[2] &&
               !screen().cursorVisible();
    }
    bool showsPrompt() { return waitForText(2, 1, prompt); }

    // The screen of a game that was typed the same keys in a window that never changed.
    void expectSameScreenAsAGameNeverResized(std::string_view keys, int row, int column,
                                             std::u32string_view lastEcho) {
        testing::GameInTerminal reference;
        reference.writeList(oneWordList);
        reference.start();
        ASSERT_TRUE(reference.waitForText(2, 1, prompt));
        reference.type(keys);
        ASSERT_TRUE(reference.waitForText(row, column, lastEcho));
        ASSERT_TRUE(waitForText(row, column, lastEcho));
        reference.readUntilQuiet(50ms);
        readUntilQuiet(50ms);
        EXPECT_EQ(testing::screenDifference(screen(), reference.screen()), "");
        EXPECT_EQ(screen().cursor(), reference.screen().cursor());
        EXPECT_EQ(screen().cursorVisible(), reference.screen().cursorVisible());
    }
};

TEST_F(ResizedGame, TooSmallAWindowShowsANoticeAndTheGameGoesOnUnseenUntilItGrowsBack) {
    startIn(25, 80);
    ASSERT_TRUE(showsPrompt());
    resize(20, 60);
    ASSERT_TRUE(showsNoticeFor(20, 60));

    // A guess and the start of another, typed while the game cannot be seen.
    const std::string keys = "abcdef\rmai";
    type(keys);
    readUntilQuiet(200ms);
    EXPECT_TRUE(showsNoticeFor(20, 60)) << "the game drew over the notice";
    resize(22, 70);
    ASSERT_TRUE(showsNoticeFor(22, 70));

    resize(25, 80);
    expectSameScreenAsAGameNeverResized(keys, 2, 67, U"mai");
}

TEST_F(ResizedGame, AStartInAWindowOneRowShortWaitsForOneMoreRow) {
    startIn(23, 80);
    ASSERT_TRUE(showsNoticeFor(23, 80));
    resize(24, 80);
    ASSERT_TRUE(showsPrompt());
    type("z");
    expectSameScreenAsAGameNeverResized("z", 2, 67, U"z");
}

// A window one row short of what the game needs, and a list whose lines end with LF alone, the
// most common mistake: the report comes after the first clear, while the notice is up.
TEST_F(ResizedGame, AReportBehindTheNoticeIsLeftToReadWhenTheGameEnds) {
    writeList(" header\n maison\n");
    startIn(23, 80);
    ASSERT_TRUE(endsWithStatus(0));
    readUntilQuiet(50ms);

    const std::u32string report = testing::shown::report(62, 43);
    EXPECT_EQ(screen().rowText(2), report + std::u32string(80 - report.size(), U' '));
    for (int column = 1; column <= static_cast<int>(report.size()); ++column) {
        EXPECT_EQ(screen().cell(2, column).foreground, VirtualTerminal::consoleRgb(7))
            << "column " << column;
    }
    for (const int row : {1, 3, 23}) {
        EXPECT_EQ(screen().rowText(row), std::u32string(80, U' ')) << "row " << row;
    }
    // The shell's prompt comes on the row below the report, as in a window large enough.
    EXPECT_EQ(screen().cursor(), (console::ScreenPosition{3, 1}));
    EXPECT_TRUE(screen().cursorVisible());
    EXPECT_TRUE(screen().penIsReset());
}

TEST_F(ResizedGame, AQuitBehindTheNoticeLeavesTheGamesTextAndTheCursorOnAFreshLine) {
    startIn(25, 80);
    ASSERT_TRUE(showsPrompt());
    type("abcdef\rstop\r");
    ASSERT_TRUE(waitForText(menuRow, 1, testing::shown::endMenuLine));
    resize(23, 80);
    ASSERT_TRUE(showsNoticeFor(23, 80));
    type("q");
    ASSERT_TRUE(endsWithStatus(0));
    readUntilQuiet(50ms);

    // The quit leaves the cursor on row 24, one row below the window: the text scrolls up one,
    // taking the title away.
    EXPECT_EQ(screen().rowText(1, 1, static_cast<int>(prompt.size())), prompt);
    EXPECT_EQ(screen().rowText(2, 3, 8), U"abcdef");
    EXPECT_EQ(
        screen().rowText(menuRow - 1, 1, static_cast<int>(testing::shown::endMenuLine.size())),
        testing::shown::endMenuLine);
    EXPECT_EQ(screen().rowText(23), std::u32string(80, U' '));
    EXPECT_EQ(screen().cursor(), (console::ScreenPosition{23, 1}));
    EXPECT_TRUE(screen().cursorVisible());
    EXPECT_TRUE(screen().penIsReset());
}

// The notice says how to leave, and it works: the game's text takes the notice's place, as after
// a quit, with the shell's prompt to come below it.
TEST_F(ResizedGame, TheInterruptKeyBehindTheNoticeLeavesTheGamesTextWithTheCursorBelowIt) {
    startIn(25, 80);
    ASSERT_TRUE(showsPrompt());
    type("abcdef\rmai");
    ASSERT_TRUE(waitForText(2, 67, U"mai"));
    resize(23, 80);
    ASSERT_TRUE(showsNoticeFor(23, 80));
    type("\x03");
    ASSERT_TRUE(endsBySignal(SIGINT));
    readUntilQuiet(50ms);

    EXPECT_EQ(screen().rowText(2, 1, static_cast<int>(prompt.size())), prompt);
    EXPECT_EQ(screen().rowText(2, 67, 69), U"mai");
    EXPECT_EQ(screen().rowText(3, 3, 8), U"abcdef");
    EXPECT_EQ(screen().rowText(4), std::u32string(80, U' '));
    EXPECT_EQ(screen().cursor(), (console::ScreenPosition{4, 1}));
    EXPECT_TRUE(screen().cursorVisible());
}

// A terminal without an interrupt key (`stty intr undef`) is left the game's own way out.
TEST_F(ResizedGame, WithoutAnInterruptKeyTheNoticeSaysToStopAndQuit) {
    testing::StartOptions options;
    options.interruptKey = _POSIX_VDISABLE;
    startIn(23, 80, options);
    ASSERT_TRUE(showsNoticeFor(23, 80, std::nullopt));
    type("stop\rq");
    EXPECT_TRUE(endsWithStatus(0));
}

TEST_F(ResizedGame, AResizeDrawsTheWholeScreenAgain) {
    startIn(25, 80);
    ASSERT_TRUE(showsPrompt());
    type("abcdef\r");
    ASSERT_TRUE(waitForText(3, 3, U"abcdef"));
    readUntilQuiet(50ms);

    // A terminal may lose what it showed when its window changes: the output that follows the
    // resize alone must show the whole screen, on a terminal that showed nothing before.
    terminal().resize(30, 100);
    VirtualTerminal redrawn(30, 100);
    ASSERT_TRUE(process().readScreenUntilText(redrawn, 3, 3, U"abcdef", 5s));
    redrawn.feed(terminal().readOutput(50ms));
    EXPECT_EQ(testing::screenDifference(redrawn, screen()), "");
    EXPECT_EQ(redrawn.cursor(), screen().cursor());
    EXPECT_TRUE(redrawn.cursorVisible());
}

}  // namespace
}  // namespace quirlane
