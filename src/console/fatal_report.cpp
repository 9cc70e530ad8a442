#include "console/fatal_report.h"

#include <string>

#include "console/program_end.h"

namespace quirlane::console {

void fatalReport(TextScreen& screen, ErrorNumber number, ErrorPosition position) {
    EndingReport report;
    report.number = static_cast<int>(number);
    report.text = "Error " + std::to_string(report.number);
    // The step is a failure's own: the program's machinery has none to give.
    if (report.number < firstMachineryError && position != ErrorPosition::unknown) {
        report.step = static_cast<int>(position);
        report.text += " at pgm-ctr: " + std::to_string(report.step);
    }
    // Light grey on black, not blinking: no step of the program ever sets a background.
    screen.setForeground(7);
    // Always, even at column 1: an empty row can come between the last output and the report.
    screen.endLine();
    screen.writeBytes(report.text);
    throw ProgramEnd{report};
}

}  // namespace quirlane::console
