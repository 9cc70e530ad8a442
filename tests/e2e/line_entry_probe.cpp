// A small program on the real terminal and keyboard, for the end-to-end tests of line entry: it
// clears the screen, reads one line after a prompt on row 2 as the game does, and shows the text
// it got between brackets on row 5.
#include "console/keyboard_input.h"
#include "console/program_end.h"
#include "console/text_screen.h"
#include "posix/terminal.h"

int main() {
    using namespace quirlane;
    posix::Terminal terminal = posix::Terminal::forStandardStreams();
    console::TextScreen screen;
    console::KeyboardInput keyboard(screen, terminal);
    screen.clearScreen();
    screen.placeCursor(2, 1);
    try {
        const std::string text = keyboard.readPromptedText("Mot : ");
        screen.placeCursor(5, 1);
        screen.writeBytes("[" + text + "]");
    } catch (const console::ProgramEnd&) {
        // The keyboard went away before Enter: nothing was read.
    }
    terminal.present(screen);
    return 0;
}
