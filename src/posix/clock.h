#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

#include "console/clock.h"

namespace quirlane::posix {

// The system's local time of day, in the ticks of the PC's timer: its 1193180 Hz oscillator
// divided by 65536.
class SystemClock final : public console::Clock {
public:
    using Sleep = std::function<void(std::chrono::nanoseconds)>;

    // Waits for the next tick with `sleep`: the game's terminal sleeps so that signals are
    // attended to meanwhile.
    explicit SystemClock(Sleep sleep = defaultSleep) : sleep_(std::move(sleep)) {}

    std::uint32_t ticksSinceMidnight() override;
    void waitForTickAfter(std::uint32_t tick) override;

private:
    static void defaultSleep(std::chrono::nanoseconds duration);

    Sleep sleep_;
};

}  // namespace quirlane::posix
