#include "console/fatal_report.h"

#include "console/program_end.h"

namespace quirlane::console {

std::string reportText(int number, int step) {
    std::string text = std::string(reportStart) + std::to_string(number);
    if (step != 0) {
        text += std::string(reportStepStart) + std::to_string(step);
    }
    return text;
}

void fatalReport(TextScreen& screen, ErrorNumber number, ErrorPosition position) {
    EndingReport report;
    report.number = static_cast<int>(number);
    // The step is a failure's own: the program's machinery has none to give.
    if (report.number < firstMachineryError && position != ErrorPosition::unknown) {
        report.step = static_cast<int>(position);
    }
    report.text = reportText(report.number, report.step);
    // Light grey on black, not blinking: no step of the program ever sets a background.
    screen.setForeground(7);
    // Always, even at column 1: an empty row can come between the last output and the report.
    screen.endLine();
    screen.writeBytes(report.text);
    throw ProgramEnd{report};
}

}  // namespace quirlane::console
