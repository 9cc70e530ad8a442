#include "platform/clock.h"

#include <gtest/gtest.h>

namespace quirlane::platform {
namespace {

TEST(SystemClock, WaitingForTheNextTickMovesTheCountOn) {
    SystemClock clock;
    for (int wait = 0; wait < 3; ++wait) {
        const std::uint32_t before = clock.ticksSinceMidnight();
        EXPECT_LT(before, console::Clock::ticksPerDay);
        clock.waitForNextTick();
        EXPECT_NE(clock.ticksSinceMidnight(), before);
    }
}

}  // namespace
}  // namespace quirlane::platform
