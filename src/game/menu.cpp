#include "game/menu.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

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

// The menu's choices as their labels, "Quitter" or "Nouveau jeu": each begins with a hot letter
// and runs up to the comma or the blank that ends it on the menu's line.
std::vector<std::string> choiceLabels(const Menu& menu) {
    std::vector<std::string> labels;
    for (const MenuSegment& segment : menu.line) {
        if (segment.colour == hotLetterColour || labels.empty()) {
            labels.emplace_back();
        }
        labels.back() += segment.text;
    }
    for (std::string& label : labels) {
        label.erase(label.find_last_not_of(", ") + 1);
    }
    return labels;
}

}  // namespace

const Menu endMenu{endMenuLine, true, endMenuKeys};
const Menu winMenu{winMenuLine, true, winMenuKeys};
const Menu infoScreenMenu{infoScreenMenuLine, false, infoScreenMenuKeys};

MenuChoice showMenu(console::TextScreen& screen, console::KeyboardInput& keyboard,
                    const Menu& menu) {
    screen.placeCursor(menuRow, 1);
    for (const MenuSegment& segment : menu.line) {
        screen.setForeground(segment.colour);
        screen.writeText(segment.text);
    }
    if (menu.endsLine) {
        screen.endLine();
    }
    keyboard.offerChoices(choiceLabels(menu));
    for (;;) {
        const std::string menuKey = keyboard.pollKey();
        if (const std::optional<MenuChoice> choice = choiceFor(menu, menuKey)) {
            return *choice;
        }
        if (menuKey.empty()) {
            keyboard.showScreenAndWaitForKey();
        }
    }
}

}  // namespace quirlane::game
