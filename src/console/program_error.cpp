/*
 * Throws failures carrying their number and position, while what() gives one fixed text
 * regardless.
 */
#include "console/program_error.h"

namespace quirlane::console {

const char* ProgramError::what() const noexcept {
    return "quirlane program error";
}

void raiseError(ErrorNumber number, ErrorPosition position) {
    throw ProgramError(number, position);
}

}  // namespace quirlane::console
