/*
 * Feeds terminal bytes to the decoder and queues the keys it yields, settling a held-back key when
 * bytes arrive, a key is asked for or the input ends.
 */
#include "terminal/decoded_keys.h"

#include <algorithm>

namespace quirlane::terminal {

namespace {

std::chrono::milliseconds timeBetween(DecodedKeys::TimePoint earlier,
                                      DecodedKeys::TimePoint later) {
    // Cut to whole milliseconds: 10.6 ms of quiet counts as 10, so settlesWithin errs towards the
    // longer wait.
    return std::chrono::duration_cast<std::chrono::milliseconds>(later - earlier);
}

}  // namespace

void DecodedKeys::arrived(std::string_view bytes, TimePoint now) {
    // Settled first, so that a held-back Esc read long ago does not join these bytes.
    settleIfQuiet(now);
    // Set only after settling, which measures the quiet from the previous arrival.
    lastByte_ = now;
    queue(decoder_.feed(bytes));
}

void DecodedKeys::ended() {
    // The full wait meets idle's threshold at once, whatever the time.
    queue(decoder_.idle(KeyDecoder::escapeWait));
}

bool DecodedKeys::keyWaiting(TimePoint now) {
    settleIfQuiet(now);
    return !keys_.empty();
}

std::optional<console::KeyEvent> DecodedKeys::takeKey(TimePoint now) {
    if (!keyWaiting(now)) {
        return std::nullopt;
    }
    const console::KeyEvent key = keys_.front();
    keys_.pop_front();
    return key;
}

std::optional<std::chrono::milliseconds> DecodedKeys::settlesWithin(TimePoint now) const {
    if (!decoder_.holdsIncompleteKey()) {
        return std::nullopt;
    }
    // Zero once the wait has run out; the next keyWaiting or takeKey settles the key.
    return std::max(KeyDecoder::escapeWait - timeBetween(lastByte_, now),
                    std::chrono::milliseconds::zero());
}

void DecodedKeys::settleIfQuiet(TimePoint now) {
    if (decoder_.holdsIncompleteKey()) {
        queue(decoder_.idle(timeBetween(lastByte_, now)));
    }
}

void DecodedKeys::queue(const std::vector<console::KeyEvent>& keys) {
    keys_.insert(keys_.end(), keys.begin(), keys.end());
}

}  // namespace quirlane::terminal
