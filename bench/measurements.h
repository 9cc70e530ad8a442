#pragma once

#include <chrono>
#include <filesystem>
#include <vector>

#include "watched_game.h"

namespace quirlane::bench {

// The game to measure and the folder of the list it ships with.
struct BenchSetup {
    std::filesystem::path binary;
    std::filesystem::path shippedListFolder;
};

// What one scripted game cost, from start to quit: it waits at the prompt, echoes a line of 12
// characters, shows the word with "give", takes five guesses, waits in the end menu, goes back,
// wins and waits in the win menu.
struct ScriptedGameFigures {
    // The share of one core used while the player thinks.
    double idleAtPrompt = 0;
    double idleInEndMenu = 0;
    double idleInWinMenu = 0;
    LineCost echoes;  // over the 12 characters of the line
    int echoCount = 0;
    LineCost guesses;  // from each Enter until the prompt is ready again
    int guessCount = 0;
    LineCost wholeGame;
    long peakResidentKilobytes = 0;  // VmHWM just before quitting
};
ScriptedGameFigures playScriptedGame(const BenchSetup& setup);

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
