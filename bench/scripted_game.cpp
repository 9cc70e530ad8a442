#include <array>
#include <stdexcept>
#include <string>

#include "measurements.h"
#include "process_usage.h"
#include "support/game_texts.h"

namespace quirlane::bench {

using namespace std::chrono_literals;
using testing::VirtualTerminal;

namespace {

constexpr auto responseTimeout = 2s;
// After the screen shows what a key does, any later byte of the same response still counts.
constexpr auto settleTime = 30ms;
constexpr auto thinkingTime = 3s;

void expect(bool shown, const std::string& what) {
    if (!shown) {
        throw std::runtime_error("the game did not show " + what);
    }
}

// Types one key and reads until `shown` and a little longer.
void press(WatchedGame& game, char key, const std::function<bool()>& shown,
           const std::string& what) {
    game.type(std::string_view(&key, 1));
    expect(game.readUntil(shown, responseTimeout), what);
    game.drain(settleTime);
}

// The screen the game shows now, with what it sent since the last one left.
void leave(WatchedGame& game, std::vector<LeftScreen>& screens, LeftScreen::Answer answer) {
    screens.push_back({frameOf(game.screen()), game.takeBytes(), answer});
}

// Types a line at the prompt key by key, each echo waited for and its screen left.
void typeLine(WatchedGame& game, std::string_view line, std::vector<LeftScreen>& screens) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const int typedBefore = static_cast<int>(i);
        press(
            game, line[i], [&] { return showsTypedKey(game.screen(), line[i], typedBefore); },
            "the echo of a typed key");
        leave(game, screens, LeftScreen::Answer::echo);
    }
}

bool rowShows(const VirtualTerminal& screen, int row, int column, std::u32string_view text) {
    return screen.rowText(row, column, column + static_cast<int>(text.size()) - 1) == text;
}

std::u32string wide(std::string_view text) {
    return {text.begin(), text.end()};
}

// The share of one core the game uses while nobody types, reading whatever it sends meanwhile.
double idleShare(WatchedGame& game) {
    const std::chrono::microseconds before = processorTimeUsed(game.process().pid());
    const auto start = std::chrono::steady_clock::now();
    game.readUntil([] { return false; }, thinkingTime);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const std::chrono::microseconds used = processorTimeUsed(game.process().pid()) - before;
    return std::chrono::duration<double>(used) / std::chrono::duration<double>(elapsed);
}

}  // namespace

ScriptedGameFigures playScriptedGame(const BenchSetup& setup) {
    WatchedGame game(setup.binary, setup.shippedListFolder);
    ScriptedGameFigures figures;
    std::vector<LeftScreen>& screens = figures.screens;
    const auto left = [&] { leave(game, screens, LeftScreen::Answer::other); };
    const VirtualTerminal& screen = game.screen();
    const auto waitsForGuessAgain = [&] { return waitsForGuess(screen); };

    expect(game.readUntil(waitsForGuessAgain, responseTimeout), "its first game screen");
    game.drain(settleTime);
    left();
    figures.idleAtPrompt = idleShare(game);
    left();

    typeLine(game, "abcdefghijkl", screens);
    // Twelve characters are neither a guess nor a command: the prompt comes back empty.
    press(game, '\r', waitsForGuessAgain, "the prompt again after a long line");
    left();

    typeLine(game, "give", screens);
    press(
        game, '\r', [&] { return waitsForGuess(screen) && screen.cell(10, 30).glyph != U' '; },
        "the secret word after \"give\"");
    left();
    const std::u32string shownWord = screen.rowText(10, 30, 35);
    const std::string secret(shownWord.begin(), shownWord.end());

    // Words of the shipped list, of which any five but the secret word are guessed.
    constexpr std::array<std::string_view, 6> candidates = {"jamais", "accord", "encore",
                                                            "besoin", "parler", "autres"};
    int guessCount = 0;
    for (const std::string_view guess : candidates) {
        if (guess == secret || guessCount == 5) {
            continue;
        }
        const int row = 3 + guessCount;
        typeLine(game, guess, screens);
        press(
            game, '\r',
            [&] {
                return waitsForGuess(screen) && rowShows(screen, row, 3, wide(guess)) &&
                       screen.cell(row, 14).glyph != U' ';
            },
            "a guess on the board");
        leave(game, screens, LeftScreen::Answer::guess);
        ++guessCount;
    }

    typeLine(game, "stop", screens);
    press(
        game, '\r',
        [&] { return rowShows(screen, testing::menuRow, 1, testing::shown::endMenuLine); },
        "the end menu");
    left();
    figures.idleInEndMenu = idleShare(game);
    left();

    press(game, 'a', waitsForGuessAgain, "the game again after the end menu");
    left();
    typeLine(game, secret, screens);
    press(
        game, '\r',
        [&] { return rowShows(screen, testing::menuRow, 1, testing::shown::winMenuLine); },
        "the win menu");
    left();
    figures.idleInWinMenu = idleShare(game);
    left();

    const auto memory = game.process().memoryInUse();
    expect(memory.has_value(), "its memory in /proc");
    figures.peakResidentKilobytes = memory->peakKilobytes;

    game.type("q");
    expect(game.process().waitForExit(responseTimeout).has_value(), "its end after \"q\"");
    game.drain(settleTime);
    left();
    return figures;
}

}  // namespace quirlane::bench
