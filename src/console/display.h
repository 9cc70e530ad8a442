#pragma once

#include "console/text_screen.h"

namespace quirlane::console {

// Where the text screen is shown. The console presents the screen before every wait for a key
// and at program end, so that the player always sees what the game has written.
class Display {
public:
    virtual ~Display() = default;
    virtual void present(const TextScreen& screen) = 0;
};

}  // namespace quirlane::console
