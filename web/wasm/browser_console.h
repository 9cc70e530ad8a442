#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <span>
#include <string>

#include "console/player_terminal.h"
#include "wasm/page_bridge.h"

namespace quirlane::web {

// The page as the player's terminal: it is handed the console's cells, the rows that changed at
// each showing, and the cursor, and draws them itself; its keys come as the game's key events,
// and what the game asks of the player is told to it as it is asked. When it is destroyed the
// screen stays, the cursor shown where the game's stood, as at a terminal program's end.
//
// A wait ends the program as quitting does (console::ProgramEnd) once the page has abandoned the
// run, so that a new one can start.
class BrowserConsole final : public console::PlayerTerminal {
public:
    BrowserConsole() = default;
    ~BrowserConsole() override;
    BrowserConsole(const BrowserConsole&) = delete;
    BrowserConsole& operator=(const BrowserConsole&) = delete;

    void present(const console::TextScreen& screen) override;
    std::optional<console::KeyEvent> takeKey() override;
    void waitForKey() override;
    // Sleeps for about `duration`, the page going on meanwhile.
    void pause(std::chrono::nanoseconds duration) override;

    void lineAsked(const console::TextScreen& screen) override;
    void choicesOffered(const console::TextScreen& screen,
                        std::span<const std::string> labels) override;

private:
    bool keyWaiting();
    void endIfAbandoned();

    static constexpr std::size_t cellCount =
        console::TextScreen::rowCount * console::TextScreen::columnCount;

    // What the page shows: a new page's screen is blank, its cursor hidden at the top left.
    std::array<page::PageCell, cellCount> shown_ = blankScreen();
    console::ScreenPosition cursor_{};
    bool cursorVisible_ = false;
    // A key taken from the page's inputs, not yet from this terminal.
    std::optional<console::KeyEvent> nextKey_;

    static std::array<page::PageCell, cellCount> blankScreen();
};

}  // namespace quirlane::web
