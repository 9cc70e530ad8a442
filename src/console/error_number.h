#pragma once

#include <cstdint>

namespace quirlane::console {

// The numbers a failing operation raises. Below 241 they belong to an operation the program
// asked for; from 241 on to the program's own machinery.
enum class ErrorNumber : std::uint8_t {
    valueOutOfRange = 5,  // a screen position or colour outside its range
    notFinite = 6,        // a number that is not finite is to be written
};

}  // namespace quirlane::console
