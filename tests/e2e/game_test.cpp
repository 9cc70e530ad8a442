#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "game/word_list.h"
#include "support/game_in_terminal.h"
#include "support/game_texts.h"
#include "support/plain_text.h"
#include "support/screen_text.h"
#include "support/virtual_terminal.h"
#include "support/word_lists.h"

namespace quirlane {
namespace {

using namespace std::chrono_literals;
using console::ScreenPosition;
using testing::VirtualTerminal;

using testing::menuRow;
using testing::oneWordList;
using testing::shown::endMenuLine;
using testing::shown::infoMenuLine;
using testing::shown::prompt;
using testing::shown::winMenuLine;

// The built game in a pseudo-terminal of 80x25, its screen read through libvterm.
class PlayedGame : public ::testing::Test, protected testing::GameInTerminal {
protected:
    void startWith(const std::string& list = oneWordList) {
        writeList(list);
        start();
        EXPECT_TRUE(waitForText(2, 1, prompt));
    }
    // The game has ended with exit status 0, the cursor shown at `cursor`.
    void expectEndedWithCursorAt(ScreenPosition cursor) {
        ASSERT_TRUE(endsWithStatus(0));
        readUntilQuiet();
        EXPECT_EQ(screen().cursor(), cursor);
        EXPECT_TRUE(screen().cursorVisible());
    }
    // The colours of the characters from firstColumn to lastColumn of a row. Blanks are
    // skipped: their foreground does not show, so the terminal need not be told it.
    void expectColour(int row, int firstColumn, int lastColumn, int colour, bool blink = false) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const VirtualTerminal::CellView cell = screen().cell(row, column);
            if (cell.glyph == U' ') {
                continue;
            }
            EXPECT_EQ(cell.foreground, VirtualTerminal::consoleRgb(colour))
                << "row " << row << " column " << column;
            EXPECT_EQ(cell.background, VirtualTerminal::consoleRgb(0));
            EXPECT_EQ(cell.blink, blink) << "row " << row << " column " << column;
        }
    }
    // Reads the game's output until `shown` holds, and returns the bytes it wrote meanwhile.
    std::string bytesUntil(const std::function<bool()>& shown) {
        std::string bytes;
        const auto deadline = std::chrono::steady_clock::now() + defaultTimeout;
        while (!shown() && std::chrono::steady_clock::now() < deadline) {
            bytes += readUntilQuiet(20ms);
        }
        EXPECT_TRUE(shown()) << "not shown after " << defaultTimeout.count() << " ms";
        return bytes;
    }
    void expectMenuColours(const std::u32string& line) {
        for (int column = 1; column <= static_cast<int>(line.size()); ++column) {
            const char32_t glyph = line[static_cast<std::size_t>(column - 1)];
            expectColour(menuRow, column, column, glyph >= U'A' && glyph <= U'Z' ? 12 : 15);
        }
    }
};

TEST_F(PlayedGame, FromTheFirstScreenToAWinTheInformationScreenAndQuitting) {
    startWith();
    EXPECT_EQ(screen().rowText(1),
              std::u32string(14, U' ') + testing::shown::title + std::u32string(40, U' '));
    expectColour(1, 15, 40, 1);
    expectColour(2, 1, 61, 15);
    EXPECT_EQ(screen().cursor(), (ScreenPosition{2, 67}));
    EXPECT_TRUE(screen().cursorVisible());

    type("abcdef\r");
    EXPECT_TRUE(waitForText(3, 3, U"abcdef     0 "));
    type("maisoX\r");
    EXPECT_TRUE(waitForText(4, 3, U"maisoX     5 "));
    expectColour(4, 3, 15, 15);
    type("maison\r");
    EXPECT_TRUE(waitForText(menuRow, 1, winMenuLine));
    EXPECT_EQ(screen().rowText(5, 3, 15), U"maison     6 ");
    EXPECT_EQ(screen().rowText(22, 17, 55), testing::shown::winMessage);
    expectColour(22, 17, 55, 14, true);
    expectMenuColours(winMenuLine);
    EXPECT_FALSE(screen().cursorVisible());

    type("i");
    EXPECT_TRUE(waitForText(menuRow, 1, infoMenuLine + U" "));
    const auto& infoLines = testing::shown::infoScreenLines;
    for (int row = 1; row <= static_cast<int>(infoLines.size()); ++row) {
        const std::u32string& line = infoLines[static_cast<std::size_t>(row - 1)];
        EXPECT_EQ(screen().rowText(row), line + std::u32string(80 - line.size(), U' '));
        expectColour(row, 1, 80, 15);
    }
    for (int row = static_cast<int>(infoLines.size()) + 1; row < menuRow; ++row) {
        EXPECT_EQ(screen().rowText(row), std::u32string(80, U' ')) << "row " << row;
    }
    type("q");
    // The menu's line ends where its cursor stood: the shell's prompt comes on a line of its own.
    expectEndedWithCursorAt({menuRow + 1, 1});
    EXPECT_EQ(screen().rowText(menuRow, 1, static_cast<int>(infoMenuLine.size())), infoMenuLine);
}

