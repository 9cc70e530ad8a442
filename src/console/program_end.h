#pragma once

#include <optional>
#include <string>

namespace quirlane::console {

// The fatal report a program ended with, as written on its screen ("Error 62 at pgm-ctr: 43"),
// with its error number and its step (the pgm-ctr value, 0 when the report gives none).
struct EndingReport {
    int number = 0;
    int step = 0;
    std::string text;

    friend bool operator==(const EndingReport&, const EndingReport&) = default;
};

// The end of the program, on quitting and after a fatal report. It travels as an exception up to
// `main`, so that on the way every destructor runs: the open file is closed and the terminal is
// handed back. It is no std::exception, so that no handler meant for failures can stop it.
class ProgramEnd {
public:
    // The fatal report that ended the program; none on quitting.
    std::optional<EndingReport> report;
};

// Ends the program with exit status 0, leaving the screen as it stands.
[[noreturn]] void endProgram();

}  // namespace quirlane::console
