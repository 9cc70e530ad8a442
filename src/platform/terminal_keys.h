#pragma once

#include <chrono>
#include <cstddef>
#include <deque>

#include "console/key_source.h"
#include "platform/key_decoder.h"

namespace quirlane::platform {

// The keys typed on a terminal (or whatever stands in for one on `input`), decoded as they are
// read. Bytes are read only when no decoded key is left, so keys typed ahead wait in the
// system's own input queue, in order and bounded, until the game asks for them.
class TerminalKeys final : public console::KeySource {
public:
    // The first `cookedTypeahead` bytes were typed before raw mode began, and a line feed among
    // them is an Enter that the terminal's old settings turned into one. A wait for a key also
    // ends when `wake` (if not -1) becomes readable: a signal wants attention.
    explicit TerminalKeys(int input, std::size_t cookedTypeahead = 0, int wake = -1)
        : input_(input), wake_(wake), cookedTypeahead_(cookedTypeahead) {}

    std::optional<console::KeyEvent> pollKey() override;

    // Sleeps in poll(2) until a byte arrives, until a held-back Esc has waited long enough, or
    // until a signal wakes it; then the caller presents the screen, where the terminal attends
    // to the signal, before it waits again. At the end of the input (end of file, or a terminal
    // that hung up) it ends the program.
    void awaitKey() override;

private:
    enum class InputState { open, ended, signalled };

    // Reads what has arrived, waiting at most `timeoutMilliseconds` for it (-1: as long as it
    // takes) or for a signal.
    InputState readInput(int timeoutMilliseconds);
    InputState readArrived();
    // Gives a held-back Esc (or settles another incomplete key) once it has waited long enough;
    // done before every read, so that it never joins with a key typed much later.
    void settleIfQuiet();
    std::chrono::milliseconds quietFor() const;
    void queue(const std::vector<console::KeyEvent>& keys);

    int input_;
    int wake_;
    std::size_t cookedTypeahead_;
    KeyDecoder decoder_;
    std::deque<console::KeyEvent> keys_;
    std::chrono::steady_clock::time_point lastByte_{};
};

}  // namespace quirlane::platform
