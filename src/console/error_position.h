#pragma once

#include <cstdint>

namespace quirlane::console {

// Every step of the program that can raise an error has its own number here, shown in the fatal
// report after "at pgm-ctr:". The numbers are part of what players see and look up, so a
// number once given is never reused for another step. 0 means that no position is known.
enum class ErrorPosition : std::uint16_t {
    unknown = 0,

    // The text screen.
    setForeground = 1,
    placeCursor = 2,
    writeNumber = 3,
};

}  // namespace quirlane::console
