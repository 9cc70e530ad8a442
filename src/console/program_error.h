#pragma once

#include <exception>

#include "console/error_number.h"
#include "console/error_position.h"

namespace quirlane::console {

// A failed operation: it did not complete, and nothing after it in the current step runs.
class ProgramError : public std::exception {
public:
    ProgramError(ErrorNumber number, ErrorPosition position) noexcept
        : number_(number), position_(position) {}

    ErrorNumber number() const noexcept { return number_; }
    ErrorPosition position() const noexcept { return position_; }
    const char* what() const noexcept override;

private:
    ErrorNumber number_;
    ErrorPosition position_;
};

// Abandons the failing operation: the error travels up to whoever decides its fate.
[[noreturn]] void raiseError(ErrorNumber number, ErrorPosition position);

}  // namespace quirlane::console
