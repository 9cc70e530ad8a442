/*
 * Converts between oscillator cycles since midnight and timer ticks: which tick a moment falls in,
 * and how long to sleep until the next.
 */
#include "console/timer_ticks.h"

#include <algorithm>

#include "console/clock.h"

namespace quirlane::console {

namespace {

constexpr std::uint64_t nanosecondsPerSecond = 1'000'000'000;
constexpr std::uint64_t cyclesPerDay = Clock::secondsPerDay * Clock::oscillatorHz;

}  // namespace

std::uint32_t tickAt(std::uint64_t cyclesSinceMidnight) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(
        cyclesSinceMidnight / Clock::cyclesPerTick, Clock::ticksPerDay - 1));
}

std::optional<std::chrono::nanoseconds> timeUntilTickAfter(std::uint32_t tick,
                                                           std::uint64_t cyclesSinceMidnight) {
    if (tickAt(cyclesSinceMidnight) != tick) {
        return std::nullopt;
    }
    // The day's last tick also holds the leftover fraction, so it ends at midnight and not at a
    // multiple of cyclesPerTick.
    const std::uint64_t nextTickStart = tick + 1 < Clock::ticksPerDay
                                            ? (std::uint64_t{tick} + 1) * Clock::cyclesPerTick
                                            : cyclesPerDay;
    // In a leap second midnight's count is already reached, and the unsigned subtraction would
    // give zero or wrap to a huge wait.
    const std::uint64_t remaining = nextTickStart > cyclesSinceMidnight
                                        ? nextTickStart - cyclesSinceMidnight
                                        : Clock::cyclesPerTick;
    // The division rounds down; the extra nanosecond keeps the wait from ending before the tick
    // begins.
    return std::chrono::nanoseconds(remaining * nanosecondsPerSecond / Clock::oscillatorHz + 1);
}

}  // namespace quirlane::console
