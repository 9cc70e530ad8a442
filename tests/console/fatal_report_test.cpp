#include "console/fatal_report.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/program_end.h"
#include "support/screen_text.h"

namespace quirlane::console {
namespace {

using testing::blankRow;
using testing::rowText;

// Runs the report and checks that it ends the program; returns the report the end carries.
std::optional<EndingReport> report(TextScreen& screen, int number, int position) {
    try {
        fatalReport(screen, static_cast<ErrorNumber>(number), static_cast<ErrorPosition>(position));
    } catch (const ProgramEnd& end) {
        return end.report;
    }
    ADD_FAILURE() << "the report did not end the program";
    return std::nullopt;
}

struct ReportCase {
    int number;
    int position;
    std::string text;
    int step;  // as the program's end tells it: 0 when the report gives none
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the failing case.
void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << "error " << c.number << " at " << c.position;
}

class FatalReportText : public ::testing::TestWithParam<ReportCase> {};

TEST_P(FatalReportText, StandsOnTheRowBelowInLightGreyWithTheCursorAfterIt) {
    TextScreen screen;
    screen.clearScreen();
    screen.setForeground(30);  // blinking yellow must not carry into the report
    screen.placeCursor(5, 1);
    screen.writeBytes("before");
    const std::optional<EndingReport> ended =
        report(screen, GetParam().number, GetParam().position);

    // What the program's end tells of the report is what the screen shows.
    EXPECT_EQ(ended, (EndingReport{GetParam().number, GetParam().step, GetParam().text}));
    EXPECT_EQ(rowText(screen, 5), blankRow("before"));
    EXPECT_EQ(rowText(screen, 6), blankRow(GetParam().text));
    EXPECT_EQ(screen.cell(6, 1).colours, (CellColours{7, 0, false}));
    EXPECT_EQ(screen.cursor(), (ScreenPosition{6, static_cast<int>(GetParam().text.size()) + 1}));
}

const ReportCase reportCases[] = {
    {53, 14, "Error 53 at pgm-ctr: 14", 14},
    {62, 25, "Error 62 at pgm-ctr: 25", 25},
    {5, 0, "Error 5", 0},  // no position known
    {240, 7, "Error 240 at pgm-ctr: 7", 7},
    {241, 14, "Error 241", 0},  // the machinery's own numbers never show a position
    {255, 3, "Error 255", 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, FatalReportText, ::testing::ValuesIn(reportCases));

// endLine has already moved to row 2, yet the report moves down once more, so row 2 stays blank
// and the text lands on row 3.
TEST(FatalReport, LeavesAnEmptyRowWhenTheCursorStandsAtColumnOne) {
    TextScreen screen;
    screen.clearScreen();
    screen.writeText("first");
    screen.endLine();
    report(screen, 53, 14);
    EXPECT_EQ(rowText(screen, 2), blankRow(""));
    EXPECT_EQ(rowText(screen, 3), blankRow("Error 53 at pgm-ctr: 14"));
}

TEST(FatalReport, OnTheLastScrollingRowScrollsFirst) {
    TextScreen screen;
    screen.clearScreen();
    screen.placeCursor(24, 1);
    screen.writeBytes("bottom");
    report(screen, 53, 14);
    EXPECT_EQ(rowText(screen, 23), blankRow("bottom"));
    EXPECT_EQ(rowText(screen, 24), blankRow("Error 53 at pgm-ctr: 14"));
    // The text is 23 characters long, so the cursor ends at column 24.
    EXPECT_EQ(screen.cursor(), (ScreenPosition{24, 24}));
}

}  // namespace
}  // namespace quirlane::console
