#include "posix/clock.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace quirlane::posix {

namespace {

constexpr std::uint64_t oscillatorHz = 1193180;
constexpr std::uint64_t cyclesPerTick = 65536;
constexpr std::uint64_t nanosecondsPerSecond = 1'000'000'000;
constexpr std::uint64_t cyclesPerDay = 86400 * oscillatorHz;

// Whole oscillator cycles since local midnight.
std::uint64_t cyclesSinceMidnight() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    const auto seconds =
        static_cast<std::uint64_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    const auto nanoseconds = static_cast<std::uint64_t>(now.tv_nsec);
    return seconds * oscillatorHz + nanoseconds * oscillatorHz / nanosecondsPerSecond;
}

std::uint32_t tickOf(std::uint64_t cycles) {
    // The day's last fraction of a tick counts as its last tick: the count wraps at midnight.
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(cycles / cyclesPerTick, console::Clock::ticksPerDay - 1));
}

}  // namespace

std::uint32_t SystemClock::ticksSinceMidnight() {
    return tickOf(cyclesSinceMidnight());
}

void SystemClock::waitForTickAfter(std::uint32_t startTick) {
    for (;;) {
        const std::uint64_t now = cyclesSinceMidnight();
        if (tickOf(now) != startTick) {
            return;
        }
        const std::uint64_t boundary = (std::uint64_t{startTick} + 1) * cyclesPerTick;
        std::uint64_t remaining = cyclesPerTick;
        if (boundary > now) {
            remaining = boundary - now;
        } else if (now < cyclesPerDay) {
            // Past the day's last boundary the next tick is tick 0, at midnight.
            remaining = cyclesPerDay - now;
        }
        sleep_(std::chrono::nanoseconds(remaining * nanosecondsPerSecond / oscillatorHz + 1));
    }
}

void SystemClock::defaultSleep(std::chrono::nanoseconds duration) {
    std::this_thread::sleep_for(duration);
}

}  // namespace quirlane::posix
