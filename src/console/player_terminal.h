#pragma once

#include <optional>

#include "console/key_event.h"
#include "console/text_screen.h"

namespace quirlane::console {

// The terminal the player sees the text screen on and types at. `takeKey` never waits;
// `sleepUntilKeyWaiting` blocks until a key is waiting, or ends the program as quitting does once
// none can ever come.
class PlayerTerminal {
public:
    virtual ~PlayerTerminal() = default;

    // Shows the screen as it stands. The console does so before every wait for a key and at
    // program end, so that the player always sees what the game has written.
    virtual void present(const TextScreen& screen) = 0;

    // The next waiting key, in the order the keys were pressed; none is ever discarded.
    virtual std::optional<KeyEvent> takeKey() = 0;

    // Blocks, using no processor time, until a key is waiting; never returns without one.
    virtual void sleepUntilKeyWaiting() = 0;
};

}  // namespace quirlane::console
