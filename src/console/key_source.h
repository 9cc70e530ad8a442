#pragma once

#include <optional>

#include "console/key_event.h"

namespace quirlane::console {

// Where key presses come from, in the order they were pressed. Keys wait in the source until
// they are taken; none is ever discarded.
class KeySource {
public:
    virtual ~KeySource() = default;

    // The next waiting key, or nothing at once when no key is waiting.
    virtual std::optional<KeyEvent> pollKey() = 0;

    // Blocks, using no processor time, until a key is waiting; a caller polls again after it
    // returns, and waits again if the key it hoped for is not there. It may also return with no
    // key, when the display needs attention (a resized window): the display is presented before
    // every wait. When no key can ever come again (the keyboard's input has ended) it ends the
    // program as quitting does.
    virtual void awaitKey() = 0;
};

}  // namespace quirlane::console
