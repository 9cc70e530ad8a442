#include "game/error_trap.h"

#include <gtest/gtest.h>

namespace quirlane::game {
namespace {

using console::ErrorNumber;
using State = ErrorTrap::State;

TEST(ErrorTrap, BeforeTheFirstLineEveryFailureIsFatal) {
    ErrorTrap trap;
    EXPECT_FALSE(trap.takes(ErrorNumber::fileNotFound));
    EXPECT_EQ(trap.state(), State::Disarmed);
}

TEST(ErrorTrap, TakesTheFirstFailureOnceArmedAndNoneAfterIt) {
    ErrorTrap trap;
    trap.arm();
    trap.arm();
    EXPECT_TRUE(trap.takes(ErrorNumber::slotOutsideTable));
    EXPECT_EQ(trap.state(), State::Fired);
    EXPECT_FALSE(trap.takes(ErrorNumber::slotOutsideTable));
    trap.arm();  // nothing brings a fired trap back
    EXPECT_EQ(trap.state(), State::Fired);
    EXPECT_FALSE(trap.takes(ErrorNumber::valueOutOfRange));
}

TEST(ErrorTrap, NeverTakesAFailureOfTheProgramsOwnMachinery) {
    ErrorTrap trap;
    trap.arm();
    EXPECT_FALSE(trap.takes(static_cast<ErrorNumber>(console::firstMachineryError)));
    EXPECT_FALSE(trap.takes(static_cast<ErrorNumber>(255)));
    EXPECT_EQ(trap.state(), State::Armed);
    EXPECT_TRUE(trap.takes(static_cast<ErrorNumber>(console::firstMachineryError - 1)));
}

}  // namespace
}  // namespace quirlane::game
