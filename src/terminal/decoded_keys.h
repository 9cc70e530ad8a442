#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "console/key_event.h"
#include "terminal/key_decoder.h"

namespace quirlane::terminal {

// The keys a terminal's bytes make, queued in the order they were typed, for whatever reads
// those bytes: the POSIX terminal's input and the browser's alike. It is told when bytes arrive
// and what time it is, and reads no clock and no device itself.
//
// A key the decoder holds back (a lone Esc, which may yet begin a longer key) is settled once
// the input has been quiet for `KeyDecoder::escapeWait`, and never joins a key typed later.
class DecodedKeys {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // Bytes that arrived at `now`.
    void arrived(std::string_view bytes, TimePoint now);

    // The input has ended: a key held back is settled, since nothing can complete it.
    void ended();

    // Whether a key is waiting at `now`.
    bool keyWaiting(TimePoint now);

    // The next key waiting at `now`, if there is one.
    std::optional<console::KeyEvent> takeKey(TimePoint now);

    // How long a wait for more bytes may last from `now` before a held-back key settles on its
    // own; nothing when none is held back, and the wait may last as long as it takes.
    std::optional<std::chrono::milliseconds> settlesWithin(TimePoint now) const;

private:
    void settleIfQuiet(TimePoint now);
    void queue(const std::vector<console::KeyEvent>& keys);

    KeyDecoder decoder_;
    std::deque<console::KeyEvent> keys_;
    TimePoint lastByte_{};
};

}  // namespace quirlane::terminal
