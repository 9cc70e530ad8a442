#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace quirlane::console {

// The PC timer's tick at a moment of the day given in its oscillator's cycles since local
// midnight, 0 to Clock::ticksPerDay - 1: the day's last fraction of a tick counts as its last
// tick, so that the count wraps at midnight.
std::uint32_t tickAt(std::uint64_t cyclesSinceMidnight);

// How long from `cyclesSinceMidnight` until the tick after `tick` begins; nothing when the count
// has moved on from `tick` already. Tick 0 begins at midnight, after the day's last tick. A leap
// second runs past midnight's count of cycles: it is waited out a tick at a time.
std::optional<std::chrono::nanoseconds> timeUntilTickAfter(std::uint32_t tick,
                                                           std::uint64_t cyclesSinceMidnight);

}  // namespace quirlane::console
