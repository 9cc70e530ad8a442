#include <cstdio>
#include <exception>

#include "console/text_screen.h"
#include "platform/terminal.h"

int main() {
    using namespace quirlane;
    try {
        platform::Terminal terminal = platform::Terminal::forStandardStreams();
        console::TextScreen screen;
        terminal.present(screen);
    } catch (const std::exception& failure) {
        // The terminal has been handed back by now: the message reaches a usable terminal.
        std::fprintf(stderr, "quirlane: %s\n", failure.what());
        return 1;
    }
    return 0;
}
