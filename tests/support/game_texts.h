#pragma once

#include <string>

namespace quirlane::testing {

// The game's own texts as the tests expect them on the text screen, in code page 437.
inline const std::string title = "Quirlane      version 1.20";
// 66 characters: typing starts at column 67.
inline const std::string prompt =
    "Entrer un mot de 6 lettres (sans majuscule ni accent) ou stop     ";
inline const std::string winMessage = "------ Vous avez devin\x82 le mot ! ------";
inline const std::string lossMessage = "Vous avez perdu... Le mot \x82tait ";
inline const std::string endMenuLine = "Quitter, Nouveau jeu, Informations, Annuler ";
inline const std::string winMenuLine = "Quitter, Nouveau jeu, Informations";
inline const std::string infoMenuLine = "Quitter, Nouveau jeu";

}  // namespace quirlane::testing
