#include <gtest/gtest.h>
#include <sys/wait.h>

#include <optional>
#include <string>

#include "support/game_process.h"
#include "support/temporary_directory.h"
#include "support/virtual_terminal.h"

namespace quirlane {
namespace {

using namespace std::chrono_literals;

struct ReportCase {
    const char* name;
    std::optional<std::string> listFile;  // nothing: there is no list.qrl
    const char* report;
};

void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << c.name;
}

class FatalReportAtStart : public ::testing::TestWithParam<ReportCase> {};

// A shell has left its prompt and the typed command on row 1 and the cursor at the start of
// row 2; the report comes one row further down, and nothing else of the game is shown.
TEST_P(FatalReportAtStart, ShowsOneLightGreyRowBelowTheShellsOutputAndExitsZero) {
    testing::TemporaryDirectory folder;
    if (std::string_view(GetParam().name) == "ListIsAFolder") {
        std::filesystem::create_directory(folder.path() / "list.qrl");
    }
    if (GetParam().listFile) {
        folder.writeFile("list.qrl", *GetParam().listFile);
    }
    testing::VirtualTerminal emulator;
    emulator.feed("$ quirlane\r\n");

    testing::GameProcess game(QUIRLANE_BINARY, folder.path());
    const std::optional<int> status = game.waitForExit(5s);
    ASSERT_TRUE(status.has_value()) << "the game did not end";
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    emulator.feed(game.terminal().readOutput());

    const std::u32string report = testing::utf32(GetParam().report);
    EXPECT_EQ(emulator.rowText(1, 1, 10), U"$ quirlane");
    EXPECT_EQ(emulator.rowText(2), std::u32string(80, U' '));
    EXPECT_EQ(emulator.rowText(3), report + std::u32string(80 - report.size(), U' '));
    for (int row = 4; row <= 25; ++row) {
        EXPECT_EQ(emulator.rowText(row), std::u32string(80, U' ')) << "row " << row;
    }
    for (int column = 1; column <= static_cast<int>(report.size()); ++column) {
        const auto cell = emulator.cell(3, column);
        EXPECT_EQ(cell.foreground, testing::VirtualTerminal::consoleRgb(7)) << "column " << column;
        EXPECT_EQ(cell.background, testing::VirtualTerminal::consoleRgb(0)) << "column " << column;
        EXPECT_FALSE(cell.blink);
    }
    EXPECT_EQ(emulator.cursor(), (console::ScreenPosition{3, static_cast<int>(report.size()) + 1}));
    EXPECT_TRUE(emulator.cursorVisible());
}

const ReportCase reportCases[] = {
    {"NoWordList", std::nullopt, "Error 53 at pgm-ctr: 14"},
    {"EmptyWordList", "", "Error 62 at pgm-ctr: 25"},
    {"WordListStartingWithCtrlZ", "\x1a maison\r\n", "Error 62 at pgm-ctr: 25"},
    {"FirstLineTooLong", std::string(32751, 'x') + "\r\n", "Error 15 at pgm-ctr: 23"},
    {"ListIsAFolder", std::nullopt, "Error 75 at pgm-ctr: 14"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FatalReportAtStart, ::testing::ValuesIn(reportCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quirlane
