#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>

#include "console/clock.h"

namespace quirlane::testing {

// A clock that stands still until it is waited on: each wait moves it on by one tick. It counts
// how often each tick was read, which shows a caller that spins instead of waiting. It can also
// turn over between two reads, as a real clock does now and then.
class FakeClock final : public console::Clock {
public:
    explicit FakeClock(std::uint32_t ticks = 0) : ticks_(ticks) {}

    std::uint32_t ticksSinceMidnight() override {
        ++readsPerTick_[ticks_];
        const std::uint32_t read = ticks_;
        if (turnOverAfterRead_) {
            turnOverAfterRead_ = false;
            ticks_ = (ticks_ + 1) % ticksPerDay;
        }
        return read;
    }
    void waitForTickAfter(std::uint32_t tick) override {
        if (ticks_ != tick) {
            return;  // moved on already: there is nothing to wait for
        }
        ticks_ = (ticks_ + 1) % ticksPerDay;
        if (++waits_ > waitLimit_) {
            throw std::logic_error("waited for the clock more often than its user ever should");
        }
    }

    // A wait past the `limit`th that had to sleep throws std::logic_error: a caller that would
    // wait for ever.
    void failAfterWaits(std::uint32_t limit) { waitLimit_ = limit; }

    // The next read returns the tick of now, and the clock moves on by one tick just after it.
    void turnOverAfterNextRead() { turnOverAfterRead_ = true; }

    // The waits that had to sleep.
    std::uint32_t waits() const { return waits_; }
    // The most reads any one tick had.
    int mostReadsOfOneTick() const {
        int most = 0;
        for (const auto& [tick, reads] : readsPerTick_) {
            most = reads > most ? reads : most;
        }
        return most;
    }

private:
    std::uint32_t ticks_;
    bool turnOverAfterRead_ = false;
    std::uint32_t waits_ = 0;
    std::uint32_t waitLimit_ = UINT32_MAX;
    std::map<std::uint32_t, int> readsPerTick_;
};

}  // namespace quirlane::testing
