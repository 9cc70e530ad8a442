#pragma once

#include <cstdint>
#include <map>

#include "console/clock.h"

namespace quirlane::testing {

// A clock that stands still until it is waited on: each wait moves it on by one tick. It counts
// how often each tick was read, which shows a caller that spins instead of waiting.
class FakeClock final : public console::Clock {
public:
    explicit FakeClock(std::uint32_t ticks = 0) : ticks_(ticks) {}

    std::uint32_t ticksSinceMidnight() override {
        ++readsPerTick_[ticks_];
        return ticks_;
    }
    void waitForNextTick() override {
        ticks_ = (ticks_ + 1) % ticksPerDay;
        ++waits_;
    }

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
    int waits_ = 0;
    std::map<std::uint32_t, int> readsPerTick_;
};

}  // namespace quirlane::testing
