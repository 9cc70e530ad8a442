#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/decoded_keys.h"

namespace quirlane::platform::page {

// The calls into the page that hosts the game: its xterm.js terminal, the keys typed on it, and
// whether the player asked for a new run. The page's script answers them (web/page/game.js).

// What the player typed at one moment, as the terminal sends it: UTF-8 and escape sequences.
struct Typing {
    std::string bytes;
    DecodedKeys::TimePoint time;
};

// The page's clock, the one that times the typing.
DecodedKeys::TimePoint now();

// Hands bytes to the page's terminal, which draws them.
void write(std::string_view bytes);

// The oldest typing not taken yet, never waiting.
std::optional<Typing> takeTyping();

// Sleeps until something is typed, the run is abandoned or `limit` passes (when given), the
// page going on meanwhile.
void waitForTyping(std::optional<std::chrono::milliseconds> limit);

// Sleeps for `duration`, the page going on meanwhile.
void sleep(std::chrono::milliseconds duration);

// Whether the player asked for this run to end, to start a new one.
bool runAbandoned();

}  // namespace quirlane::platform::page
