#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "console/program_error.h"

namespace quirlane::testing {

// What a failed operation raised: its error number and the step it failed at.
struct RaisedError {
    console::ErrorNumber number{};
    console::ErrorPosition position{};

    friend bool operator==(const RaisedError&, const RaisedError&) = default;
    friend void PrintTo(const RaisedError& error, std::ostream* out) {
        *out << "error " << static_cast<int>(error.number) << " at "
             << static_cast<int>(error.position);
    }
};

// The error `action` raised; a test failure when it completed instead.
template <typename Action>
RaisedError raisedBy(Action&& action) {
    try {
        action();
    } catch (const console::ProgramError& error) {
        return {error.number(), error.position()};
    }
    ADD_FAILURE() << "no error raised";
    return {};
}

}  // namespace quirlane::testing
