/*
 * A one-way latch: arming works only from the disarmed state, and the first failure it takes fires
 * it for good.
 */
#include "game/error_trap.h"

namespace quirlane::game {

void ErrorTrap::arm() {
    if (state_ == State::Disarmed) {
        state_ = State::Armed;
    }
}

bool ErrorTrap::takes(console::ErrorNumber number) {
    if (state_ != State::Armed || static_cast<int>(number) >= console::firstMachineryError) {
        return false;
    }
    state_ = State::Fired;
    return true;
}

}  // namespace quirlane::game
