#include <array>
#include <stdexcept>
#include <string>

#include "measurements.h"
#include "process_usage.h"
#include "support/shown_texts.h"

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

// Types one key, reads until `shown` and a little longer, and returns what it cost.
LineCost press(WatchedGame& game, char key, const std::function<bool()>& shown,
               const std::string& what) {
    game.type(std::string_view(&key, 1));
    expect(game.readUntil(shown, responseTimeout), what);
    game.drain(settleTime);
    return game.takeCost();
}

// Types a line at the prompt key by key, each echo waited for; the cost of each is added to
// `echoes`.
void typeLine(WatchedGame& game, std::string_view line, LineCost& echoes) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const int typedBefore = static_cast<int>(i);
        echoes += press(
            game, line[i], [&] { return showsTypedKey(game.screen(), line[i], typedBefore); },
            "the echo of a typed key");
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
    LineCost& whole = figures.wholeGame;
    const VirtualTerminal& screen = game.screen();
    const auto waitsForGuessAgain = [&] { return waitsForGuess(screen); };

    expect(game.readUntil(waitsForGuessAgain, responseTimeout), "its first game screen");
    game.drain(settleTime);
    whole += game.takeCost();
    figures.idleAtPrompt = idleShare(game);
    whole += game.takeCost();

    const std::string_view line = "abcdefghijkl";
    typeLine(game, line, figures.echoes);
    figures.echoCount = static_cast<int>(line.size());
    whole += figures.echoes;
    // Twelve characters are neither a guess nor a command: the prompt comes back empty.
    whole += press(game, '\r', waitsForGuessAgain, "the prompt again after a long line");

    typeLine(game, "give", whole);
    whole += press(
        game, '\r', [&] { return waitsForGuess(screen) && screen.cell(10, 30).glyph != U' '; },
        "the secret word after \"give\"");
    const std::u32string shownWord = screen.rowText(10, 30, 35);
    const std::string secret(shownWord.begin(), shownWord.end());

    // Words of the shipped list, of which any five but the secret word are guessed.
    constexpr std::array<std::string_view, 6> candidates = {"jamais", "accord", "encore",
                                                            "besoin", "parler", "autres"};
    for (const std::string_view guess : candidates) {
        if (guess == secret || figures.guessCount == 5) {
            continue;
        }
        const int row = 3 + figures.guessCount;
        typeLine(game, guess, whole);
        const LineCost cost = press(
            game, '\r',
            [&] {
                return waitsForGuess(screen) && rowShows(screen, row, 3, wide(guess)) &&
                       screen.cell(row, 14).glyph != U' ';
            },
            "a guess on the board");
        figures.guesses += cost;
        whole += cost;
        ++figures.guessCount;
    }

    typeLine(game, "stop", whole);
    whole += press(
        game, '\r', [&] { return rowShows(screen, 23, 1, testing::shown::endMenuLine); },
        "the end menu");
    figures.idleInEndMenu = idleShare(game);
    whole += game.takeCost();

    whole += press(game, 'a', waitsForGuessAgain, "the game again after the end menu");
    typeLine(game, secret, whole);
    whole += press(
        game, '\r', [&] { return rowShows(screen, 23, 1, testing::shown::winMenuLine); },
        "the win menu");
    figures.idleInWinMenu = idleShare(game);
    whole += game.takeCost();

    const auto memory = game.process().memoryInUse();
    expect(memory.has_value(), "its memory in /proc");
    figures.peakResidentKilobytes = memory->peakKilobytes;

    game.type("q");
    expect(game.process().waitForExit(responseTimeout).has_value(), "its end after \"q\"");
    game.drain(settleTime);
    whole += game.takeCost();
    return figures;
}

}  // namespace quirlane::bench
