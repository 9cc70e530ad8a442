#pragma once

#include <cstdint>

namespace quirlane::game {

// The game's random numbers: a linear congruential generator over one 32-bit state word, seeded
// from the clock before every draw.
class RandomSource {
public:
    // The state becomes the bit pattern of `value` rounded to single precision.
    void reseed(double value);
    // Advances the state and returns its upper 31 bits: 0 to 2^31 - 1.
    std::uint32_t nextBits();
    // Advances the state and returns a number r with 0 <= r < 1, in steps of 2^-31.
    double nextRandom();

    std::uint32_t state() const { return state_; }

private:
    std::uint32_t state_ = 0;
};

// The seconds since midnight of a count of clock ticks since midnight, in whole ticks.
double timeOfDay(std::uint32_t ticks);

}  // namespace quirlane::game
