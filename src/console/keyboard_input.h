#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "console/key_event.h"
#include "console/player_terminal.h"
#include "console/text_screen.h"

namespace quirlane::console {

// The input half of the console: an edited line typed after a prompt, and single keys for the
// menus. Every echo and cursor movement goes through the text screen, and the screen is shown
// on the terminal before its keys are waited on.
class KeyboardInput {
public:
    // The most bytes a typed line holds; keys beyond it are dropped without echo.
    static constexpr std::size_t lineCapacity = 255;

    KeyboardInput(TextScreen& screen, PlayerTerminal& terminal);

    // Writes the prompt at the cursor, lets the player type and edit one line until Enter, ends
    // the line and returns the line's first text item.
    std::string readPromptedText(std::string_view prompt);

    // The next waiting key as a text, never waiting: empty when no key is waiting, one byte for
    // an ordinary key, and 0 followed by the scan code for an extended key.
    std::string pollKey();

    // Takes the next key, waiting for one when none is waiting.
    KeyEvent waitKey();

    // Shows the screen and sleeps until a key is waiting, without taking it: a menu calls it
    // when `pollKey` gave nothing, so that it sleeps instead of spinning.
    void showScreenAndWaitForKey();

    // Tells the terminal that a menu with these choices' labels waits for its key.
    void offerChoices(std::span<const std::string> labels);

private:
    void typeByte(std::uint8_t byte);
    void eraseLastByte();

    TextScreen& screen_;
    PlayerTerminal& terminal_;
    std::string line_;
};

// The first text item of a typed line: after leading spaces, tabs and line feeds, either what
// stands between a double quote and the next one (or the line's end), or everything up to the
// first comma (or the line's end), inner and trailing blanks included.
std::string firstTextItem(std::string_view line);

}  // namespace quirlane::console
