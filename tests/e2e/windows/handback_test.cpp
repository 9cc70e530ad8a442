#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

#include "e2e/windows/windows_game.h"
#include "support/game_texts.h"
#include "support/virtual_terminal.h"
#include "support/word_lists.h"

namespace quirlane {
namespace {

using namespace std::chrono_literals;

using testing::menuRow;
using testing::oneWordList;
using testing::shown::prompt;

// The terminal once the Windows game and wine's console host have ended, as
// e2e/terminal_handback_test.cpp reads the Linux game's: what the shell and the player get back.
class WindowsHandedBackTerminal : public ::testing::Test, protected testing::WindowsGameInTerminal {
protected:
    void expectTerminalHandedBack() {
        EXPECT_TRUE(settingsHandedBackOnceTheHostEnds());
        EXPECT_TRUE(screen().cursorVisible());
        // The terminal's colours are not checked: wine's console host sends a cell's colours
        // with the cell, and leaves the terminal in those of the last cell it drew, which a
        // game handed back with its blinking text shown again may make coloured. A Windows
        // console has no pen of its own for the game to reset.
    }
    // Autowrap is on when a character written in the last column sends the next one to the next
    // row. Checked last: it writes on the emulator's screen.
    void expectAutowrapOn() {
        screen().feed("\x1b[1;80Hxy");
        EXPECT_EQ(screen().cell(2, 1).glyph, U'y') << "autowrap is still off";
    }
};

struct KeysWayOut {
    const char* name;
    std::string list;  // empty: there is no list.qrl
    std::string keys;
    console::ScreenPosition left;  // where the cursor is left
};
void PrintTo(const KeysWayOut& wayOut, std::ostream* out) {
    *out << wayOut.name;
}

class WindowsLeavingByKeys : public WindowsHandedBackTerminal,
                             public ::testing::WithParamInterface<KeysWayOut> {};

TEST_P(WindowsLeavingByKeys, EndsWithStatusZeroAndTheTerminalAsItWasGiven) {
    const KeysWayOut& c = GetParam();
    if (!c.list.empty()) {
        writeList(c.list);
    }
    startUnderWine();
    if (!c.list.empty()) {
        ASSERT_TRUE(waitForText(2, 1, prompt));
    }
    type(c.keys);
    EXPECT_TRUE(endsWithStatus(0));
    expectTerminalHandedBack();
    EXPECT_EQ(screen().cursor(), c.left);
    expectAutowrapOn();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, WindowsLeavingByKeys, ::testing::Values(
    KeysWayOut{"QuitFromTheEndMenu", oneWordList, "stop\rq", {menuRow + 1, 1}},
    KeysWayOut{"QuitFromTheWinMenu", oneWordList, "maison\rq", {menuRow + 1, 1}},
    KeysWayOut{"QuitFromTheInformationScreen", oneWordList, "stop\riQ", {menuRow + 1, 1}},
    KeysWayOut{"FatalReportWithoutAList", "", "", {3, 1}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

// Where the player presses Ctrl-C, and where the cursor is then left: at the start of the line
// below the game's text, wherever the game's own cursor stood. The terminal's Ctrl-C reaches the
// game as the console's Ctrl-C event (wine's console host leaves the terminal's signal keys on,
// and wine turns the SIGINT into the event), and the game ends as Windows ends a program on
// Ctrl-C.
struct InterruptCase {
    const char* name;
    std::string keys;              // typed first
    int lastTextRow;               // the row to wait for
    std::u32string lastText;       // what it shows from column 1 on
    console::ScreenPosition left;  // where the cursor is left
};
void PrintTo(const InterruptCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowsInterruptedByCtrlC : public WindowsHandedBackTerminal,
                                  public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(WindowsInterruptedByCtrlC, EndsLeavingTheScreenAndTheCursorBelowItsText) {
    const InterruptCase& c = GetParam();
    writeList(oneWordList);
    startUnderWine();
    ASSERT_TRUE(waitForText(2, 1, prompt));
    type(c.keys);
    ASSERT_TRUE(waitForText(c.lastTextRow, 1, c.lastText));
    readUntilQuiet();
    const std::u32string before = screen().rowText(c.lastTextRow);
    type("\x03");
    EXPECT_TRUE(endsWithStatus(testing::interruptedStatus));
    expectTerminalHandedBack();
    EXPECT_EQ(screen().rowText(c.lastTextRow), before) << "the screen did not stay";
    EXPECT_EQ(screen().cursor(), c.left);
    expectAutowrapOn();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, WindowsInterruptedByCtrlC, ::testing::Values(
    InterruptCase{"OnTheFirstScreen", "", 2, prompt, {3, 1}},
    InterruptCase{"WhileAGuessIsTyped", "abcdef\rmai", 3, U"  abcdef     0", {4, 1}},
    InterruptCase{"InTheEndMenu", "stop\r", menuRow, testing::shown::endMenuLine,
                  {menuRow + 1, 1}},
    InterruptCase{"OnTheInformationScreen", "stop\ri", menuRow, testing::shown::infoMenuLine,
                  {menuRow + 1, 1}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

}  // namespace
}  // namespace quirlane
