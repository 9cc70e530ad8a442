#pragma once

#include <array>
#include <cstdint>

namespace quirlane::terminal {

// The console's standard palette as 0xRRGGBB, by console colour number: blue-green-red order,
// colours 8 to 15 the bright forms of 0 to 7. The renderer sends these in 24-bit colour; the
// browser page's terminal is given them as its 16 colours.
inline constexpr std::array<std::uint32_t, 16> consolePalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The terminal numbers its 8 colours red-green-blue, the console blue-green-red: console colour
// 1 (blue) is terminal colour 4, and the other way round, so one table serves both ways.
inline constexpr std::array<int, 8> terminalColourOf = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace quirlane::terminal
