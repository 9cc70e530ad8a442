#pragma once

#include <chrono>
#include <optional>

#include "console/player_terminal.h"
#include "platform/decoded_keys.h"
#include "platform/screen_renderer.h"

namespace quirlane::platform {

// The page's xterm.js terminal as the player's terminal: it is 80x25 and takes the renderer's
// bytes as a terminal does, in the console's exact palette; its typing is decoded by the same
// rules as a POSIX terminal's, lone Esc included. When it is destroyed the terminal is handed
// back as at a terminal program's end: the screen stays, the cursor shown where the game's stood.
//
// A wait ends the program as quitting does (console::ProgramEnd) once the page has abandoned the
// run, so that a new one can start.
class BrowserTerminal final : public console::PlayerTerminal {
public:
    BrowserTerminal();
    ~BrowserTerminal() override;
    BrowserTerminal(const BrowserTerminal&) = delete;
    BrowserTerminal& operator=(const BrowserTerminal&) = delete;

    void present(const console::TextScreen& screen) override;
    std::optional<console::KeyEvent> takeKey() override;
    void waitForKey() override;

    // Sleeps for about `duration`, the page going on meanwhile.
    void pause(std::chrono::nanoseconds duration) override;

private:
    void takeTyping();
    void endIfAbandoned();

    ScreenRenderer renderer_;
    DecodedKeys keys_;
};

}  // namespace quirlane::platform
