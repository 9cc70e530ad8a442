#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/play_game.h"
#include "console/key_event.h"
#include "console/program_end.h"
#include "console/text_screen.h"
#include "game/word_list.h"
#include "support/fake_clock.h"
#include "support/game_texts.h"
#include "support/key_events.h"
#include "support/memory_file_system.h"
#include "support/screen_text.h"
#include "support/scripted_terminal.h"
#include "support/word_lists.h"

namespace quirlane::console {

// Reports print as their text, number and step in failure messages.
inline void PrintTo(const EndingReport& report, std::ostream* out) {
    *out << '"' << report.text << "\" (number " << report.number << ", step " << report.step << ')';
}

}  // namespace quirlane::console

namespace quirlane::app {

// Every key a menu must ignore unless it is one of its own letters.
inline const std::vector<console::KeyEvent> strayKeys = {
    testing::typedKey('x'), testing::typedKey('1'),    console::enterKey, console::escapeKey,
    console::tabKey,        testing::typedKey('\x03'), testing::upKey,    testing::f1Key,
    testing::ctrlBreakKey,  testing::typedKey(' '),
};

// A header and `words` lines of `word`, all ending in CR LF.
inline std::string listOf(int words, const std::string& word) {
    std::string list = "x header\r\n";
    for (int i = 0; i < words; ++i) {
        list += "x" + word + "\r\n";
    }
    return list;
}

// `length` characters of `screen`'s row `row` from column `column` on.
inline std::string textAt(const console::TextScreen& screen, int row, int column,
                          std::size_t length) {
    return testing::rowText(screen, row).substr(static_cast<std::size_t>(column - 1), length);
}

// Whether two screens show the same cells and the same cursor.
inline bool sameScreen(const console::TextScreen& a, const console::TextScreen& b) {
    for (int row = 1; row <= console::TextScreen::rowCount; ++row) {
        for (int column = 1; column <= console::TextScreen::columnCount; ++column) {
            if (!(a.cell(row, column) == b.cell(row, column))) {
                return false;
            }
        }
    }
    return a.cursor() == b.cursor();
}

// The whole program as app::playGame plays it: a scripted player, the player's files and the
// installed data in memory, and a clock that stands still but when the draw waits for it.
class PlayedGame : public ::testing::Test {
protected:
    static constexpr console::CellColours white{15, 0, false};
    static constexpr console::CellColours lightRed{12, 0, false};

    // Plays the game until the script quits or a fatal report ends it, and keeps the report
    // playGame returns.
    void play() {
        report = playGame(terminal, clock, files, installedData ? &*installedData : nullptr);
        EXPECT_TRUE(terminal.scriptDone()) << "the game ended before the script";
    }
    // The same with `list` as the player's list.qrl.
    void playWith(const std::string& list) {
        files.contents = list;
        play();
    }
    // The player's folder holds no list.qrl.
    void takeAwayThePlayersList() { files.name = "notes.txt"; }

    void typeLine(const std::string& line) { terminal.thenType(line + "\r"); }
    void typeWrongGuesses(int count) {
        for (int i = 0; i < count; ++i) {
            typeLine("abcdef");
        }
    }
    // The screen the player saw before burst `burst` of the script (counted from 0).
    const console::TextScreen& before(std::size_t burst) const {
        return terminal.screensShown().at(burst);
    }
    // The screen as the game left it, which playGame shows at the end.
    const console::TextScreen& atTheEnd() const { return terminal.screensShown().back(); }

    // The menu's line from column 1 of the menus' row: each choice's capital in light red, the rest
    // in white.
    static void expectMenuLine(const console::TextScreen& shown, const std::string& line) {
        EXPECT_EQ(textAt(shown, game::menuRow, 1, line.size()), line);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const bool hotLetter = std::isupper(static_cast<unsigned char>(line[i])) != 0;
            EXPECT_EQ(shown.cell(game::menuRow, static_cast<int>(i) + 1).colours,
                      hotLetter ? lightRed : white)
                << "column " << i + 1;
        }
    }

    testing::MemoryFileSystem files{"list.qrl", testing::oneWordList};
    // The word list installed with the game; none when nothing.
    std::optional<testing::MemoryFileSystem> installedData;
    testing::ScriptedTerminal terminal;
    testing::FakeClock clock;
    std::optional<console::EndingReport> report;
};

}  // namespace quirlane::app
