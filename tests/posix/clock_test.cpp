#include "posix/clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace quirlane::posix {
namespace {

using console::Clock;

constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;
// The real time every case of a local time of day is read at: 2026-01-01 10:00:00 UTC.
constexpr std::int64_t chosenSecond = 1'767'225'600 + 10 * 3600;

TEST(SystemClock, WaitingForTheTickAfterAReadingMovesTheCountOn) {
    SystemClock clock;
    for (int wait = 0; wait < 3; ++wait) {
        const std::uint32_t before = clock.ticksSinceMidnight();
        EXPECT_LT(before, Clock::ticksPerDay);
        clock.waitForTickAfter(before);
        EXPECT_NE(clock.ticksSinceMidnight(), before);
    }
}

TEST(SystemClock, WaitingForTheTickAfterOnePastReturnsAtOnce) {
    SystemClock clock([](std::chrono::nanoseconds) { FAIL() << "the clock slept"; });
    const std::uint32_t now = clock.ticksSinceMidnight();
    // A tick half a day away is long past, or long to come: either way not the tick of now.
    clock.waitForTickAfter((now + Clock::ticksPerDay / 2) % Clock::ticksPerDay);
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

// A clock that reads a real time the test sets, in a time zone the test chooses, and whose
// sleeps move that time on by what they ask for (or by the part of it that `wakeEarly` leaves).
// The local time goes through localtime_r as the game's does: midnight and the zones are the C
// library's.
class ClockAtASetTime : public ::testing::Test {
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

    void chooseZone(const std::string& zone) {
        ASSERT_EQ(setenv("TZ", zone.c_str(), 1), 0);
        tzset();
    }
    // Sets the real time to chosenSecond and `nanosecond` past it, and the zone to one where
    // that second is the given second of the local day.
    void setLocalTime(int hour, int minute, int second, std::int64_t nanosecond) {
        const std::int64_t secondOfDay = hour * 3600 + minute * 60 + second;
        chooseZone(zoneAhead(secondOfDay - chosenSecond % 86400));
        const time_t asTime = static_cast<time_t>(chosenSecond);
        tm local{};
        ASSERT_NE(localtime_r(&asTime, &local), nullptr);
        ASSERT_EQ(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec, secondOfDay)
            << getenv("TZ");
        now = chosenSecond * nanosecondsPerSecond + nanosecond;
    }

    SystemClock clock{[this](std::chrono::nanoseconds duration) {
                          sleeps.push_back(duration);
                          now += wakeEarly ? (duration.count() + 1) / 2 : duration.count();
                      },
                      [this] {
                          return timespec{static_cast<time_t>(now / nanosecondsPerSecond),
                                          static_cast<long>(now % nanosecondsPerSecond)};
                      }};
    // The real time, in nanoseconds since the epoch.
    std::int64_t now = 0;
    // Each sleep ends halfway, as a pause cut short by a signal does.
    bool wakeEarly = false;
    std::vector<std::chrono::nanoseconds> sleeps;

private:
    std::optional<std::string> savedZone_;
};

struct TimeOfDayCase {
    const char* name;
    int hour;
    int minute;
    int second;
    std::int64_t nanosecond;
    std::uint32_t ticks;
};
void PrintTo(const TimeOfDayCase& c, std::ostream* out) {
    *out << c.name;
}

class TicksAtTimeOfDay : public ClockAtASetTime,
                         public ::testing::WithParamInterface<TimeOfDayCase> {};

TEST_P(TicksAtTimeOfDay, AreWholeTicksOfTheTimerSinceLocalMidnight) {
    const TimeOfDayCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(setLocalTime(c.hour, c.minute, c.second, c.nanosecond));
    EXPECT_EQ(clock.ticksSinceMidnight(), c.ticks) << getenv("TZ");
}

// The timer runs at 1193180 Hz and ticks every 65536 of its cycles: the ticks at a time of day
// are its seconds times 1193180, over 65536, rounded down.
// clang-format off
const TimeOfDayCase timeOfDayCases[] = {
    {"Midnight", 0, 0, 0, 0, 0},
    // 0.054925493 s * 1193180 = 65535.9996 cycles: not yet a whole tick.
    {"TheFirstTicksLastNanosecond", 0, 0, 0, 54'925'493, 0},
    // 0.054925494 s * 1193180 = 65536.0008 cycles.
    {"TheSecondTicksFirstNanosecond", 0, 0, 0, 54'925'494, 1},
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
    {"TheLastTickOfTheDay", 23, 59, 59, 950'000'000, 1573039},
    // 86399.999 * 1193180 = 103090750807, / 65536 = 1573040.02...: the day's last fraction of a
    // tick is still its last tick.
    {"TheLastFractionOfATickBeforeMidnight", 23, 59, 59, 999'000'000, 1573039},
    {"TheDaysLastNanosecond", 23, 59, 59, 999'999'999, 1573039},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Times, TicksAtTimeOfDay, ::testing::ValuesIn(timeOfDayCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A zone's summer time moves its local midnight: noon on its clocks is noon's ticks, whether
// the clocks are an hour ahead of UTC or two.
struct SummerTimeCase {
    const char* name;
    std::int64_t realSecond;  // since the epoch
};
void PrintTo(const SummerTimeCase& c, std::ostream* out) {
    *out << c.name;
}

class TicksInSummerTime : public ClockAtASetTime,
                          public ::testing::WithParamInterface<SummerTimeCase> {};

TEST_P(TicksInSummerTime, FollowTheZonesClocks) {
    // Central European time, with its summer time from March's last Sunday to October's.
    ASSERT_NO_FATAL_FAILURE(chooseZone("CET-1CEST,M3.5.0,M10.5.0/3"));
    now = GetParam().realSecond * nanosecondsPerSecond;
    EXPECT_EQ(clock.ticksSinceMidnight(), 786520u) << "noon's ticks";
}

INSTANTIATE_TEST_SUITE_P(
    Seasons, TicksInSummerTime,
    ::testing::Values(SummerTimeCase{"Winter", 1'768'435'200 + 11 * 3600},   // 2026-01-15 11:00 UTC
                      SummerTimeCase{"Summer", 1'782'864'000 + 10 * 3600}),  // 2026-07-01 10:00 UTC
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct WaitCase {
    const char* name;
    int hour;
    int minute;
    int second;
    std::int64_t nanosecond;
    std::uint32_t nextTick;
};
void PrintTo(const WaitCase& c, std::ostream* out) {
    *out << c.name;
}

class WaitingForTheNextTick : public ClockAtASetTime,
                              public ::testing::WithParamInterface<WaitCase> {
protected:
    // Waits from the tick of now; afterwards, the tick is the case's next one, and a moment
    // earlier it was still the first: the wait went on no longer than it had to.
    void waitAndExpectTheNextTick() {
        const std::uint32_t before = clock.ticksSinceMidnight();
        clock.waitForTickAfter(before);
        EXPECT_EQ(clock.ticksSinceMidnight(), GetParam().nextTick);
        now -= 1000;
        EXPECT_EQ(clock.ticksSinceMidnight(), before) << "the wait went on past the next tick";
    }
};

TEST_P(WaitingForTheNextTick, SleepsOnceUntilItComes) {
    const WaitCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(setLocalTime(c.hour, c.minute, c.second, c.nanosecond));
    waitAndExpectTheNextTick();
    EXPECT_EQ(sleeps.size(), 1u);
}

// A pause that ends early, as the terminal's does for a signal, is followed by another.
TEST_P(WaitingForTheNextTick, SleepsAgainWhenWokenEarly) {
    const WaitCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(setLocalTime(c.hour, c.minute, c.second, c.nanosecond));
    wakeEarly = true;
    waitAndExpectTheNextTick();
}

// clang-format off
const WaitCase waitCases[] = {
    {"FromATicksFirstNanosecond", 0, 0, 0, 54'925'494, 2},
    {"FromATicksLastNanosecond", 0, 0, 0, 54'925'493, 1},
    {"FromNoon", 12, 0, 0, 0, 786521},
    // The day's last tick lasts until midnight, a little longer than the others.
    {"FromTheDaysLastTick", 23, 59, 59, 950'000'000, 0},
    {"FromTheDaysLastNanosecond", 23, 59, 59, 999'999'999, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Times, WaitingForTheNextTick, ::testing::ValuesIn(waitCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace quirlane::posix
