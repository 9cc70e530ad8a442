#pragma once

#include "console/error_number.h"
#include "console/error_position.h"
#include "console/text_screen.h"

namespace quirlane::console {

// Writes an error that nothing took on the screen, "Error 53 at pgm-ctr: 11", in light grey on
// the row below the cursor, then ends the program. No line end follows the report.
[[noreturn]] void fatalReport(TextScreen& screen, ErrorNumber number, ErrorPosition position);

}  // namespace quirlane::console
