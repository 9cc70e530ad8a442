#pragma once

#include <chrono>
#include <filesystem>
#include <vector>

#include "watched_game.h"

namespace quirlane::bench {

// The game to measure, the folder of the list it ships with, and the bench's ncurses program
// (ncurses_replay.cpp).
struct BenchSetup {
    std::filesystem::path binary;
    std::filesystem::path shippedListFolder;
    std::filesystem::path ncursesReplay;
};

// One screen the game left for the player once it had answered, and what it sent to get there
// from the screen before.
struct LeftScreen {
    enum class Answer {
        other,
        echo,   // to a character typed at the prompt
        guess,  // to the Enter of a guess, until the prompt is ready again
    };
    ScreenFrame frame;
    long bytes = 0;
    Answer answer = Answer::other;
};

// What one scripted game cost, from start to quit: it waits at the prompt, echoes a line of 12
// characters, shows the word with "give", takes five guesses, waits in the end menu, goes back,
// wins and waits in the win menu.
struct ScriptedGameFigures {
    // The share of one core used while the player thinks.
    double idleAtPrompt = 0;
    double idleInEndMenu = 0;
    double idleInWinMenu = 0;
    // Every screen it left, from its first game screen to the one it leaves behind at its end.
    std::vector<LeftScreen> screens;
    long peakResidentKilobytes = 0;  // VmHWM just before quitting
};
ScriptedGameFigures playScriptedGame(const BenchSetup& setup);

// The bytes ncurses sends to draw the same screens in a pseudo-terminal of 80x25, screen by
// screen, from its start to its end: each screen drawn with one refresh, and read back through
// the terminal emulator to check that it looks like the game's. Throws std::runtime_error when
// one does not.
std::vector<long> bytesOfNcursesDrawing(const BenchSetup& setup,
                                        const std::vector<LeftScreen>& screens);

// From a key written to the terminal until its echo has been read back, for letters and
// Backspace typed at the prompt, sorted.
std::vector<std::chrono::nanoseconds> keyToEchoLatencies(const BenchSetup& setup, int keyCount);

// From the fork of the game until its first complete game screen has been read, with the shipped
// list, sorted.
std::vector<std::chrono::nanoseconds> startUpTimes(const BenchSetup& setup, int runs);

// A draw from a list whose one drawable word stands among 999 empty lines: each attempt takes an
// empty line but once a clock tick, so the game waits tick after tick.
struct SparseDrawFigures {
    std::chrono::microseconds processorTime{};
    std::chrono::microseconds elapsed{};
};
SparseDrawFigures drawFromSparseList(const BenchSetup& setup);

}  // namespace quirlane::bench
