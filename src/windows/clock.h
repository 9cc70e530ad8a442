#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

#include "console/clock.h"

namespace quirlane::windows {

// Windows' local time of day, in the ticks of the PC's timer.
class SystemClock final : public console::Clock {
public:
    using Sleep = std::function<void(std::chrono::nanoseconds)>;

    // Waits for the next tick with `sleep`: the game's console sleeps so that its events are
    // attended to meanwhile.
    explicit SystemClock(Sleep sleep) : sleep_(std::move(sleep)) {}

    std::uint32_t ticksSinceMidnight() override;
    void waitForTickAfter(std::uint32_t tick) override;

private:
    Sleep sleep_;
};

}  // namespace quirlane::windows
