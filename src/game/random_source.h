#pragma once

#include <cstdint>

namespace quirlane::game {

// The game's random numbers: a linear congruential generator over one 32-bit state word, seeded
// from the clock before every draw.
class RandomSource {
public:
    // The state becomes the bit pattern of `value` rounded to single precision.
    void reseed(double value);
    // Advances the state and returns its upper 31 bits, 0 to 2^31 - 1: the game's random number
    // r, 0 <= r < 1, is these bits over 2^31, which keeps a draw in whole numbers.
    std::uint32_t nextBits();

private:
    std::uint32_t state_ = 0;
};

// The seconds since midnight of a count of clock ticks since midnight, in whole ticks.
double timeOfDay(std::uint32_t ticks);

}  // namespace quirlane::game
