#include "platform/clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cmath>

namespace quirlane::platform {
namespace {

TEST(SystemClock, WaitingForTheTickAfterAReadingMovesTheCountOn) {
    SystemClock clock;
    for (int wait = 0; wait < 3; ++wait) {
        const std::uint32_t before = clock.ticksSinceMidnight();
        EXPECT_LT(before, console::Clock::ticksPerDay);
        clock.waitForTickAfter(before);
        EXPECT_NE(clock.ticksSinceMidnight(), before);
    }
}

TEST(SystemClock, WaitingForTheTickAfterOnePastReturnsAtOnce) {
    SystemClock clock([](std::chrono::nanoseconds) { FAIL() << "the clock slept"; });
    const std::uint32_t now = clock.ticksSinceMidnight();
    // A tick half a day away is long past, or long to come: either way not the tick of now.
    clock.waitForTickAfter((now + console::Clock::ticksPerDay / 2) % console::Clock::ticksPerDay);
}

TEST(SystemClock, CountsFromLocalMidnight) {
    // Nine hours east of UTC: a count taken from UTC's midnight would be hours off.
    ASSERT_EQ(setenv("TZ", "XYZ-9", 1), 0);
    tzset();
    SystemClock clock;
    const std::uint32_t ticks = clock.ticksSinceMidnight();
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    const double localSeconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    const double clockSeconds = ticks * 65536.0 / 1193180.0;
    // Within a second and a tick, or across midnight between the two readings.
    const double apart = std::abs(localSeconds - clockSeconds);
    EXPECT_TRUE(apart < 1.1 || apart > 86398.9) << localSeconds << " against " << clockSeconds;
    unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace quirlane::platform
