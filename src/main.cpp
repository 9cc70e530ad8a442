#include "console/text_screen.h"
#include "platform/terminal.h"

int main() {
    using namespace quirlane;
    platform::Terminal terminal = platform::Terminal::forStandardStreams();
    console::TextScreen screen;
    terminal.present(screen);
    return 0;
}
