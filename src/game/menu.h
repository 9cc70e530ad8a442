#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "console/keyboard_input.h"
#include "console/text_screen.h"

namespace quirlane::game {

// The row every menu's line stands on.
inline constexpr std::int16_t menuRow = 23;

// What a menu key leads to.
enum class MenuChoice { NewGame, Cancel, InfoScreen, Quitting };

// A piece of a menu line, written in its own colour.
struct MenuSegment {
    std::string_view text;
    std::int16_t colour;
};

// A key a menu answers to: a whole text as `pollKey` gives it, so "n" and "N" are two keys.
struct MenuKey {
    std::string_view keyText;
    MenuChoice choice;
};

// A one-line menu on row 23, from column 1.
struct Menu {
    std::span<const MenuSegment> line;
    // The end menu and the win menu end their line; the information screen's cursor stays
    // right behind its last word.
    bool endsLine;
    std::span<const MenuKey> keys;
};

// After "stop" or a lost game: quit, new game, information, or back to the game.
extern const Menu endMenu;
// After a win: quit, new game, information.
extern const Menu winMenu;
// Below the information screen: quit or new game.
extern const Menu infoScreenMenu;

// Writes the menu's line, then takes keys until one of the menu's keys comes; every other key is
// ignored. While no key is waiting it sleeps on the keyboard instead of asking again and again.
MenuChoice showMenu(console::TextScreen& screen, console::KeyboardInput& keyboard,
                    const Menu& menu);

}  // namespace quirlane::game
