#include "console/fatal_report.h"

#include <string>

#include "console/program_end.h"

namespace quirlane::console {

namespace {

// A space, then the decimal digits without leading zeros.
std::string spacedNumber(int value) {
    return " " + std::to_string(value);
}

}  // namespace

void fatalReport(TextScreen& screen, ErrorNumber number, ErrorPosition position) {
    // Light grey on black, not blinking: no step of the program ever sets a background.
    screen.setForeground(7);
    // Always, even at column 1: an empty row can come between the last output and the report.
    screen.endLine();
    screen.writeBytes("Error");
    const int numberValue = static_cast<int>(number);
    screen.writeBytes(spacedNumber(numberValue));
    if (numberValue < firstMachineryError && position != ErrorPosition::unknown) {
        screen.writeBytes(" at pgm-ctr:");
        screen.writeBytes(spacedNumber(static_cast<int>(position)));
    }
    endProgram();
}

}  // namespace quirlane::console
