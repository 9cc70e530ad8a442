#pragma once

#include <cstdint>

namespace quirlane::console {

// The time of day as the program knows it: whole clock ticks of 65536/1193180 seconds (about 18.2
// a second) since local midnight.
class Clock {
public:
    static constexpr std::uint32_t ticksPerDay = 1573040;

    virtual ~Clock() = default;

    // 0 to ticksPerDay - 1; back to 0 at midnight.
    virtual std::uint32_t ticksSinceMidnight() = 0;
    // Sleeps until the tick count has moved on from `tick`, a count read before: at once when it
    // has moved on already, as it may have between that reading and this call.
    virtual void waitForTickAfter(std::uint32_t tick) = 0;
};

}  // namespace quirlane::console
