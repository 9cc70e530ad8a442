#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/game_in_terminal.h"
#include "support/virtual_terminal.h"

namespace quirlane::testing {

// The Windows game this build cross-compiled, with no list beside it, and the zip made of it.
inline const std::filesystem::path windowsGame = QUIRLANE_WINDOWS_GAME;
inline const std::filesystem::path windowsZip = QUIRLANE_WINDOWS_ZIP;

// How long to wait for what the game under wine shows: wine takes a second or more to start it
// and its console host, more on a busy machine, and the host draws what the game wrote a little
// after it. A wait ends as soon as it is shown.
inline constexpr std::chrono::milliseconds underWine = std::chrono::seconds(30);

// The exit status a game ended by Ctrl-C gives its Unix parent: the game returns
// STATUS_CONTROL_C_EXIT (0xC000013A), as Windows' own handler ends a program, and wine ends its
// process with the low eight bits of the Windows exit code.
inline constexpr int interruptedStatus = 0xC000013A & 0xFF;

// The Windows game started under wine in a pseudo-terminal of its own. Wine's console host takes
// the terminal for as long as it runs (no echo, no line editing, but its signal keys left on),
// draws the Windows console on it with escape sequences and turns the keys typed into the
// console's key events, so that the game is seen and played as on Linux. It draws the console's
// light grey on black (the attributes 0x07) in the terminal's own colours, and the game's other
// colours as the terminal's 16. Every game shares the prefix the build made; the waits give wine
// the longer timeout.
class WindowsGameInTerminal : public GameInTerminal {
public:
    // Starts the game with `options`, whose arguments are the game's own and whose environment
    // entries replace wine's of the same name: the build's game, or `game`, a copy of it.
    void startUnderWine(StartOptions options = {},
                        const std::filesystem::path& game = windowsGame) {
        std::vector<std::string> arguments{game.string()};
        arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
        options.arguments = std::move(arguments);
        for (const std::string& entry : wineEnvironment()) {
            const std::string named = entry.substr(0, entry.find('=') + 1);
            if (std::none_of(options.environment.begin(), options.environment.end(),
                             [&](const std::string& given) { return given.starts_with(named); })) {
                options.environment.push_back(entry);
            }
        }
        start(QUIRLANE_WINE, options);
    }

    // GameInTerminal's waits, with wine's timeout.
    ::testing::AssertionResult waitUntil(const std::function<bool()>& shown,
                                         std::chrono::milliseconds timeout = underWine) {
        return GameInTerminal::waitUntil(shown, timeout);
    }
    ::testing::AssertionResult waitForText(int row, int column, std::u32string_view text,
                                           std::chrono::milliseconds timeout = underWine) {
        return GameInTerminal::waitForText(row, column, text, timeout);
    }
    ::testing::AssertionResult endsWithStatus(int code,
                                              std::chrono::milliseconds timeout = underWine) {
        return GameInTerminal::endsWithStatus(code, timeout);
    }

    // Once the game has ended: whether the terminal gets back every setting it had before the
    // game, which the console host puts back as it ends, just after the game; what the host
    // writes meanwhile goes on the screen.
    ::testing::AssertionResult settingsHandedBackOnceTheHostEnds() {
        const auto asBefore = [this] {
            return settingsDifference(terminal().settings(), process().settingsAtStart()).empty();
        };
        if (!waitUntil(asBefore)) {
            return settingsHandedBack();
        }
        readUntilQuiet();
        return ::testing::AssertionSuccess();
    }

    // Whether `firstColumn` to `lastColumn` of `row` show their glyphs in console colour
    // `foreground` on black, the terminal's own foreground standing for light grey; blanks are
    // skipped, their foreground cannot be seen.
    ::testing::AssertionResult showsInColour(int row, int firstColumn, int lastColumn,
                                             int foreground) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const VirtualTerminal::CellView cell = screen().cell(row, column);
            if (cell.glyph == U' ') {
                continue;
            }
            const bool rightForeground =
                (foreground == lightGrey && cell.defaultForeground) ||
                (!cell.defaultForeground &&
                 cell.foreground == VirtualTerminal::consoleRgb(foreground));
            if (!rightForeground || cell.background != VirtualTerminal::consoleRgb(0)) {
                return ::testing::AssertionFailure()
                       << "row " << row << " column " << column << " ('"
                       << utf8(std::u32string(1, cell.glyph)) << "') is in #" << std::hex
                       << cell.foreground << " on #" << cell.background
                       << (cell.defaultForeground ? " (the terminal's foreground)" : "")
                       << ", not in console colour " << std::dec << foreground << " on black";
            }
        }
        return ::testing::AssertionSuccess();
    }

    static constexpr int lightGrey = 7;

private:
    // No X display and no debugging messages; the prefix stays as the build made it: see
    // tests/CMakeLists.txt. Wine takes the Windows interface language from LC_ALL, and the
    // terminal's character set too, in which the console host writes: English, and UTF-8, the
    // libvterm fixture's, whatever the tests' own locale.
    static const std::vector<std::string>& wineEnvironment() {
        static const std::vector<std::string> environment = {
            std::string("WINEPREFIX=") + QUIRLANE_WINE_PREFIX,
            "WINEDEBUG=-all",
            std::string("WINEDLLOVERRIDES=") + QUIRLANE_WINE_DLL_OVERRIDES,
            "DISPLAY=",
            "WAYLAND_DISPLAY=",
            "LC_ALL=C.UTF-8",
        };
        return environment;
    }
};

}  // namespace quirlane::testing
