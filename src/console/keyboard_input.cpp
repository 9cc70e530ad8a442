/*
 * Turns the terminal's key events into an edited line or a single key. Line input loops on
 * `waitKey`, which shows the screen and sleeps whenever `takeKey` has nothing, and passes each key
 * to `typeByte` or `eraseLastByte`. Those two change `line_` and the screen together, so the echo
 * and the stored text stay in step.
 */
#include "console/keyboard_input.h"

namespace quirlane::console {

KeyboardInput::KeyboardInput(TextScreen& screen, PlayerTerminal& terminal)
    : screen_(screen), terminal_(terminal) {
    line_.reserve(lineCapacity);
}

std::string KeyboardInput::readPromptedText(std::string_view prompt) {
    // Typing starts right behind the prompt, wherever it ended: it is never moved to a new row.
    screen_.writeBytes(prompt);
    line_.clear();
    screen_.showCursor();
    terminal_.lineAsked(screen_);
    for (KeyEvent key = waitKey(); key.charCode != enterCode; key = waitKey()) {
        if (key.charCode == backspaceCode ||
            (key.isExtended() && key.scanCode == leftArrowScanCode)) {
            eraseLastByte();
        } else if (key.charCode == escapeCode) {
            while (!line_.empty()) {
                eraseLastByte();
            }
        } else {
            // Every other extended key types its character code: an invisible zero byte.
            typeByte(key.charCode);
        }
    }
    screen_.hideCursor();
    screen_.endLine();
    return firstTextItem(line_);
}

std::string KeyboardInput::pollKey() {
    const std::optional<KeyEvent> key = terminal_.takeKey();
    if (!key) {
        return {};
    }
    if (key->isExtended()) {
        // The braces build the string from its two characters, so the zero byte counts: the Left
        // arrow gives the bytes 0 and 75.
        return {'\0', static_cast<char>(key->scanCode)};
    }
    return std::string(1, static_cast<char>(key->charCode));
}

KeyEvent KeyboardInput::waitKey() {
    for (;;) {
        if (const std::optional<KeyEvent> key = terminal_.takeKey()) {
            return *key;
        }
        // The wait takes no key, so the loop goes round to fetch it.
        showScreenAndWaitForKey();
    }
}

void KeyboardInput::showScreenAndWaitForKey() {
    terminal_.present(screen_);
    terminal_.waitForKey();
}

void KeyboardInput::offerChoices(std::span<const std::string> labels) {
    terminal_.choicesOffered(screen_, labels);
}

void KeyboardInput::typeByte(std::uint8_t byte) {
    if (line_.size() == lineCapacity) {
        return;
    }
    const char typed = static_cast<char>(byte);
    line_ += typed;
    screen_.writeBytes(std::string_view(&typed, 1));
}

void KeyboardInput::eraseLastByte() {
    // With nothing typed the cursor stands right behind the prompt; stepping back further would
    // blank the prompt itself.
    if (line_.empty()) {
        return;
    }
    line_.pop_back();
    screen_.stepBack();
    screen_.writeBytes(" ");
    screen_.stepBack();
}

std::string firstTextItem(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t\n");
    if (start == std::string_view::npos) {
        return {};
    }
    std::string_view rest = line.substr(start);
    if (rest.front() == '"') {
        rest.remove_prefix(1);
        // Without a closing quote `find` gives npos and `substr` keeps the whole rest. The line
        // `"a,b" c` yields `a,b`, while `a b ,c` yields `a b ` with its trailing blank.
        return std::string(rest.substr(0, rest.find('"')));
    }
    return std::string(rest.substr(0, rest.find(',')));
}

}  // namespace quirlane::console
