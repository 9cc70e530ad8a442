#pragma once

namespace quirlane::console {

// The end of the program, on quitting and after a fatal report. It travels as an exception up to
// `main`, so that on the way every destructor runs: the open file is closed and the terminal is
// handed back. It is no std::exception, so that no handler meant for failures can stop it.
class ProgramEnd {};

// Ends the program with exit status 0, leaving the screen as it stands.
[[noreturn]] void endProgram();

}  // namespace quirlane::console
