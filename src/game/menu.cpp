/*
 * Draws a one-line menu from constant tables and turns a key press into a choice. Each menu pairs
 * its coloured segments with its own key table; `showMenu` writes the segments in order, then
 * polls until `choiceFor` finds the key in that table. A choice needs both its text and its keys,
 * since nothing derives one from the other.
 */
#include "game/menu.h"

#include <array>
#include <optional>
#include <string>

#include "game/game_colours.h"

namespace quirlane::game {

namespace {

// The end menu's line; the other two lines begin with its first segments.
constexpr std::array<MenuSegment, 8> endMenuLine{{
    {"Q", hotLetterColour},
    {"uitter, ", textColour},
    {"N", hotLetterColour},
    {"ouveau jeu, ", textColour},
    {"I", hotLetterColour},
    {"nformations, ", textColour},
    {"A", hotLetterColour},
    {"nnuler ", textColour},
}};

// The last piece is its own because the shared one ends in a comma and a space.
constexpr std::array<MenuSegment, 6> winMenuLine{{
    endMenuLine[0],
    endMenuLine[1],
    endMenuLine[2],
    endMenuLine[3],
    endMenuLine[4],
    {"nformations", textColour},
}};

constexpr std::array<MenuSegment, 4> infoScreenMenuLine{{
    endMenuLine[0],
    endMenuLine[1],
    endMenuLine[2],
    {"ouveau jeu", textColour},
}};

// clang-format off
constexpr MenuKey endMenuKeys[] = {
    {"n", MenuChoice::NewGame},    {"N", MenuChoice::NewGame},
    {"a", MenuChoice::Cancel},     {"A", MenuChoice::Cancel},
    {"i", MenuChoice::InfoScreen}, {"I", MenuChoice::InfoScreen},
    {"q", MenuChoice::Quitting},   {"Q", MenuChoice::Quitting},
};
constexpr MenuKey winMenuKeys[] = {
    {"n", MenuChoice::NewGame},    {"N", MenuChoice::NewGame},
    {"i", MenuChoice::InfoScreen}, {"I", MenuChoice::InfoScreen},
    {"q", MenuChoice::Quitting},   {"Q", MenuChoice::Quitting},
};
constexpr MenuKey infoScreenMenuKeys[] = {
    {"n", MenuChoice::NewGame},    {"N", MenuChoice::NewGame},
    {"q", MenuChoice::Quitting},   {"Q", MenuChoice::Quitting},
};
// clang-format on

std::optional<MenuChoice> choiceFor(const Menu& menu, std::string_view menuKey) {
    for (const MenuKey& key : menu.keys) {
        if (key.keyText == menuKey) {
            return key.choice;
        }
    }
    return std::nullopt;
}

}  // namespace

// The spans only refer to the arrays above, which must outlive the menus.
const Menu endMenu{endMenuLine, true, endMenuKeys};
const Menu winMenu{winMenuLine, true, winMenuKeys};
const Menu infoScreenMenu{infoScreenMenuLine, false, infoScreenMenuKeys};

MenuChoice showMenu(console::TextScreen& screen, console::KeyboardInput& keyboard,
                    const Menu& menu) {
    screen.placeCursor(menuRow, 1);
    // The longest line takes 9 + 13 + 14 + 8 = 44 columns, so no segment moves to the next row.
    for (const MenuSegment& segment : menu.line) {
        screen.setForeground(segment.colour);
        screen.writeText(segment.text);
    }
    // From row 23 this reaches row 24 without scrolling, and leaves the column 1 that
    // `GameFlow::cancel` relies on.
    if (menu.endsLine) {
        screen.endLine();
    }
    for (;;) {
        const std::string menuKey = keyboard.pollKey();
        if (const std::optional<MenuChoice> choice = choiceFor(menu, menuKey)) {
            return *choice;
        }
        // An unlisted key is dropped and the next polled at once; only an empty result waits.
        if (menuKey.empty()) {
            keyboard.showScreenAndWaitForKey();
        }
    }
}

}  // namespace quirlane::game
