#pragma once

#include <time.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

#include "console/clock.h"

namespace quirlane::posix {

// The system's local time of day, in the ticks of the PC's timer.
class SystemClock final : public console::Clock {
public:
    using Sleep = std::function<void(std::chrono::nanoseconds)>;
    // The real time, as CLOCK_REALTIME tells it: seconds and nanoseconds since the epoch.
    using RealTime = std::function<timespec()>;

    // Waits for the next tick with `sleep`: the game's terminal sleeps so that signals are
    // attended to meanwhile. The time of day is `realTime`'s in the local time zone (TZ).
    explicit SystemClock(Sleep sleep = defaultSleep, RealTime realTime = systemRealTime)
        : sleep_(std::move(sleep)), realTime_(std::move(realTime)) {}

    std::uint32_t ticksSinceMidnight() override;
    void waitForTickAfter(std::uint32_t tick) override;

private:
    static void defaultSleep(std::chrono::nanoseconds duration);
    static timespec systemRealTime();

    // Whole oscillator cycles since local midnight.
    std::uint64_t cyclesSinceMidnight();

    Sleep sleep_;
    RealTime realTime_;
};

}  // namespace quirlane::posix
