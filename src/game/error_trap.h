#pragma once

#include "console/error_number.h"

namespace quirlane::game {

// Decides the fate of a failure: once the word list's first line has been read, the first
// failure of the run starts a new game; every other failure is fatal.
class ErrorTrap {
public:
    // Called after each word-list line is read. It never brings back a trap that has fired.
    void arm();

    // True when the failure starts a new game, which fires the trap; false when it is fatal.
    // Failures of the program's own machinery are always fatal and leave the trap as it was.
    bool takes(console::ErrorNumber number);

private:
    enum class State { Disarmed, Armed, Fired };

    State state_ = State::Disarmed;
};

}  // namespace quirlane::game
