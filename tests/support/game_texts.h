#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/fatal_report.h"
#include "game/shown_texts.h"
#include "terminal/cp437.h"
#include "terminal/window_notice_lines.h"
#include "version.h"

namespace quirlane::testing {

// The game's own texts as it writes them on its text screen, in code page 437: the game's own
// constants (game/shown_texts.h), never a copy of them.
inline const std::string title = std::string(game::titleStart) + std::string(version);
// 66 characters: typing starts at column 67.
inline const std::string prompt(game::prompt);
inline const std::string winMessage(game::winMessage);
inline const std::string lossMessage(game::lossMessage);
inline const std::string endMenuLine = game::menuLine(game::endMenuText);
inline const std::string winMenuLine = game::menuLine(game::winMenuText);
inline const std::string infoMenuLine = game::menuLine(game::infoScreenMenuText);
using game::infoScreenLines;
using game::menuRow;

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
inline const std::u32string lossMessage = shownForm(testing::lossMessage);
inline const std::u32string endMenuLine = shownForm(testing::endMenuLine);
inline const std::u32string winMenuLine = shownForm(testing::winMenuLine);
inline const std::u32string infoMenuLine = shownForm(testing::infoMenuLine);
inline const std::array<std::u32string, 2> infoScreenLines = {shownForm(game::infoScreenLines[0]),
                                                              shownForm(game::infoScreenLines[1])};

// The fatal report the game writes: "Error 53 at pgm-ctr: 14", or "Error 241" for step 0.
inline std::u32string report(int number, int step = 0) {
    return shownForm(console::reportText(number, step));
}

// The terminal's notice of a window too small, line by line, for a window of `windowColumns` x
// `windowRows` that needs `rowsNeeded` rows; with Ctrl-C, the terminal's own interrupt key, unless
// told otherwise.
inline std::vector<std::u32string> windowNotice(
    int windowColumns, int windowRows, int rowsNeeded,
    std::optional<unsigned char> interruptKey = '\x03') {
    return terminal::windowNoticeLines(windowColumns, windowRows, rowsNeeded, interruptKey);
}
}  // namespace shown

}  // namespace quirlane::testing
