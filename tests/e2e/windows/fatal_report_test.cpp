#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "e2e/windows/windows_game.h"
#include "support/game_texts.h"
#include "support/virtual_terminal.h"

namespace quirlane {
namespace {

const std::u32string blankRow(80, U' ');
const std::u32string shellLine = U"$ quirlane.exe";

struct ReportCase {
    const char* name;
    // What list.qrl is: nothing when there is none, a folder, or a file of these bytes.
    enum class List { none, folder, file } list;
    std::string bytes;
    // The report's number and step.
    int reportNumber;
    int reportStep;
    // Whether the game had cleared the screen before the report: it then stands on row 2 of the
    // game's screen rather than below the shell's line.
    bool afterTheClear = false;
};

void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << c.name;
}

// The Windows game's reports, as e2e/fatal_report_test.cpp sees the Linux game's: a shell has
// left its command on row 1 and the cursor at the start of row 2.
class WindowsFatalReport : public ::testing::TestWithParam<ReportCase>,
                           protected testing::WindowsGameInTerminal {};

TEST_P(WindowsFatalReport, ShowsOneRowInTheConsolesColoursAndExitsZero) {
    const ReportCase& c = GetParam();
    if (c.list == ReportCase::List::folder) {
        std::filesystem::create_directory(listPath());
    } else if (c.list == ReportCase::List::file) {
        writeList(c.bytes);
    }
    screen().feed(testing::utf8(shellLine) + "\r\n");

    startUnderWine();
    ASSERT_TRUE(endsWithStatus(0));
    EXPECT_TRUE(settingsHandedBackOnceTheHostEnds());

    const std::u32string report = testing::shown::report(c.reportNumber, c.reportStep);
    const int reportRow = c.afterTheClear ? 2 : 3;
    EXPECT_EQ(screen().rowText(1),
              c.afterTheClear ? blankRow : shellLine + std::u32string(80 - shellLine.size(), U' '));
    for (int row = 2; row <= 25; ++row) {
        EXPECT_EQ(screen().rowText(row),
                  row == reportRow ? report + std::u32string(80 - report.size(), U' ') : blankRow)
            << "row " << row;
    }
    EXPECT_TRUE(showsInColour(reportRow, 1, static_cast<int>(report.size()), lightGrey));
    // The shell's next prompt starts a line of its own, under the report.
    EXPECT_EQ(screen().cursor(), (console::ScreenPosition{reportRow + 1, 1}));
    EXPECT_TRUE(screen().cursorVisible());
    EXPECT_TRUE(screen().penIsReset());
}

using List = ReportCase::List;

// The game of the build folder has no list beside it to fall back on. A list whose lines end with
// LF alone is read only once the game has cleared the screen for its first draw.
const ReportCase reportCases[] = {
    {"NoWordList", List::none, "", 53, 14},
    {"EmptyWordList", List::file, "", 62, 25},
    {"WordListIsAFolder", List::folder, "", 75, 14},
    {"WordListWithLfLineEnds", List::file, " header\n maison\n mouton\n", 62, 43, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, WindowsFatalReport, ::testing::ValuesIn(reportCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace quirlane
