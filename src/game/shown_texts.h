#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quirlane::game {

// The texts the game writes on its screen, in code page 437 (0x82 is é), said here once: the
// game writes them, and the tests, the bench and the browser page's facts take them from here.

// On row 1 from column 15, followed by the version.
inline constexpr std::string_view titleStart = "Quirlane      version ";
// On row 2: 66 characters, so that typing starts at column 67.
inline constexpr std::string_view prompt =
    "Entrer un mot de 6 lettres (sans majuscule ni accent) ou stop     ";
inline constexpr std::string_view winMessage = "------ Vous avez devin\x82 le mot ! ------";
// Followed by the secret word.
inline constexpr std::string_view lossMessage = "Vous avez perdu... Le mot \x82tait ";

// The information screen's lines, from row 1.
inline constexpr std::array<std::string_view, 2> infoScreenLines = {
    "Quirlane est un logiciel libre, distribu\x82 sous la licence MIT (voir LICENSE).",
    "Quirlane a \x82t\x82 \x82"
    "crit en 2026 par les d\x82veloppeurs de Quirlane.",
};

// Every menu's line stands on this row, from column 1.
inline constexpr std::int16_t menuRow = 23;

// The menus' choices, each taken by the first letter of its label, in either case.
inline constexpr std::string_view quitLabel = "Quitter";
inline constexpr std::string_view newGameLabel = "Nouveau jeu";
inline constexpr std::string_view infoScreenLabel = "Informations";
inline constexpr std::string_view cancelLabel = "Annuler";

// A menu's line: its labels with `labelSeparator` between them, then `end`.
struct MenuText {
    std::span<const std::string_view> labels;
    std::string_view end;
};
inline constexpr std::string_view labelSeparator = ", ";

inline constexpr std::array<std::string_view, 4> endMenuLabels = {quitLabel, newGameLabel,
                                                                  infoScreenLabel, cancelLabel};
inline constexpr std::array<std::string_view, 3> winMenuLabels = {quitLabel, newGameLabel,
                                                                  infoScreenLabel};
inline constexpr std::array<std::string_view, 2> infoScreenMenuLabels = {quitLabel, newGameLabel};

// After "stop" or a lost game; after a win; below the information screen.
inline constexpr MenuText endMenuText{endMenuLabels, " "};
inline constexpr MenuText winMenuText{winMenuLabels, ""};
inline constexpr MenuText infoScreenMenuText{infoScreenMenuLabels, ""};

// The whole line of a menu, as it stands on the screen: "Quitter, Nouveau jeu".
inline std::string menuLine(const MenuText& menu) {
    std::string line;
    for (const std::string_view label : menu.labels) {
        if (!line.empty()) {
            line += labelSeparator;
        }
        line += label;
    }
    line += menu.end;
    return line;
}

}  // namespace quirlane::game
