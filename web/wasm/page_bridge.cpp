/*
 * Passes calls between the console's code and the page's script object, and packs screen cells
 * into 32-bit words. The C++ functions reduce their arguments to numbers and pointers into the
 * module's memory, which small script stubs turn back into arrays, strings and booleans. Waiting
 * for input and sleeping suspend the module while the page runs on, so the run must be entered
 * through an asynchronous call.
 */
#include "wasm/page_bridge.h"

#include <emscripten.h>

#include <cstddef>
#include <string>

#include "terminal/cp437.h"

namespace {

// The page's script hangs its side of these calls on the module as `quirlanePage`.

EM_JS(void, pageShowRow, (int row, const std::uint32_t* cells, int count),
      { Module.quirlanePage.showRow(row, HEAPU32.slice(cells >> 2, (cells >> 2) + count)); });

EM_JS(void, pageShowCursor, (int row, int column, int visible),
      { Module.quirlanePage.showCursor(row, column, Boolean(visible)); });

EM_JS(void, pageLineAsked, (int row, int column), { Module.quirlanePage.lineAsked(row, column); });

// The size counts bytes, not characters, and bounds the read because a string view need not end in
// a zero.
EM_JS(void, pageChoicesOffered, (const char* labels, std::size_t size),
      { Module.quirlanePage.choicesOffered(UTF8ToString(labels, size).split('\n')); });

// A report of number 0 stands for none; a step of 0 for a report that gives none.
EM_JS(void, pageRunEnded, (int number, int step, const char* text, std::size_t size), {
    Module.quirlanePage.runEnded(number ? [ number, step, UTF8ToString(text, size) ] : null);
});

// The page answers -1 when no input waits. (Kept free of `===` and `??`, which the sources'
// formatter would split.)
EM_JS(double, pageTakeInput, (), { return Module.quirlanePage.takeInput(); });

EM_ASYNC_JS(void, pageWaitForInput, (), { await Module.quirlanePage.waitForInput(); });

EM_JS(int, pageRunAbandoned, (), { return Module.quirlanePage.abandoned ? 1 : 0; });

}  // namespace

namespace quirlane::web::page {

PageCell pageCell(const console::Cell& cell) {
    // Every glyph that counts as blank becomes a plain space, so swapping one for another in the
    // same colours leaves the cell equal.
    const char32_t character =
        terminal::cp437::isBlank(cell.glyph) ? U' ' : terminal::cp437::toUnicode(cell.glyph);
    // The character takes bits 0 to 20, the foreground 21 to 24, the background 25 to 27 and blink
    // starts at 28. An 'A' in foreground 7 on background 1 without blink gives 0x02E00041. A
    // foreground above 15 or a background above 7 would spill into the next field.
    return static_cast<PageCell>(character) | PageCell{cell.colours.foreground} << 21 |
           PageCell{cell.colours.background} << 25 | PageCell{cell.colours.blink} << 28;
}

void showRow(int row, std::span<const PageCell, console::TextScreen::columnCount> cells) {
    pageShowRow(row, cells.data(), static_cast<int>(cells.size()));
}

void showCursor(console::ScreenPosition position, bool visible) {
    pageShowCursor(position.row, position.column, visible ? 1 : 0);
}

void lineAsked(console::ScreenPosition start) {
    pageLineAsked(start.row, start.column);
}

void choicesOffered(std::string_view labels) {
    pageChoicesOffered(labels.data(), labels.size());
}

void runEnded(const std::optional<console::EndingReport>& report) {
    if (report) {
        pageRunEnded(report->number, report->step, report->text.data(), report->text.size());
    } else {
        pageRunEnded(0, 0, "", 0);
    }
}

std::optional<std::uint32_t> takeInput() {
    // A double holds -1 and each unsigned 32-bit value exactly; in an int, 4294967295 would look
    // like -1.
    const double input = pageTakeInput();
    if (input < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(input);
}

void waitForInput() {
    pageWaitForInput();
}

void sleep(std::chrono::milliseconds duration) {
    // The duration must not be negative, as the cast would turn -1 into 4294967295 milliseconds.
    emscripten_sleep(static_cast<unsigned>(duration.count()));
}

bool runAbandoned() {
    return pageRunAbandoned() != 0;
}

}  // namespace quirlane::web::page
