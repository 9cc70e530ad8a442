#pragma once

#include <cstdint>

namespace quirlane::console {

// The time of day as the program knows it: whole ticks of the PC's timer since local midnight.
// The timer counts the cycles of its oscillator and ticks once every `cyclesPerTick` of them,
// about 18.2 times a second.
class Clock {
public:
    static constexpr std::uint64_t oscillatorHz = 1193180;
    static constexpr std::uint64_t cyclesPerTick = 65536;
    static constexpr std::uint64_t secondsPerDay = 86400;
    // The day's whole ticks, 1573040: the fraction of a tick left at its end counts as part of
    // its last tick.
    static constexpr std::uint32_t ticksPerDay =
        static_cast<std::uint32_t>(secondsPerDay * oscillatorHz / cyclesPerTick);
    // The length of one tick in seconds, about 0.0549.
    static constexpr double secondsPerTick =
        static_cast<double>(cyclesPerTick) / static_cast<double>(oscillatorHz);

    virtual ~Clock() = default;

    // 0 to ticksPerDay - 1; back to 0 at midnight.
    virtual std::uint32_t ticksSinceMidnight() = 0;
    // Sleeps until the tick count has moved on from `tick`, a count read before: at once when it
    // has moved on already, as it may have between that reading and this call.
    virtual void waitForTickAfter(std::uint32_t tick) = 0;
};

}  // namespace quirlane::console
