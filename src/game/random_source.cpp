#include "game/random_source.h"

#include <cstring>

#include "console/clock.h"

namespace quirlane::game {

namespace {

constexpr std::uint32_t multiplier = 134775813;

}  // namespace

void RandomSource::reseed(double value) {
    // The float's bits, copied rather than bit_cast: not every standard library has
    // std::bit_cast yet (libc++ 13 lacks it).
    const float seed = static_cast<float>(value);
    static_assert(sizeof seed == sizeof state_);
    std::memcpy(&state_, &seed, sizeof state_);
}

std::uint32_t RandomSource::nextBits() {
    // Unsigned arithmetic wraps modulo 2^32.
    state_ = multiplier * state_ + 1;
    return state_ >> 1;
}

double timeOfDay(std::uint32_t ticks) {
    return ticks * console::Clock::secondsPerTick;
}

}  // namespace quirlane::game
