#pragma once

#include <cstdint>

namespace quirlane::game {

// The foreground colours the game writes in; the background is never set and stays black.
inline constexpr std::int16_t titleColour = 1;       // blue
inline constexpr std::int16_t hotLetterColour = 12;  // light red: a menu choice's key
inline constexpr std::int16_t lossColour = 14;       // yellow
inline constexpr std::int16_t textColour = 15;       // bright white: everything else
inline constexpr std::int16_t winColour = 30;        // yellow, blinking

}  // namespace quirlane::game
