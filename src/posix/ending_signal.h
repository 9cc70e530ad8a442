#pragma once

namespace quirlane::posix {

// A signal asked the program to end. It travels from the main loop up to main, past everything
// that catches the program's own errors, so that every destructor on the way runs (the terminal
// is handed back) before main ends the program by that signal.
struct EndingSignal {
    int number;
};

// Ends the program by `signal`'s default action, as if the program had never handled it.
[[noreturn]] void dieOf(int signal);

}  // namespace quirlane::posix
