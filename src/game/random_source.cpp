#include "game/random_source.h"

#include <bit>

namespace quirlane::game {

namespace {

constexpr std::uint32_t multiplier = 134775813;
// The length of one clock tick in seconds: 65536 / 1193180.
constexpr double secondsPerTick = 0.05492549321979919;

}  // namespace

void RandomSource::reseed(double value) {
    state_ = std::bit_cast<std::uint32_t>(static_cast<float>(value));
}

std::uint32_t RandomSource::nextBits() {
    // Unsigned arithmetic wraps modulo 2^32.
    state_ = multiplier * state_ + 1;
    return state_ >> 1;
}

double RandomSource::nextRandom() {
    return static_cast<double>(nextBits()) / 2147483648.0;
}

double timeOfDay(std::uint32_t ticks) {
    return ticks * secondsPerTick;
}

}  // namespace quirlane::game
