#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/text_file_reader.h"
#include "support/game_in_terminal.h"
#include "support/game_texts.h"
#include "support/virtual_terminal.h"

namespace quirlane {
namespace {

struct ReportCase {
    const char* name;
    std::optional<std::string> listFile;  // nothing: there is no list.qrl
    // The report's number and step.
    int reportNumber;
    int reportStep;
};

void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << c.name;
}

class FatalReportAtStart : public ::testing::TestWithParam<ReportCase>,
                           protected testing::GameInTerminal {};

// A shell has left its prompt and the typed command on row 1 and the cursor at the start of
// row 2; the report comes one row further down, and nothing else of the game is shown.
TEST_P(FatalReportAtStart, ShowsOneLightGreyRowBelowTheShellsOutputAndExitsZero) {
    if (GetParam().listFile) {
        writeList(*GetParam().listFile);
    }
    screen().feed("$ quirlane\r\n");

    start();
    ASSERT_TRUE(endsWithStatus(0));
    readUntilQuiet();

    const std::u32string report =
        testing::shown::report(GetParam().reportNumber, GetParam().reportStep);
    EXPECT_EQ(screen().rowText(1, 1, 10), U"$ quirlane");
    EXPECT_EQ(screen().rowText(2), std::u32string(80, U' '));
    EXPECT_EQ(screen().rowText(3), report + std::u32string(80 - report.size(), U' '));
    for (int row = 4; row <= 25; ++row) {
        EXPECT_EQ(screen().rowText(row), std::u32string(80, U' ')) << "row " << row;
    }
    for (int column = 1; column <= static_cast<int>(report.size()); ++column) {
        const auto cell = screen().cell(3, column);
        EXPECT_EQ(cell.foreground, testing::VirtualTerminal::consoleRgb(7)) << "column " << column;
        EXPECT_EQ(cell.background, testing::VirtualTerminal::consoleRgb(0)) << "column " << column;
        EXPECT_FALSE(cell.blink);
    }
    // The shell's next prompt starts a line of its own, under the report.
    EXPECT_EQ(screen().cursor(), (console::ScreenPosition{4, 1}));
    EXPECT_TRUE(screen().cursorVisible());
    screen().feed("$ ");
    EXPECT_EQ(screen().rowText(3), report + std::u32string(80 - report.size(), U' '));
    EXPECT_EQ(screen().rowText(4, 1, 3), U"$  ");
}

// A list.qrl that is a folder has its report checked beside an installed list, which it must
// not fall back on (installed_game_test.cpp).
const ReportCase reportCases[] = {
    {"NoWordList", std::nullopt, 53, 14},
    {"EmptyWordList", "", 62, 25},
    {"WordListStartingWithCtrlZ", "\x1a maison\r\n", 62, 25},
    {"FirstLineTooLong", std::string(console::TextFileReader::longestText + 1, 'x') + "\r\n", 15,
     23},
};

INSTANTIATE_TEST_SUITE_P(Cases, FatalReportAtStart, ::testing::ValuesIn(reportCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

class FatalReportAfterTheClear : public ::testing::Test, protected testing::GameInTerminal {};

// A list whose lines end with LF alone, the commonest mistake in a list made at home: its report
// comes once the game has cleared the screen, on row 2, and the shell's prompt still gets a row of
// its own below it.
TEST_F(FatalReportAfterTheClear, LeavesTheShellsPromptOnTheRowBelowTheReport) {
    writeList(" header\n maison\n mouton\n");
    screen().feed("$ quirlane\r\n");

    start();
    ASSERT_TRUE(endsWithStatus(0));
    readUntilQuiet();

    const std::u32string report = testing::shown::report(62, 43);
    const std::u32string reportRow = report + std::u32string(80 - report.size(), U' ');
    EXPECT_EQ(screen().rowText(1), std::u32string(80, U' '));
    EXPECT_EQ(screen().rowText(2), reportRow);
    EXPECT_EQ(screen().cursor(), (console::ScreenPosition{3, 1}));
    EXPECT_TRUE(screen().cursorVisible());
    screen().feed("$ ");
    EXPECT_EQ(screen().rowText(2), reportRow);
    EXPECT_EQ(screen().rowText(3, 1, 3), U"$  ");
}

}  // namespace
}  // namespace quirlane
