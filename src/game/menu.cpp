/*
 * Draws a menu from its labels and polls the keyboard until a key picks one of them. The same
 * labels supply the text on the screen, the accepted keys and the list offered to the keyboard, so
 * they cannot drift apart. The caller gets only the choice and acts on it.
 */
#include "game/menu.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/game_colours.h"

namespace quirlane::game {

namespace {

// What each label leads to, in every menu that offers it.
constexpr std::array<std::pair<std::string_view, MenuChoice>, 4> choiceOfLabel{{
    {quitLabel, MenuChoice::Quitting},
    {newGameLabel, MenuChoice::NewGame},
    {infoScreenLabel, MenuChoice::InfoScreen},
    {cancelLabel, MenuChoice::Cancel},
}};

constexpr std::optional<MenuChoice> choiceOf(std::string_view label) {
    for (const auto& [known, choice] : choiceOfLabel) {
        if (known == label) {
            return choice;
        }
    }
    return std::nullopt;
}

constexpr bool everyLabelHasAChoice(const MenuText& menu) {
    for (const std::string_view label : menu.labels) {
        if (!choiceOf(label)) {
            return false;
        }
    }
    return true;
}
// A label absent from the table stops the build; at run time its key would match and yet give no
// choice, leaving the menu waiting.
static_assert(everyLabelHasAChoice(endMenuText) && everyLabelHasAChoice(winMenuText) &&
              everyLabelHasAChoice(infoScreenMenuText));

constexpr char smallLetter(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

// The key is a whole text as `pollKey` gives it: the label's first letter, small or capital.
std::optional<MenuChoice> choiceFor(const Menu& menu, std::string_view menuKey) {
    if (menuKey.size() != 1) {
        return std::nullopt;
    }
    for (const std::string_view label : menu.text.labels) {
        // For a label "Quit" both "Q" and "q" match. The first matching label wins, so labels of
        // one menu need different first letters, and none may be empty.
        if (menuKey[0] == label[0] || menuKey[0] == smallLetter(label[0])) {
            return choiceOf(label);
        }
    }
    return std::nullopt;
}

}  // namespace

// The flag is endsLine. GameFlow::cancel sets only the row and relies on this line end for column
// 1.
const Menu endMenu{endMenuText, true};
const Menu winMenu{winMenuText, true};
const Menu infoScreenMenu{infoScreenMenuText, false};

MenuChoice showMenu(console::TextScreen& screen, console::KeyboardInput& keyboard,
                    const Menu& menu) {
    screen.placeCursor(menuRow, 1);
    bool first = true;
    for (const std::string_view label : menu.text.labels) {
        if (!first) {
            screen.writeText(labelSeparator);
        }
        first = false;
        screen.setForeground(hotLetterColour);
        screen.writeText(label.substr(0, 1));
        // Separators and the end text use this colour too, and it stays set after the menu.
        screen.setForeground(textColour);
        screen.writeText(label.substr(1));
    }
    screen.writeText(menu.text.end);
    if (menu.endsLine) {
        screen.endLine();
    }
    keyboard.offerChoices(
        std::vector<std::string>(menu.text.labels.begin(), menu.text.labels.end()));
    for (;;) {
        const std::string menuKey = keyboard.pollKey();
        if (const std::optional<MenuChoice> choice = choiceFor(menu, menuKey)) {
            return *choice;
        }
        // Only an empty poll waits; an unmatched key is dropped and the next is polled at once.
        if (menuKey.empty()) {
            keyboard.showScreenAndWaitForKey();
        }
    }
}

}  // namespace quirlane::game
