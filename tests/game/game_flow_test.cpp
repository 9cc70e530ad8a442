#include "game/game_flow.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "console/program_end.h"
#include "posix/posix_file.h"
#include "support/fake_clock.h"
#include "support/game_texts.h"
#include "support/screen_text.h"
#include "support/scripted_terminal.h"
#include "support/temporary_directory.h"
#include "support/word_lists.h"
#include "support/working_directory.h"

namespace quirlane::game {
namespace {

using console::CellColours;
using console::KeyEvent;
using console::ScreenPosition;
using console::TextScreen;
using testing::blankRow;
using testing::endMenuLine;
using testing::infoMenuLine;
using testing::lossMessage;
using testing::oneWordList;
using testing::prompt;
using testing::rowText;
using testing::title;
using testing::winMenuLine;
using testing::winMessage;

constexpr CellColours white{15, 0, false};
constexpr CellColours lightRed{12, 0, false};

// A header and `words` lines of `word`, all ending in CR LF.
std::string listOf(int words, const std::string& word) {
    std::string list = "x header\r\n";
    for (int i = 0; i < words; ++i) {
        list += "x" + word + "\r\n";
    }
    return list;
}

// Every key a menu must ignore unless it is one of its own letters.
const std::vector<KeyEvent> strayKeys = {
    testing::typedKey('x'), testing::typedKey('1'),    console::enterKey, console::escapeKey,
    console::tabKey,        testing::typedKey('\x03'), testing::upKey,    testing::f1Key,
    testing::ctrlBreakKey,  testing::typedKey(' '),
};

std::string textAt(const TextScreen& screen, int row, int column, std::size_t length) {
    return rowText(screen, row).substr(static_cast<std::size_t>(column - 1), length);
}

// Whether two screens show the same cells and the same cursor.
bool sameScreen(const TextScreen& a, const TextScreen& b) {
    for (int row = 1; row <= TextScreen::rowCount; ++row) {
        for (int column = 1; column <= TextScreen::columnCount; ++column) {
            if (!(a.cell(row, column) == b.cell(row, column))) {
                return false;
            }
        }
    }
    return a.cursor() == b.cursor();
}

// The whole program on the real screen, line entry and files, with a scripted player and a
// clock that stands still.
class Game : public ::testing::Test {
protected:
    // Runs the game on `list` (no list.qrl at all when nothing) until the script quits or a
    // fatal report ends it.
    void play(const std::optional<std::string>& list = oneWordList) {
        if (list) {
            folder.writeFile("list.qrl", *list);
        }
        const testing::WorkingDirectory inFolder(folder.path());
        GameFlow flow(screen, input, reader, clock);
        EXPECT_THROW(flow.run(), console::ProgramEnd);
        EXPECT_TRUE(terminal.scriptDone()) << "the game ended before the script";
    }
    void typeLine(const std::string& line) { terminal.thenType(line + "\r"); }
    void typeWrongGuesses(int count) {
        for (int i = 0; i < count; ++i) {
            typeLine("abcdef");
        }
    }
    // The screen the player saw before burst `burst` of the script (counted from 0).
    const TextScreen& before(std::size_t burst) const { return terminal.screensShown().at(burst); }
    // The menu's line from column 1 of row 23: each choice's capital in light red, the rest in
    // white.
    static void expectMenuLine(const TextScreen& shown, const std::string& line) {
        EXPECT_EQ(textAt(shown, 23, 1, line.size()), line);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const bool hotLetter = std::isupper(static_cast<unsigned char>(line[i])) != 0;
            EXPECT_EQ(shown.cell(23, static_cast<int>(i) + 1).colours, hotLetter ? lightRed : white)
                << "column " << i + 1;
        }
    }

