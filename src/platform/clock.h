#pragma once

#include <cstdint>

#include "console/clock.h"

namespace quirlane::platform {

// The system's local time of day, in the ticks of the PC's timer: its 1193180 Hz oscillator
// divided by 65536.
class SystemClock final : public console::Clock {
public:
    std::uint32_t ticksSinceMidnight() override;
    void waitForNextTick() override;
};

}  // namespace quirlane::platform
