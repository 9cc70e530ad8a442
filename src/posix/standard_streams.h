#pragma once

namespace quirlane::posix {

// Opens /dev/null on standard input, output or error where one of them is closed when the
// program starts. Done before anything else is opened, so that no descriptor the program opens
// later takes one of their numbers: the game would read its own signal pipe as the keyboard, or
// its screen output as keys. A closed input then reads as an input at its end, and output meant
// for a closed stream is lost as it would have been. A failure is reported as std::system_error.
void openClosedStandardStreams();

// Ignores SIGPIPE from here on, so that a write to a pipe or a socket whose reader has gone fails
// as any failed write does, with a message and status 1, rather than killing the program:
// `quirlane --version | true` included, answered before any terminal is set up. Done first
// thing in main. A failure is reported as std::system_error.
void ignoreBrokenPipes();

}  // namespace quirlane::posix
