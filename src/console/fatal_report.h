#pragma once

#include <string>
#include <string_view>

#include "console/error_number.h"
#include "console/error_position.h"
#include "console/text_screen.h"

namespace quirlane::console {

// The report's words, said here once for the game, the tests and the browser page's facts: the
// number follows the first, the step the second.
inline constexpr std::string_view reportStart = "Error ";
inline constexpr std::string_view reportStepStart = " at pgm-ctr: ";

// A report's text: "Error 53 at pgm-ctr: 14", or "Error 241" when it gives no step (`step` 0).
std::string reportText(int number, int step);

// Writes an error that nothing took on the screen, "Error 53 at pgm-ctr: 11", in light grey on
// the row below the cursor, then ends the program. No line end follows the report.
[[noreturn]] void fatalReport(TextScreen& screen, ErrorNumber number, ErrorPosition position);

}  // namespace quirlane::console
