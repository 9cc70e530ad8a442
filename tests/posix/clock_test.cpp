#include "posix/clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace quirlane::posix {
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

struct TimeOfDayCase {
    const char* name;
    int hour;
    int minute;
    int second;
    int millisecond;
    std::uint32_t ticks;
};
void PrintTo(const TimeOfDayCase& c, std::ostream* out) {
    *out << c.name;
}

std::int64_t nanosecondsOf(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

std::int64_t realTimeNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return nanosecondsOf(now);
}

// A zone without summer time whose clocks run `offset` seconds ahead of UTC (behind when
// negative); POSIX writes the offset the other way round.
std::string zoneAhead(std::int64_t offset) {
    const std::int64_t size = offset < 0 ? -offset : offset;
    char zone[32];
    std::snprintf(zone, sizeof zone, "XYZ%s%02d:%02d:%02d", offset < 0 ? "" : "-",
                  static_cast<int>(size / 3600), static_cast<int>(size / 60 % 60),
                  static_cast<int>(size % 60));
    return zone;
}

// The system's clock cannot be set, but the local time of day can: the time zone is chosen so
// that a coming second of real time is the case's second of the local day, and the clock is read
// at the case's millisecond into it.
class TicksAtTimeOfDay : public ::testing::TestWithParam<TimeOfDayCase> {
protected:
    void SetUp() override {
        if (const char* zone = getenv("TZ")) {
            savedZone_ = zone;
        }
    }
    void TearDown() override {
        if (savedZone_) {
            setenv("TZ", savedZone_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> savedZone_;
};

// The ticks the case gives stay until this long after its moment (the shortest wait for the next
// tick in the table is about 20 ms): a reading that ends later is made again.
constexpr std::int64_t lateness = 15'000'000;

TEST_P(TicksAtTimeOfDay, AreWholeTicksOfTheTimerSinceLocalMidnight) {
    const TimeOfDayCase& c = GetParam();
    const std::int64_t secondOfDay = c.hour * 3600 + c.minute * 60 + c.second;
    SystemClock clock;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const std::int64_t second = realTimeNow() / 1'000'000'000 + 1;
        ASSERT_EQ(setenv("TZ", zoneAhead(secondOfDay - second % 86400).c_str(), 1), 0);
        tzset();
        const time_t asTime = static_cast<time_t>(second);
        tm local{};
        ASSERT_NE(localtime_r(&asTime, &local), nullptr);
        ASSERT_EQ(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec, secondOfDay)
            << getenv("TZ");

        const std::int64_t moment = second * 1'000'000'000 + c.millisecond * 1'000'000;
        const timespec wakeUp{static_cast<time_t>(moment / 1'000'000'000),
                              static_cast<long>(moment % 1'000'000'000)};
        while (clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, &wakeUp, nullptr) == EINTR) {
        }
        const std::int64_t before = realTimeNow();
        const std::uint32_t ticks = clock.ticksSinceMidnight();
        const std::int64_t after = realTimeNow();
        if (before >= moment && after < moment + lateness) {
            EXPECT_EQ(ticks, c.ticks) << getenv("TZ");
            return;
        }
    }
    FAIL() << "the clock was never read within " << lateness / 1'000'000 << " ms of " << c.name;
}

// The timer runs at 1193180 Hz and ticks every 65536 of its cycles: the ticks at a time of day
// are its seconds times 1193180, over 65536, rounded down.
// clang-format off
const TimeOfDayCase timeOfDayCases[] = {
    {"Midnight", 0, 0, 0, 0, 0},
    // 1193180 / 65536 = 18.206...
    {"OneSecondPast", 0, 0, 1, 0, 18},
    // 3600 * 1193180 = 4295448000 cycles, / 65536 = 65543.33...
    {"OneOClock", 1, 0, 0, 0, 65543},
    // 43200 * 1193180 = 51545376000, / 65536 = 786520.02...
    {"Noon", 12, 0, 0, 0, 786520},
    // 64800 * 1193180 = 77318064000, / 65536 = 1179780.03...
    {"SixInTheEvening", 18, 0, 0, 0, 1179780},
    // 86398 * 1193180 = 103088365640, / 65536 = 1573003.63...
    {"TwoSecondsToMidnight", 23, 59, 58, 0, 1573003},
    // 86399.95 * 1193180 = 103090692341, / 65536 = 1573039.13...: the day's last tick.
    {"TheLastTickOfTheDay", 23, 59, 59, 950, 1573039},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Times, TicksAtTimeOfDay, ::testing::ValuesIn(timeOfDayCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace quirlane::posix
