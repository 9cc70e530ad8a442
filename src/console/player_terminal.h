#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>

#include "console/key_event.h"
#include "console/text_screen.h"

namespace quirlane::console {

// The terminal the player sees the text screen on and types at. `takeKey` never waits;
// `waitForKey` blocks until a key is waiting, or ends the program as quitting does once none can
// ever come; `pause` lets time pass while the terminal goes on attending to its player.
class PlayerTerminal {
public:
    virtual ~PlayerTerminal() = default;

    // Shows the screen as it stands. The console does so before every wait for a key and at
    // program end, so that the player always sees what the game has written.
    virtual void present(const TextScreen& screen) = 0;

    // The next waiting key, in the order the keys were pressed; none is ever discarded.
    virtual std::optional<KeyEvent> takeKey() = 0;

    // Blocks, using no processor time, until a key is waiting; never returns without one.
    virtual void waitForKey() = 0;

    // Blocks for about `duration`, using no processor time, the screen staying as last shown.
    // A terminal whose player can no longer play (its input has ended, its page has given up the
    // run) ends the program as quitting does.
    virtual void pause(std::chrono::nanoseconds duration) = 0;

    // What the game asks of the player, told as it starts to wait for the answer, for a terminal
    // that shows the game otherwise than as cells alone (the page, for its screen reader and its
    // on-screen keys). A terminal that only draws cells has nothing to do with them.

    // A line is typed from the screen's cursor on, the prompt written before it.
    virtual void lineAsked(const TextScreen& screen) { (void)screen; }

    // One of a menu's choices is taken, each by the first letter of its label, the menu written.
    virtual void choicesOffered(const TextScreen& screen, std::span<const std::string> labels) {
        (void)screen;
        (void)labels;
    }
};

}  // namespace quirlane::console
