#pragma once

#include <string>

namespace quirlane::testing {

// A header line and the one word every draw takes: every game played with it is the same.
inline const std::string oneWordList = "x header\r\nxmaison\r\n";

// One drawable word among a thousand lines: the draw waits tick after tick for the clock to
// pick it, for about a minute on average, and once in a few hundred games at once.
inline std::string sparseList() {
    std::string list = "x header\r\n";
    for (int line = 2; line < 1000; ++line) {
        list += "x\r\n";
    }
    return list + "xmaison\r\n";
}

// The game's lines as a terminal shows them, for the tests that read the game's screen through a
// terminal emulator.
namespace shown {
inline const std::u32string title = U"Quirlane      version 1.20";
inline const std::u32string winMessage = U"------ Vous avez deviné le mot ! ------";
inline const std::u32string prompt =
    U"Entrer un mot de 6 lettres (sans majuscule ni accent) ou stop";
inline const std::u32string endMenuLine = U"Quitter, Nouveau jeu, Informations, Annuler";
inline const std::u32string winMenuLine = U"Quitter, Nouveau jeu, Informations";
}  // namespace shown

}  // namespace quirlane::testing
