/*
 * Turns the local wall-clock time into oscillator cycles since midnight, from which the console
 * functions work out the current tick and the wait still left.
 */
#include "posix/clock.h"

#include <chrono>
#include <thread>

#include "console/timer_ticks.h"

namespace quirlane::posix {

namespace {

constexpr std::uint64_t nanosecondsPerSecond = 1'000'000'000;

}  // namespace

std::uint64_t SystemClock::cyclesSinceMidnight() {
    const timespec now = realTime_();
    tm local{};
    localtime_r(&now.tv_sec, &local);
    const auto seconds =
        static_cast<std::uint64_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    const auto nanoseconds = static_cast<std::uint64_t>(now.tv_nsec);
    // Multiplied before dividing, to keep the fraction: 500'000'000 ns gives half of oscillatorHz,
    // where dividing first would give 0.
    return seconds * oscillatorHz + nanoseconds * oscillatorHz / nanosecondsPerSecond;
}

std::uint32_t SystemClock::ticksSinceMidnight() {
    return console::tickAt(cyclesSinceMidnight());
}

void SystemClock::waitForTickAfter(std::uint32_t startTick) {
    // The time is read anew after each sleep, so one that ends early only leads to another.
    while (const auto wait = console::timeUntilTickAfter(startTick, cyclesSinceMidnight())) {
        sleep_(*wait);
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
