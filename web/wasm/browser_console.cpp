/*
 * Packs the game's screens into page cells and turns the page's inputs into key events. Showing a
 * screen compares each row with a stored copy of what the page last received and sends those that
 * differ, so the copy and the page must change together. Polling and waiting for keys share a
 * one-key buffer, which lets a wait find a key without consuming it.
 */
#include "wasm/browser_console.h"

#include <algorithm>
#include <utility>

#include "console/program_end.h"
#include "terminal/cp437.h"
#include "wasm/page_keys.h"

namespace quirlane::web {

using console::TextScreen;

// Packed the same way as real cells, so rows still at their default cells compare equal at the
// first showing and are not sent.
std::array<page::PageCell, BrowserConsole::cellCount> BrowserConsole::blankScreen() {
    std::array<page::PageCell, cellCount> cells{};
    cells.fill(page::pageCell(console::Cell{}));
    return cells;
}

BrowserConsole::~BrowserConsole() {
    page::showCursor(cursor_, true);
}

void BrowserConsole::present(const TextScreen& screen) {
    std::array<page::PageCell, TextScreen::columnCount> row{};
    for (int y = 1; y <= TextScreen::rowCount; ++y) {
        for (int x = 1; x <= TextScreen::columnCount; ++x) {
            row[static_cast<std::size_t>(x - 1)] = page::pageCell(screen.cell(y, x));
        }
        // The copy is flat while rows count from 1: with 80 columns, row 3 covers indexes 160 to
        // 239.
        const auto shownRow = std::span(shown_).subspan(
            static_cast<std::size_t>(y - 1) * TextScreen::columnCount, TextScreen::columnCount);
        if (!std::equal(row.begin(), row.end(), shownRow.begin())) {
            std::copy(row.begin(), row.end(), shownRow.begin());
            page::showRow(y, row);
        }
    }
    if (screen.cursor() != cursor_ || screen.cursorVisible() != cursorVisible_) {
        cursor_ = screen.cursor();
        cursorVisible_ = screen.cursorVisible();
        page::showCursor(cursor_, cursorVisible_);
    }
}

std::optional<console::KeyEvent> BrowserConsole::takeKey() {
    if (!keyWaiting()) {
        return std::nullopt;
    }
    // The exchange empties the buffer; a plain move would leave the optional engaged and deliver
    // the key twice.
    return std::exchange(nextKey_, std::nullopt);
}

void BrowserConsole::waitForKey() {
    for (;;) {
        // Checked again after each wake and before the key, so an abandoned run ends even with a
        // key waiting.
        endIfAbandoned();
        if (keyWaiting()) {
            return;
        }
        page::waitForInput();
    }
}

void BrowserConsole::pause(std::chrono::nanoseconds duration) {
    // Whole milliseconds, rounded up, so that a wait for the next clock tick never wakes early.
    page::sleep(std::chrono::ceil<std::chrono::milliseconds>(duration));
    endIfAbandoned();
}

void BrowserConsole::lineAsked(const TextScreen& screen) {
    // The page hears of the question with the screen it stands on.
    present(screen);
    page::lineAsked(screen.cursor());
}

void BrowserConsole::choicesOffered(const TextScreen& screen, std::span<const std::string> labels) {
    present(screen);
    std::string text;
    for (const std::string& label : labels) {
        if (!text.empty()) {
            text += '\n';
        }
        for (const char byte : label) {
            terminal::cp437::appendUtf8(
                text, terminal::cp437::toUnicode(static_cast<std::uint8_t>(byte)));
        }
    }
    page::choicesOffered(text);
}

// Inputs that type no key of the game are passed over here, so that a key is only said to wait
// when there is one.
bool BrowserConsole::keyWaiting() {
    // A key already buffered leaves the page's queue untouched, so repeated checks drop nothing.
    while (!nextKey_) {
        const std::optional<std::uint32_t> input = page::takeInput();
        if (!input) {
            return false;
        }
        nextKey_ = keyFromPage(*input);
    }
    return true;
}

// Polling with takeKey never checks this, so a loop that only polls notices at its next pause.
void BrowserConsole::endIfAbandoned() {
    if (page::runAbandoned()) {
        throw console::ProgramEnd{};
    }
}

}  // namespace quirlane::web
