#pragma once

#include <chrono>
#include <deque>

#include "console/key_source.h"
#include "platform/key_decoder.h"

namespace quirlane::platform {

// The keys typed on a terminal (or whatever stands in for one on `input`), decoded as they are
// read. Bytes are read only when no decoded key is left, so keys typed ahead wait in the
// system's own input queue, in order and bounded, until the game asks for them.
class TerminalKeys final : public console::KeySource {
public:
    explicit TerminalKeys(int input) : input_(input) {}

    std::optional<console::KeyEvent> pollKey() override;

    // Sleeps in poll(2) until a byte arrives, or until a held-back Esc has waited long enough.
    // At the end of the input (end of file, or a terminal that hung up) it ends the program.
    void awaitKey() override;

private:
    // Reads what has arrived, waiting at most `timeout` for it (-1: as long as it takes).
    // Returns false at the end of the input.
    bool readInput(int timeoutMilliseconds);
    void settleIfQuiet();
    std::chrono::milliseconds quietFor() const;
    void queue(const std::vector<console::KeyEvent>& keys);

    int input_;
    KeyDecoder decoder_;
    std::deque<console::KeyEvent> keys_;
    std::chrono::steady_clock::time_point lastByte_{};
};

}  // namespace quirlane::platform
