#include "wasm/browser_terminal.h"

#include "console/program_end.h"
#include "wasm/page_bridge.h"

namespace quirlane::platform {

BrowserTerminal::BrowserTerminal()
    : renderer_(ColourMode::trueColour,
                WindowSize{console::TextScreen::rowCount, console::TextScreen::columnCount}) {}

BrowserTerminal::~BrowserTerminal() {
    page::write(renderer_.closing());
}

void BrowserTerminal::present(const console::TextScreen& screen) {
    page::write(renderer_.render(screen));
}

std::optional<console::KeyEvent> BrowserTerminal::takeKey() {
    takeTyping();
    return keys_.takeKey(page::now());
}

void BrowserTerminal::waitForKey() {
    for (;;) {
        endIfAbandoned();
        takeTyping();
        const DecodedKeys::TimePoint now = page::now();
        if (keys_.keyWaiting(now)) {
            return;
        }
        page::waitForTyping(keys_.settlesWithin(now));
    }
}

void BrowserTerminal::pause(std::chrono::nanoseconds duration) {
    // Whole milliseconds, rounded up, so that a wait for the next clock tick never wakes early.
    page::sleep(std::chrono::ceil<std::chrono::milliseconds>(duration));
    endIfAbandoned();
}

// Each typing is decoded at the time it was typed, not when the game gets to it, so that an Esc
// followed at once by more keys is not taken for a lone Esc because the game was busy meanwhile.
void BrowserTerminal::takeTyping() {
    while (std::optional<page::Typing> typing = page::takeTyping()) {
        keys_.arrived(typing->bytes, typing->time);
    }
}

void BrowserTerminal::endIfAbandoned() {
    if (page::runAbandoned()) {
        throw console::ProgramEnd{};
    }
}

}  // namespace quirlane::platform
