/*
 * Ends the program by throwing an empty object that playGame catches.
 */
#include "console/program_end.h"

namespace quirlane::console {

void endProgram() {
    throw ProgramEnd{};
}

}  // namespace quirlane::console
