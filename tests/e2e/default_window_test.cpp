#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <string_view>

#include "support/game_in_terminal.h"
#include "support/game_texts.h"
#include "support/screen_text.h"
#include "support/virtual_terminal.h"
#include "support/word_lists.h"

namespace quirlane {
namespace {

using namespace std::chrono_literals;
using console::ScreenPosition;
using testing::menuRow;
using testing::oneWordList;
using testing::shown::endMenuLine;
using testing::shown::infoMenuLine;
using testing::shown::lossMessage;
using testing::shown::prompt;
using testing::shown::winMenuLine;

// The window most terminals open by default, 80x24, beside one of 80x25: the same keys, typed
// into both games, must show the same rows 1 to 24 with the cursor in the same place, for as
// long as the larger window's row 25 is blank.
class GameInADefaultWindow : public ::testing::Test, protected testing::GameInTerminal {
protected:
    void SetUp() override {
        writeList(oneWordList);
        full.writeList(oneWordList);
        testing::StartOptions defaultWindow;
        defaultWindow.rows = 24;
        start(defaultWindow);
        full.start();
        ASSERT_TRUE(full.waitForText(2, 1, prompt));
        expectSameAsInTheFullWindow();
    }

    // Types `keys` into both games, and checks the small window once the full one shows `text`
    // on `row` from `column` on.
    void typeIntoBoth(std::string_view keys, int row, int column, std::u32string_view text) {
        type(keys);
        full.type(keys);
        ASSERT_TRUE(full.waitForText(row, column, text));
        expectSameAsInTheFullWindow();
    }
    // The same, once the full one waits for a line to be typed: its cursor is shown.
    void typeIntoBothUntilTheCursorShows(std::string_view keys) {
        type(keys);
        full.type(keys);
        ASSERT_TRUE(full.waitUntil([&] { return full.screen().cursorVisible(); }));
        expectSameAsInTheFullWindow();
    }

    void expectSameAsInTheFullWindow() {
        full.readUntilQuiet(50ms);
        ASSERT_EQ(full.screen().rowText(25), std::u32string(80, U' '));
        const bool same = static_cast<bool>(waitUntil(
            [&] {
                return testing::screenDifference(screen(), full.screen(), 24).empty() &&
                       screen().cursor() == full.screen().cursor() &&
                       screen().cursorVisible() == full.screen().cursorVisible();
            },
            2s));
        EXPECT_TRUE(same) << testing::screenDifference(screen(), full.screen(), 24)
                          << "; cursor at (" << screen().cursor().row << ", "
                          << screen().cursor().column << ") instead of ("
                          << full.screen().cursor().row << ", " << full.screen().cursor().column
                          << ')';
    }

    // Both games end with exit status 0, their screens the same down to row 24, the cursor
    // shown where the game left it.
    void expectBothEndAt(ScreenPosition cursor) {
        ASSERT_TRUE(endsWithStatus(0));
        ASSERT_TRUE(full.endsWithStatus(0));
        readUntilQuiet(50ms);
        full.readUntilQuiet(50ms);
        EXPECT_EQ(testing::screenDifference(screen(), full.screen(), 24), "");
        EXPECT_EQ(screen().cursor(), cursor);
        EXPECT_TRUE(screen().cursorVisible());
        EXPECT_TRUE(screen().penIsReset());
    }

    void loseTheGame() {
        std::string guesses;
        for (int guess = 0; guess < 38; ++guess) {
            guesses += "abcdef\r";
        }
        typeIntoBoth(guesses, menuRow, 1, endMenuLine);
        EXPECT_EQ(screen().rowText(22, 17, 16 + static_cast<int>(lossMessage.size())), lossMessage);
    }

    GameInTerminal full;
};

TEST_F(GameInADefaultWindow, AWonGameTheInformationScreenAndQuitting) {
    typeIntoBoth("abcdef\r", 3, 3, U"abcdef     0 ");
    typeIntoBoth("mai", 2, 67, U"mai");
    typeIntoBoth("son\r", menuRow, 1, winMenuLine);
    EXPECT_EQ(screen().rowText(22, 17, 55), testing::shown::winMessage);
    typeIntoBoth("i", menuRow, 1, infoMenuLine + U" ");
    type("q");
    full.type("q");
    // The menu's line ends where its cursor stood: the shell's prompt comes on a line of its own.
    expectBothEndAt({menuRow + 1, 1});
}

TEST_F(GameInADefaultWindow, ALostGameItsMenusAndQuitting) {
    loseTheGame();
    typeIntoBoth("x", menuRow, 1, endMenuLine);  // the menu ignores other keys
    typeIntoBothUntilTheCursorShows("a");
    typeIntoBoth("stop\r", menuRow, 1, endMenuLine);
    typeIntoBothUntilTheCursorShows("n");
    typeIntoBoth("stop\r", menuRow, 1, endMenuLine);
    type("q");
    full.type("q");
    expectBothEndAt({menuRow + 1, 1});
}

TEST_F(GameInADefaultWindow, TheInterruptKeyLeavesTheTextWithTheCursorBelowIt) {
    typeIntoBoth("abcdef\r", 3, 3, U"abcdef     0 ");
    typeIntoBoth("mai", 2, 67, U"mai");
    type("\x03");
    full.type("\x03");
    ASSERT_TRUE(endsBySignal(SIGINT));
    ASSERT_TRUE(full.endsBySignal(SIGINT));
    readUntilQuiet(50ms);
    full.readUntilQuiet(50ms);
    EXPECT_EQ(testing::screenDifference(screen(), full.screen(), 24), "");
    EXPECT_EQ(screen().cursor(), (ScreenPosition{4, 1}));
    EXPECT_EQ(full.screen().cursor(), (ScreenPosition{4, 1}));
    EXPECT_TRUE(screen().cursorVisible());
    EXPECT_TRUE(screen().penIsReset());
}

// Each loss taken back writes the next guess one row lower: on row 22, then 23 and 24, which the
// window shows, then 25, which it lacks. The notice asks for the one more row until a new game
// clears the screen.
TEST_F(GameInADefaultWindow, ALostGameTakenBackDownToRow25ShowsTheNoticeUntilANewGame) {
    loseTheGame();
    for (int takenBack = 0; takenBack < 3; ++takenBack) {
        typeIntoBothUntilTheCursorShows("a");
        typeIntoBoth("abcdef\r", menuRow, 1, endMenuLine);
    }
    typeIntoBothUntilTheCursorShows("a");
    type("abcdef\r");
    full.type("abcdef\r");
    ASSERT_TRUE(full.waitForText(25, 30, U"abcdef"));
    const auto notice = testing::shown::windowNotice(80, 24, 25);
    ASSERT_TRUE(waitForText(1, 1, notice[0]));
    for (std::size_t line = 1; line < notice.size(); ++line) {
        const int row = static_cast<int>(line) + 1;
        EXPECT_EQ(screen().rowText(row, 1, static_cast<int>(notice[line].size())), notice[line]);
    }
    EXPECT_FALSE(screen().cursorVisible());
    // As the notice says, N at the menu brings the game back.

    typeIntoBothUntilTheCursorShows("n");
    typeIntoBoth("maison\r", menuRow, 1, winMenuLine);
    type("q");
    full.type("q");
    expectBothEndAt({menuRow + 1, 1});
}

}  // namespace
}  // namespace quirlane
