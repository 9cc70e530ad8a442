#include "posix/terminate_handler.h"

#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <string_view>

#include "platform/termination_cause.h"
#include "posix/emergency_restore.h"

namespace quirlane::posix {

namespace {

void writeToStandardError(std::string_view text) {
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
}

// The C++ runtime ends the program this way when it cannot go on: most often a throw that found
// no memory left even for the exception it throws, which happens only when memory runs out
// before the game starts. It ends as any other failure does, with a message and status 1.
[[noreturn]] void endAfterTermination() {
    restoreInEmergency();
    const std::string_view cause = platform::terminationCause();
    writeToStandardError("quirlane: cannot go on: ");
    writeToStandardError(cause);
    writeToStandardError("\n");
    std::_Exit(1);
}

}  // namespace

void installTerminateHandler() {
    std::set_terminate(endAfterTermination);
}

}  // namespace quirlane::posix
