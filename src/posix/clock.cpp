#include "posix/clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace quirlane::posix {

namespace {

using console::Clock;

constexpr std::uint64_t nanosecondsPerSecond = 1'000'000'000;
constexpr std::uint64_t cyclesPerDay = Clock::secondsPerDay * Clock::oscillatorHz;

std::uint32_t tickOf(std::uint64_t cycles) {
    // The day's last fraction of a tick counts as its last tick: the count wraps at midnight.
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(cycles / Clock::cyclesPerTick, Clock::ticksPerDay - 1));
}

}  // namespace

std::uint64_t SystemClock::cyclesSinceMidnight() {
    const timespec now = realTime_();
    tm local{};
    localtime_r(&now.tv_sec, &local);
    const auto seconds =
        static_cast<std::uint64_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    const auto nanoseconds = static_cast<std::uint64_t>(now.tv_nsec);
    return seconds * oscillatorHz + nanoseconds * oscillatorHz / nanosecondsPerSecond;
}

std::uint32_t SystemClock::ticksSinceMidnight() {
    return tickOf(cyclesSinceMidnight());
}

void SystemClock::waitForTickAfter(std::uint32_t startTick) {
    for (;;) {
        const std::uint64_t now = cyclesSinceMidnight();
        if (tickOf(now) != startTick) {
            return;
        }
        // The next tick starts with its first cycle, but tick 0 starts at midnight: the day's
        // last tick takes in the fraction of a tick left at the day's end. A leap second
        // (tm_sec 60) runs past midnight's count of cycles: it is waited out a tick at a time.
        const std::uint64_t nextTickStart = startTick + 1 < ticksPerDay
                                                ? (std::uint64_t{startTick} + 1) * cyclesPerTick
                                                : cyclesPerDay;
        const std::uint64_t remaining = nextTickStart > now ? nextTickStart - now : cyclesPerTick;
        sleep_(std::chrono::nanoseconds(remaining * nanosecondsPerSecond / oscillatorHz + 1));
    }
}

void SystemClock::defaultSleep(std::chrono::nanoseconds duration) {
    std::this_thread::sleep_for(duration);
}

timespec SystemClock::systemRealTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

}  // namespace quirlane::posix
