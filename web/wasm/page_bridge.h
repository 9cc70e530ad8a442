#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "console/program_end.h"
#include "console/text_screen.h"

namespace quirlane::web::page {

// The calls into the page that hosts the game: the console's cells it draws, what the game asks
// of the player, the inputs the player typed, and whether the player asked for a new run. The
// page's script answers them (web/page/module_bridge.js).

// One cell as the page takes it: its character's Unicode code point in bits 0-20, then its
// foreground (4 bits), its background (3 bits) and whether it blinks (1 bit).
using PageCell = std::uint32_t;
PageCell pageCell(const console::Cell& cell);

// Row `row` (from 1) now shows these cells.
void showRow(int row, std::span<const PageCell, console::TextScreen::columnCount> cells);

// The cursor stands at `position`, shown or not.
void showCursor(console::ScreenPosition position, bool visible);

// The game asks for a line typed from `start` on.
void lineAsked(console::ScreenPosition start);

// The game offers a menu's choices: their labels in UTF-8, one a line.
void choicesOffered(std::string_view labels);

// The run has ended, with the fatal report that ended it, if any.
void runEnded(const std::optional<console::EndingReport>& report);

// The oldest input not taken yet (page_keys.h says what it holds), never waiting.
std::optional<std::uint32_t> takeInput();

// Sleeps until an input is there or the run is abandoned, the page going on meanwhile.
void waitForInput();

// Sleeps for `duration`, the page going on meanwhile.
void sleep(std::chrono::milliseconds duration);

// Whether the player asked for this run to end, to start a new one.
bool runAbandoned();

}  // namespace quirlane::web::page