    testing::TemporaryDirectory folder;
    TextScreen screen;
    testing::ScriptedTerminal terminal;
    console::KeyboardInput input{screen, terminal};
    posix::PosixFileSystem fileSystem;
    console::TextFileReader reader{fileSystem};
    testing::FakeClock clock;
};

TEST_F(Game, StartsWithTheTitleInBlueAndThePrompt) {
    typeLine("stop");
    terminal.thenType("q");
    play();

    const TextScreen& first = before(0);
    EXPECT_EQ(first.clearCount(), 1u);
    EXPECT_EQ(rowText(first, 1), blankRow(std::string(14, ' ') + title));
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
    EXPECT_EQ(textAt(screen, 3, 3, 13), "abcdef     0 ");
    expectMenuLine(screen, endMenuLine);
    EXPECT_EQ(screen.cursor(), (ScreenPosition{24, 1}));
    EXPECT_EQ(screen.clearCount(), 1u);
}

TEST_F(Game, TheEndMenuIgnoresStrayKeysAndStartsANewGameOnN) {
    typeLine("abcdef");
    typeLine("stop");
    terminal.then(strayKeys);
    terminal.thenType("N");
    typeLine("stop");
    terminal.thenType("q");
    play();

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

    const TextScreen& winMenu = before(1);
    EXPECT_EQ(textAt(winMenu, 3, 3, 13), "maison     6 ");
    expectMenuLine(winMenu, winMenuLine);
    EXPECT_EQ(winMenu.cursor(), (ScreenPosition{24, 1}));
    EXPECT_TRUE(sameScreen(winMenu, before(3)));

    const TextScreen& info = before(4);
    EXPECT_EQ(info.clearCount(), 2u);
    EXPECT_EQ(rowText(info, 1),
              blankRow("Quirlane est un logiciel libre, distribu\x82 sous la licence MIT (voir "
                       "LICENSE)."));
    EXPECT_EQ(rowText(info, 2), blankRow("Quirlane a \x82t\x82 \x82"
                                         "crit en 2026 par les d\x82veloppeurs de Quirlane."));
    EXPECT_EQ(info.cell(1, 1).colours, white);
    EXPECT_EQ(info.cell(2, 1).colours, white);
    for (int row = 3; row <= 25; ++row) {
        if (row != 23) {
            EXPECT_EQ(rowText(info, row), blankRow()) << "row " << row;
        }
    }
    expectMenuLine(info, infoMenuLine);
    EXPECT_TRUE(sameScreen(info, before(6)));
    EXPECT_TRUE(sameScreen(info, screen));
    EXPECT_EQ(screen.cursor(), (ScreenPosition{23, 21}));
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
    EXPECT_EQ(terminal.questions(), (std::vector<std::string>{
                                        "line 2,67",
                                        "line 2,67",
                                        "menu Quitter; Nouveau jeu; Informations; Annuler;",
                                        "line 2,67",
                                        "menu Quitter; Nouveau jeu; Informations;",
                                        "menu Quitter; Nouveau jeu;",
                                    }));
}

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
    EXPECT_EQ(textAt(resumed, 23, 1, 72), std::string(72, ' '));
    EXPECT_EQ(rowText(resumed, 1), blankRow(std::string(14, ' ') + title));
    EXPECT_EQ(rowText(resumed, 2), blankRow(prompt));
    EXPECT_EQ(textAt(resumed, 3, 3, 13), "abcdef     0 ");
    EXPECT_EQ(textAt(resumed, 4, 3, 13), "maisoX     5 ");
    EXPECT_EQ(textAt(screen, 5, 3, 13), "maison     6 ");
    expectMenuLine(screen, winMenuLine);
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
    EXPECT_EQ(textAt(resumed, 23, 1, 72), std::string(72, ' '));
    // The guess on row 22 lost again at once: the end menu is back.
    expectMenuLine(before(atTheSecondLoss), endMenuLine);
    EXPECT_EQ(before(atTheSecondLoss).cell(22, 17).colours, (CellColours{14, 0, false}));
    // The next one, on row 23, wins; the win menu covers the guess but not its count.
    EXPECT_EQ(textAt(screen, 22, 17, 39), winMessage);
    expectMenuLine(screen, winMenuLine);
    EXPECT_EQ(textAt(screen, 23, 35, 8), "n     6 ");
}

struct OffTheScreenCase {
    const char* name;
    std::string list;
};
void PrintTo(const OffTheScreenCase& c, std::ostream* out) {
    *out << c.name;
}

class GuessBelowTheScreen : public Game, public ::testing::WithParamInterface<OffTheScreenCase> {};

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
    play(GetParam().list);

    expectMenuLine(before(atTheLastCancel), endMenuLine);
    const TextScreen& newGame = before(inTheNewGame);
    EXPECT_EQ(newGame.clearCount(), 2u);
    EXPECT_EQ(rowText(newGame, 2), blankRow(prompt));
    for (int row = 3; row <= 25; ++row) {
        EXPECT_EQ(rowText(newGame, row), blankRow()) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GuessBelowTheScreen,
                         ::testing::Values(OffTheScreenCase{"TrapArmed", oneWordList},
                                           OffTheScreenCase{"TrapFired", listOf(1001, "maison")}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(Game, AListLongerThanTheWordTableStartsAGameWithTheWordsStored) {
    typeLine("maison");
    terminal.thenType("q");
    play(listOf(1001, "maison") + "x......\r\n");
    EXPECT_EQ(screen.clearCount(), 1u);
    EXPECT_EQ(textAt(screen, 3, 3, 13), "maison     6 ");
    expectMenuLine(screen, winMenuLine);
}

struct FatalCase {
    const char* name;
    std::optional<std::string> list;
    std::uint64_t clears;  // how many games began before the report
    const char* report;
};
void PrintTo(const FatalCase& c, std::ostream* out) {
    *out << c.name;
}

class FatalFailure : public Game, public ::testing::WithParamInterface<FatalCase> {};

// Before the first line is read every failure is fatal. After it the first one starts a new game
// and the second is fatal: a list without a word to draw fails its draw at once.
TEST_P(FatalFailure, EndsTheProgramWithTheReport) {
    play(GetParam().list);
    EXPECT_EQ(screen.clearCount(), GetParam().clears);
    const std::string report = GetParam().report;
    EXPECT_EQ(rowText(screen, screen.cursor().row), blankRow(report));
    EXPECT_EQ(screen.cursor().column, static_cast<int>(report.size()) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FatalFailure,
    ::testing::Values(
        FatalCase{"NoList", std::nullopt, 0, "Error 53 at pgm-ctr: 14"},
        FatalCase{"NoDrawableWord", "x header\r\nxabc\r\n", 2, "Error 62 at pgm-ctr: 43"},
        FatalCase{"TooLongAndNoDrawableWord", listOf(1001, "abc"), 1, "Error 62 at pgm-ctr: 43"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace quirlane::game
