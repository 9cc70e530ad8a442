#pragma once

#include "console/keyboard_input.h"
#include "console/text_screen.h"
#include "game/shown_texts.h"

namespace quirlane::game {

// What a menu key leads to.
enum class MenuChoice { NewGame, Cancel, InfoScreen, Quitting };

// A one-line menu on row `menuRow`, from column 1: its labels, each with its first letter in
// light red, and the keys they are taken by, that letter in small or in capital.
struct Menu {
    MenuText text;
    // The end menu and the win menu end their line; the information screen's cursor stays
    // right behind its last word.
    bool endsLine;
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
