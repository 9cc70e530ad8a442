#pragma once

#include <cstddef>
#include <optional>

#include "console/key_event.h"
#include "terminal/decoded_keys.h"

namespace quirlane::posix {

// The keys typed on a terminal (or whatever stands in for one on `input`), decoded as they are
// read. Bytes are read only when no decoded key is left, so keys typed ahead wait in the
// system's own input queue, in order and bounded, until the game asks for them.
class TerminalKeys {
public:
    // How a wait for a key ended.
    enum class WaitEnd { keyWaiting, woken };

    // The first `cookedTypeahead` bytes were typed before raw mode began, and a line feed among
    // them is an Enter that the terminal's old settings turned into one.
    explicit TerminalKeys(int input, std::size_t cookedTypeahead = 0)
        : input_(input), cookedTypeahead_(cookedTypeahead) {}

    // The next key typed, or nothing at once when none is waiting.
    std::optional<console::KeyEvent> takeKey();

    // Sleeps in poll(2) until a key is waiting, a held-back Esc included once it has waited long
    // enough, or until `wake` (if not -1) becomes readable: a signal wants attention. At the end
    // of the input (end of file, or a terminal that hung up) it ends the program once every key
    // has been taken.
    [[nodiscard]] WaitEnd waitForKeyOrWake(int wake = -1);

    // What a wait for anything but a key watches, with no event asked for, so that the end of
    // the input (a terminal that hung up, a pipe whose writer has gone) is seen while no key is
    // asked for: the input, or -1, which poll(2) passes over, while a key waits to be taken or
    // the end is known already.
    int endWatch();
    // Once the end watch has reported something: reads what arrived after it, and ends the
    // program when the input has ended and no key is left to take, as a wait for a key would.
    void readArrivedOrEnd();

private:
    // Reads what has arrived, or learns that the input has ended.
    void readArrived();

    int input_;
    std::size_t cookedTypeahead_;
    bool ended_ = false;
    terminal::DecodedKeys keys_;
};

}  // namespace quirlane::posix
