#include "terminal/key_decoder.h"

#include <array>
#include <optional>
#include <utility>

#include "console/pc_keys.h"
#include "terminal/cp437.h"

namespace quirlane::terminal {

namespace {

using console::KeyEvent;

constexpr char escape = '\x1b';

// No key's sequence is longer; anything longer is garbage, kept out of memory.
constexpr std::size_t longestSequence = 16;

KeyEvent extended(std::uint8_t scanCode) {
    return KeyEvent{0, scanCode};
}

// An ASCII byte as the key that sends it. A character carries no scan code, since a terminal
// does not say which key made it; the keys that sit in the same place on every layout do.
KeyEvent asciiKey(std::uint8_t byte) {
    switch (byte) {
        case 0x7F:
        case 0x08:
            return console::backspaceKey;
        case 0x0D:
            return console::enterKey;
        case 0x09:
            return console::tabKey;
        case 0x00:
            // Ctrl-@ (Ctrl-Space on most terminals): the PC gives it as the extended key 3.
            return extended(3);
        default:
            return {byte, 0};
    }
}

using console::altScanCode;
using console::functionKey;
using console::PcKey;

// xterm's modifier parameter is 1 plus the sum of Shift 1, Alt 2, Ctrl 4 and Meta 8; Meta counts
// as Alt.
std::optional<KeyEvent> withModifier(PcKey key, int modifier) {
    if (modifier < 1 || modifier > 16) {
        return std::nullopt;
    }
    const int held = modifier - 1;
    return console::extendedKey(
        key, {.shift = (held & 1) != 0, .alt = (held & (2 | 8)) != 0, .ctrl = (held & 4) != 0});
}

// The numbers of a sequence's parameters; an empty one is 0. Nothing when they hold anything
// but digits and semicolons (private and intermediate bytes belong to no key).
std::optional<std::vector<int>> parameters(std::string_view text) {
    std::vector<int> numbers{0};
    for (const char byte : text) {
        if (byte == ';') {
            numbers.push_back(0);
        } else if (byte >= '0' && byte <= '9') {
            numbers.back() = numbers.back() * 10 + (byte - '0');
            if (numbers.back() > 999) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    return numbers;
}

// The key of a "~" sequence's number: 1 to 8 the editing keys (7 and 8 are rxvt's Home and
// End), 11 to 24 the function keys with the gaps the VT220 left.
std::optional<PcKey> tildeKey(int number) {
    static constexpr std::array<PcKey, 8> editingKeys = {
        console::homeKey,   console::insertKey,   console::deleteKey, console::endKey,
        console::pageUpKey, console::pageDownKey, console::homeKey,   console::endKey};
    if (number >= 1 && number <= 8) {
        return editingKeys[static_cast<std::size_t>(number - 1)];
    }
    if (number >= 11 && number <= 15) {
        return functionKey(number - 11);
    }
    if (number >= 17 && number <= 21) {
        return functionKey(number - 12);
    }
    if (number == 23 || number == 24) {
        return functionKey(number - 13);
    }
    return std::nullopt;
}

// The key of a sequence ending in a letter: arrows, Home, End and F1 to F4.
std::optional<PcKey> letterKey(char final) {
    switch (final) {
        case 'A':
            return console::upKey;
        case 'B':
            return console::downKey;
        case 'C':
            return console::rightKey;
        case 'D':
            return console::leftKey;
        case 'H':
            return console::homeKey;
        case 'F':
            return console::endKey;
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return functionKey(final - 'P');
        default:
            return std::nullopt;
    }
}

// The key a complete CSI ("ESC [") or SS3 ("ESC O") sequence stands for, if any. `body` is what
// stands between the introducer and the final byte.
std::optional<KeyEvent> sequenceKey(char introducer, std::string_view body, char final) {
    if (introducer == '[' && body == "[") {
        // The Linux console sends F1 to F5 as "ESC [ [" and a letter from A.
        if (final >= 'A' && final <= 'E') {
            return extended(functionKey(final - 'A').plain);
        }
        return std::nullopt;
    }
    const std::optional<std::vector<int>> numbers = parameters(body);
    if (!numbers) {
        return std::nullopt;
    }
    if (introducer == '[' && final == '~') {
        const std::optional<PcKey> key = tildeKey(numbers->front());
        if (!key || numbers->size() > 2) {
            return std::nullopt;
        }
        return withModifier(*key, numbers->size() == 2 ? numbers->back() : 1);
    }
    if (introducer == '[' && (final == '$' || final == '^' || final == '@')) {
        // rxvt ends the sequence in '$', '^' or '@' for Shift, Ctrl or both instead of '~'.
        const std::optional<PcKey> key = tildeKey(numbers->front());
        if (!key || numbers->size() > 1) {
            return std::nullopt;
        }
        return withModifier(*key, final == '$' ? 2 : final == '^' ? 5 : 6);
    }
    if (introducer == '[' && final == 'Z' && body.empty()) {
        return extended(15);  // Shift-Tab
    }
    if (introducer == 'O' && final == 'M' && body.empty()) {
        // The keypad's Enter, in a terminal that an earlier program left in keypad mode.
        return console::enterKey;
    }
    const std::optional<PcKey> key = letterKey(final);
    if (!key) {
        return std::nullopt;
    }
    // No parameter, the modifier alone ("ESC O 5 C"), or 1 and the modifier ("ESC [ 1 ; 5 C").
    if (body.empty()) {
        return extended(key->plain);
    }
    if (numbers->size() == 1) {
        return withModifier(*key, numbers->front());
    }
    if (numbers->size() == 2 && numbers->front() <= 1) {
        return withModifier(*key, numbers->back());
    }
    return std::nullopt;
}

// How many bytes the UTF-8 character begun by `lead` has.
std::size_t utf8Length(std::uint8_t lead) {
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
}

// Whether `byte` may stand second in the UTF-8 character begun by `lead`: the ranges that keep
// out overlong forms, surrogates and values past U+10FFFF.
bool validSecondByte(std::uint8_t lead, std::uint8_t byte) {
    switch (lead) {
        case 0xE0:
            return byte >= 0xA0 && byte <= 0xBF;
        case 0xED:
            return byte >= 0x80 && byte <= 0x9F;
        case 0xF0:
            return byte >= 0x90 && byte <= 0xBF;
        case 0xF4:
            return byte >= 0x80 && byte <= 0x8F;
        default:
            return byte >= 0x80 && byte <= 0xBF;
    }
}

}  // namespace

std::vector<KeyEvent> KeyDecoder::feed(std::string_view bytes) {
    for (const char byte : bytes) {
        take(static_cast<std::uint8_t>(byte));
    }
    return std::exchange(keys_, {});
}

std::vector<KeyEvent> KeyDecoder::idle(std::chrono::milliseconds quiet) {
    if (quiet >= escapeWait) {
        settle();
    }
    return std::exchange(keys_, {});
}

void KeyDecoder::take(std::uint8_t byte) {
    if (pending_.empty()) {
        start(byte);
    } else if (pending_.front() == escape) {
        continueEscape(byte);
    } else {
        continueUtf8(byte);
    }
}

void KeyDecoder::start(std::uint8_t byte) {
    if (byte == escape) {
        pending_ = escape;
    } else if (byte < 0x80) {
        emit(asciiKey(byte));
    } else if (byte >= 0xC2 && byte <= 0xF4) {
        pending_ = static_cast<char>(byte);
    }
    // Any other byte cannot begin a UTF-8 character: it is dropped.
}

void KeyDecoder::continueUtf8(std::uint8_t byte) {
    const auto lead = static_cast<std::uint8_t>(pending_.front());
    const bool fits = pending_.size() == 1 ? validSecondByte(lead, byte) : (byte & 0xC0) == 0x80;
    if (!fits) {
        // The broken character is dropped; the byte may well begin the next key.
        pending_.clear();
        start(byte);
        return;
    }
    pending_ += static_cast<char>(byte);
    if (pending_.size() < utf8Length(lead)) {
        return;
    }
    const std::size_t length = pending_.size();
    char32_t codePoint = lead & (0x7F >> length);
    for (std::size_t at = 1; at < length; ++at) {
        codePoint = codePoint << 6 | (static_cast<std::uint8_t>(pending_[at]) & 0x3F);
    }
    pending_.clear();
    // The glyphs of the control bytes are not typed characters: keys send those as the
    // control bytes themselves, and a pasted "♪" must not act as Enter.
    if (const std::optional<std::uint8_t> glyph = cp437::fromUnicode(codePoint);
        glyph && *glyph >= 0x80) {
        emit({*glyph, 0});
    }
}

void KeyDecoder::continueEscape(std::uint8_t byte) {
    if (pending_.size() == 1) {
        if (byte == '[' || byte == 'O') {
            pending_ += static_cast<char>(byte);
        } else if (const std::uint8_t alt = altScanCode(byte); alt != 0) {
            pending_.clear();
            emit(extended(alt));
        } else {
            settle();
            start(byte);
        }
        return;
    }
    const std::string_view body = std::string_view(pending_).substr(2);
    const bool linuxFunctionKey = pending_ == "\x1b[" && byte == '[';
    // rxvt's Shift form ends in '$', which elsewhere stands inside a sequence.
    const bool rxvtShift = byte == '$' && pending_[1] == '[' && !body.empty() &&
                           body.find_first_not_of("0123456789") == std::string_view::npos;
    if (!rxvtShift && (linuxFunctionKey || (byte >= 0x20 && byte <= 0x3F))) {
        if (pending_.size() < longestSequence) {
            pending_ += static_cast<char>(byte);
        } else {
            overlong_ = true;
        }
        return;
    }
    if (rxvtShift || (byte >= 0x40 && byte <= 0x7E)) {
        if (!overlong_) {
            if (const std::optional<KeyEvent> key =
                    sequenceKey(pending_[1], body, static_cast<char>(byte))) {
                emit(*key);
            }
        }
        pending_.clear();
        overlong_ = false;
        return;
    }
    // A byte no sequence holds: the sequence so far is settled and the byte begins anew.
    settle();
    start(byte);
}

void KeyDecoder::settle() {
    if (pending_ == "\x1b") {
        emit(console::escapeKey);
    } else if (pending_.size() == 2 && pending_.front() == escape) {
        emit(extended(altScanCode(static_cast<std::uint8_t>(pending_[1]))));
    }
    pending_.clear();
    overlong_ = false;
}

}  // namespace quirlane::terminal
