#include "windows/clock.h"

#include <windows.h>

#include <algorithm>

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

std::uint32_t tickOf(std::uint64_t cycles) {
    // The day's last fraction of a tick counts as its last tick: the count wraps at midnight.
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(cycles / Clock::cyclesPerTick, Clock::ticksPerDay - 1));
}

}  // namespace

std::uint32_t SystemClock::ticksSinceMidnight() {
    return tickOf(cyclesSinceMidnight());
}

void SystemClock::waitForTickAfter(std::uint32_t startTick) {
    constexpr std::uint64_t cyclesPerDay = secondsPerDay * oscillatorHz;
    for (;;) {
        const std::uint64_t now = cyclesSinceMidnight();
        if (tickOf(now) != startTick) {
            return;
        }
        const std::uint64_t nextTickStart = startTick + 1 < ticksPerDay
                                                ? (std::uint64_t{startTick} + 1) * cyclesPerTick
                                                : cyclesPerDay;
        const std::uint64_t remaining = nextTickStart > now ? nextTickStart - now : cyclesPerTick;
        sleep_(std::chrono::nanoseconds(remaining * 1'000'000'000 / oscillatorHz + 1));
    }
}

}  // namespace quirlane::windows
