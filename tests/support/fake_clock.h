#pragma once

#include <cstdint>
#include <map>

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
        ++waits_;
    }

    // The next read returns the tick of now, and the clock moves on by one tick just after it.
    void turnOverAfterNextRead() { turnOverAfterRead_ = true; }

    // The waits that had to sleep.
    int waits() const { return waits_; }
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
    int waits_ = 0;
    std::map<std::uint32_t, int> readsPerTick_;
};

}  // namespace quirlane::testing
