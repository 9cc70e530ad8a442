#include "windows/clock.h"

#include <windows.h>

#include "console/timer_ticks.h"

namespace quirlane::windows {

namespace {

using console::Clock;

constexpr std::uint64_t millisecondsPerSecond = 1000;

// Whole oscillator cycles since local midnight, from the local time Windows keeps to the
// millisecond.
std::uint64_t cyclesSinceMidnight() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const std::uint64_t milliseconds =
        ((std::uint64_t{now.wHour} * 60 + now.wMinute) * 60 + now.wSecond) * millisecondsPerSecond +
        now.wMilliseconds;
    return milliseconds * Clock::oscillatorHz / millisecondsPerSecond;
}

}  // namespace

std::uint32_t SystemClock::ticksSinceMidnight() {
    return console::tickAt(cyclesSinceMidnight());
}

void SystemClock::waitForTickAfter(std::uint32_t startTick) {
    while (const auto wait = console::timeUntilTickAfter(startTick, cyclesSinceMidnight())) {
        sleep_(*wait);
    }
}

}  // namespace quirlane::windows
