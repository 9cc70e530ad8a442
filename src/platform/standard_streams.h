#pragma once

namespace quirlane::platform {

// Opens /dev/null on standard input, output or error where one of them is closed when the
// program starts. Done before anything else is opened, so that no descriptor the program opens
// later takes one of their numbers: the game would read its own signal pipe as the keyboard, or
// its screen output as keys. A closed input then reads as an input at its end, and output meant
// for a closed stream is lost as it would have been. A failure is reported as std::system_error.
void openClosedStandardStreams();

}  // namespace quirlane::platform
