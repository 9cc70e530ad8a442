#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "terminal/cp437.h"
#include "version.h"

namespace quirlane::testing {

// The game's own texts as it writes them on its text screen, in code page 437.
inline const std::string title = "Quirlane      version " + std::string(version);
// 66 characters: typing starts at column 67.
inline const std::string prompt =
    "Entrer un mot de 6 lettres (sans majuscule ni accent) ou stop     ";
inline const std::string winMessage = "------ Vous avez devin\x82 le mot ! ------";
inline const std::string lossMessage = "Vous avez perdu... Le mot \x82tait ";
inline const std::string endMenuLine = "Quitter, Nouveau jeu, Informations, Annuler ";
inline const std::string winMenuLine = "Quitter, Nouveau jeu, Informations";
inline const std::string infoMenuLine = "Quitter, Nouveau jeu";

// A text of the game's as a terminal shows it: each byte as its code page 437 character, without
// the blanks at its end, which leave nothing to see.
inline std::u32string shownForm(std::string_view text) {
    std::u32string shown;
    for (const char byte : text) {
        shown += terminal::cp437::toUnicode(static_cast<std::uint8_t>(byte));
    }
    return shown.substr(0, shown.find_last_not_of(U' ') + 1);
}

// The game's lines as a terminal shows them, for the tests that read the game's screen through a
// terminal emulator.
namespace shown {
inline const std::u32string title = shownForm(testing::title);
inline const std::u32string prompt = shownForm(testing::prompt);
inline const std::u32string winMessage = shownForm(testing::winMessage);
inline const std::u32string endMenuLine = shownForm(testing::endMenuLine);
inline const std::u32string winMenuLine = shownForm(testing::winMenuLine);
inline const std::u32string infoMenuLine = shownForm(testing::infoMenuLine);
}  // namespace shown

}  // namespace quirlane::testing