// A terminal log of the game, or a screen reader announcing what it prints, reads its words
// with the blanks between them, not glued together.
TEST_F(PlayedGame, ItsBytesReadAsTextKeepTheBlanksBetweenWords) {
    writeList(oneWordList);
    start();
    const std::string firstScreen =
        testing::plainText(bytesUntil([this] { return screen().rowText(2, 1, 61) == prompt; }));
    for (const std::u32string& words : {testing::shown::title, prompt}) {
        EXPECT_NE(firstScreen.find(testing::utf8(words)), std::string::npos)
            << "\"" << firstScreen << "\" lacks \"" << testing::utf8(words) << '"';
    }

    type("maison\r");
    const std::string won = testing::plainText(bytesUntil([this] {
        return screen().rowText(menuRow, 1, static_cast<int>(winMenuLine.size())) == winMenuLine;
    }));
    for (const std::u32string& words :
         {std::u32string(U"maison     6"), testing::shown::winMessage}) {
        EXPECT_NE(won.find(testing::utf8(words)), std::string::npos)
            << "\"" << won << "\" lacks \"" << testing::utf8(words) << '"';
    }
    type("q");
    expectEndedWithCursorAt({menuRow + 1, 1});
}

// The bytes themselves, with no escape sequence to drop, carry the game's lines whole: a screen
// reader that speaks what the terminal prints, or a log read as text, gets no word cut by a cursor
// move, accented letters included, and the prompt's blanks before the typing.
TEST_F(PlayedGame, ItsBytesCarryEachLineWholeWithNoSequenceInsideIt) {
    writeList(oneWordList);
    start();
    const std::string firstScreen =
        bytesUntil([this] { return screen().rowText(2, 1, 61) == prompt; });
    const std::string promptWithItsBlanks = testing::utf8(prompt) + "     ";
    EXPECT_NE(firstScreen.find(promptWithItsBlanks), std::string::npos)
        << "no \"" << promptWithItsBlanks << "\" in " << ::testing::PrintToString(firstScreen);

    type("stop\ri");
    const std::string infoScreen = bytesUntil([this] {
        return screen().rowText(menuRow, 1, static_cast<int>(infoMenuLine.size())) == infoMenuLine;
    });
    for (const std::u32string& line : testing::shown::infoScreenLines) {
        EXPECT_NE(infoScreen.find(testing::utf8(line)), std::string::npos)
            << "no \"" << testing::utf8(line) << "\" in " << ::testing::PrintToString(infoScreen);
    }
    type("q");
    expectEndedWithCursorAt({menuRow + 1, 1});
}

// Keys as a terminal sends them, none of them the menu's: arrows, a function key, Esc, Ctrl-Z,
// Ctrl-\, Ctrl-S and Ctrl-Q.
TEST_F(PlayedGame, TheEndMenuIgnoresOtherKeysAndQuitsLeavingTheCursorOnRow24) {
    startWith();
    type("stop\r");
    EXPECT_TRUE(waitForText(menuRow, 1, endMenuLine));
    expectMenuColours(endMenuLine + U" ");
    type("\x1b[A\x1bOP\x1b[15~\x1a\x1c\x13\x11x1\r\t");
    type("\x1b");
    EXPECT_FALSE(waitForExit(300ms).has_value());
    readUntilQuiet();
    EXPECT_EQ(screen().rowText(menuRow, 1, static_cast<int>(endMenuLine.size()) + 1),
              endMenuLine + U" ");
    EXPECT_EQ(screen().rowText(24), std::u32string(80, U' '));
    type("Q");
    expectEndedWithCursorAt({menuRow + 1, 1});
    EXPECT_EQ(screen().rowText(2, 1, 61), prompt);
    EXPECT_EQ(screen().rowText(menuRow, 1, static_cast<int>(endMenuLine.size()) + 1),
              endMenuLine + U" ");
}

TEST_F(PlayedGame, CancelGoesBackToTheGameAndNewGameClearsTheBoard) {
    startWith();
    type("abcdef\rstop\r");
    EXPECT_TRUE(waitForText(menuRow, 1, endMenuLine));
    type("a");
    EXPECT_TRUE(waitForText(menuRow, 1, std::u32string(80, U' ')));
    type("maisoX\r");
    EXPECT_TRUE(waitForText(4, 3, U"maisoX     5 "));
    EXPECT_EQ(screen().rowText(3, 3, 15), U"abcdef     0 ");
    type("stop\rn");
    EXPECT_TRUE(waitForText(3, 1, std::u32string(80, U' ')));
    // The cleared screen stands while the new game draws its word: the prompt comes after.
    EXPECT_TRUE(waitForText(2, 1, prompt));
    type("stop\rq");
    expectEndedWithCursorAt({menuRow + 1, 1});
}

// The word table has a slot for each line: the line after the last slot's cannot be stored, and
// the game starts at once with the words read before it.
TEST_F(PlayedGame, AListLongerThanTheWordTableStartsANormalGame) {
    std::string list = "x header\r\n";
    for (int i = 0; i < game::WordList::slotCount; ++i) {
        list += "xmaison\r\n";
    }
    startWith(list);
    EXPECT_EQ(screen().rowText(1, 15, 40), testing::shown::title);
    type("maison\r");
    EXPECT_TRUE(waitForText(menuRow, 1, winMenuLine));
    EXPECT_EQ(screen().rowText(3, 3, 15), U"maison     6 ");
    type("q");
    expectEndedWithCursorAt({menuRow + 1, 1});
}

}  // namespace
}  // namespace quirlane
