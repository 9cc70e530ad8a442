/*
 * Maps keys to PC scan codes, by arithmetic where the codes run in sequence and by small tables
 * where they don't. `altScanCode` asks `letterScanCode` first and adds the digits and punctuation;
 * both give 0 for a byte without a code.
 */
#include "console/pc_keys.h"

#include <iterator>
#include <string_view>
#include <utility>

namespace quirlane::console {

PcKey functionKey(int index) {
    // F1 to F10 run in sequence in all four columns: index 2 (F3) gives 61, 86, 96 and 106. F11
    // and F12 stand outside those runs.
    if (index < 10) {
        const auto step = static_cast<std::uint8_t>(index);
        return {static_cast<std::uint8_t>(59 + step), static_cast<std::uint8_t>(84 + step),
                static_cast<std::uint8_t>(94 + step), static_cast<std::uint8_t>(104 + step)};
    }
    return index == 10 ? PcKey{133, 135, 137, 139} : PcKey{134, 136, 138, 140};
}

KeyEvent extendedKey(PcKey key, Modifiers held) {
    if (held.ctrl) {
        return {0, key.ctrl};
    }
    if (held.alt) {
        return {0, key.alt};
    }
    return {0, held.shift ? key.shift : key.plain};
}

std::uint8_t letterScanCode(std::uint8_t byte) {
    // Each row's codes rise by one from its entry in `rowStarts`, so the two arrays must keep the
    // same order: `s` is at place 1 of the second row, 30 + 1 = 31.
    static constexpr std::string_view rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static constexpr std::uint8_t rowStarts[] = {16, 30, 44};
    const auto lower =
        static_cast<std::uint8_t>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        if (const std::size_t at = rows[row].find(static_cast<char>(lower));
            at != std::string_view::npos) {
            return static_cast<std::uint8_t>(rowStarts[row] + at);
        }
    }
    return 0;
}

std::uint8_t altScanCode(std::uint8_t byte) {
    if (const std::uint8_t letter = letterScanCode(byte); letter != 0) {
        return letter;
    }
    if (byte >= '1' && byte <= '9') {
        // `1` gives 120 and `9` gives 128; `0` sorts before `1` as a character but follows `9`
        // with 129, so it stands in the table below.
        return static_cast<std::uint8_t>(120 + byte - '1');
    }
    static constexpr std::pair<std::uint8_t, std::uint8_t> others[] = {
        {'0', 129}, {'-', 130}, {'=', 131}, {'[', 26}, {']', 27}, {';', 39},
        {'\'', 40}, {'`', 41},  {'\\', 43}, {',', 51}, {'.', 52}, {'/', 53},
    };
    for (const auto& [key, scanCode] : others) {
        if (key == byte) {
            return scanCode;
        }
    }
    return 0;
}

}  // namespace quirlane::console
