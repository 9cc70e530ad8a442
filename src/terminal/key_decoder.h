#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_event.h"

namespace quirlane::terminal {

// Turns the bytes a terminal sends for key presses into PC key events. It is a pure object: it
// is fed bytes as they arrive and told how long the input has been quiet, and reads no clock and
// no device, so every rule can be tried without a terminal.
//
// - Enter is 13, Backspace 8 (sent as 0x7F or 0x08), Tab 9; other ASCII bytes are themselves.
// - UTF-8 characters become their code page 437 bytes; characters the code page lacks, and
//   invalid UTF-8, are dropped without taking the keys that follow with them.
// - Esc begins the terminals' key sequences, so a lone Esc is only known once `escapeWait`
//   passes with no further byte. Arrows, Home, End, Ins, Del, PgUp, PgDn and F1 to F12 are read
//   in their CSI, SS3 and Linux-console forms, with xterm's modifier parameter (Shift, Alt, Ctrl
//   give the PC's own scan codes for those combinations). Esc before a key that has an Alt scan
//   code is Alt with that key. A complete sequence that names no key is dropped whole.
// - A sequence split across several reads is still one key.
class KeyDecoder {
public:
    static constexpr std::chrono::milliseconds escapeWait{50};

    // Decodes the bytes; the keys they complete come back in order.
    std::vector<console::KeyEvent> feed(std::string_view bytes);

    // The input has been quiet for `quiet` since the last byte fed. Once that is `escapeWait` or
    // more, a sequence still incomplete is settled: a lone Esc is the Esc key, Esc and '[' or 'O'
    // are Alt with that key, and anything else incomplete is dropped.
    std::vector<console::KeyEvent> idle(std::chrono::milliseconds quiet);

    // Whether bytes are held back waiting for the rest of their key.
    bool holdsIncompleteKey() const { return !pending_.empty(); }

private:
    void take(std::uint8_t byte);
    void start(std::uint8_t byte);
    void continueUtf8(std::uint8_t byte);
    void continueEscape(std::uint8_t byte);
    void settle();
    void emit(console::KeyEvent key) { keys_.push_back(key); }

    // The bytes of the key being gathered: an escape sequence or a UTF-8 character.
    std::string pending_;
    // A sequence grown past what any key sends: its bytes are no longer kept, and it is dropped
    // when it ends.
    bool overlong_ = false;
    std::vector<console::KeyEvent> keys_;
};

}  // namespace quirlane::terminal
