#include "windows/console_window.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "console/program_end.h"
#include "wincon/console_keys.h"
#include "windows/last_error.h"

namespace quirlane::windows {

namespace {

using console::TextScreen;

// Blinking text is shown half a second, then hidden half a second, as on the game's page.
constexpr std::chrono::milliseconds blinkHalf{500};
// Ctrl-C, which ends the program at once: the notice names it.
constexpr unsigned char interruptKey = 3;

wincon::ConsoleKeyRecord keyRecordOf(const KEY_EVENT_RECORD& key) {
    return wincon::ConsoleKeyRecord{
        .keyDown = key.bKeyDown != FALSE,
        .repeatCount = key.wRepeatCount,
        .virtualKey = key.wVirtualKeyCode,
        .scanCode = key.wVirtualScanCode,
        .character = static_cast<char16_t>(key.uChar.UnicodeChar),
        .controlKeys = key.dwControlKeyState,
    };
}

}  // namespace

ConsoleWindow::ConsoleWindow(HANDLE input, HANDLE output, const ControlEvents& events)
    : input_(input),
      output_(output),
      events_(events),
      modes_(input, output),
      picture_(modes_.ownAttributes(), interruptKey) {}

ConsoleWindow::~ConsoleWindow() {
    handBack();
}

void ConsoleWindow::present(const TextScreen& screen) {
    attend();
    if (!positioned_ && screen.clearCount() == 0) {
        writeStream(screen);
        return;
    }
    if (!positioned_) {
        takeWindowPlace();
        positioned_ = true;
    }
    drawnBlinkShown_ = blinkShown();
    draw(picture_.show(screen, windowSize(), drawnBlinkShown_));
}

std::optional<console::KeyEvent> ConsoleWindow::takeKey() {
    attend();
    if (keys_.empty()) {
        return std::nullopt;
    }
    const console::KeyEvent key = keys_.front();
    keys_.pop_front();
    return key;
}

void ConsoleWindow::waitForKey() {
    for (attend(); keys_.empty(); attend()) {
        sleepUntil(std::nullopt);
    }
}

void ConsoleWindow::pause(std::chrono::nanoseconds duration) {
    const Clock::time_point deadline = Clock::now() + duration;
    for (attend(); Clock::now() < deadline; attend()) {
        sleepUntil(deadline);
    }
}

void ConsoleWindow::attend() {
    if (const std::optional<DWORD> ending = events_.ending()) {
        closingCursor_ = terminal::ClosingCursor::belowTheText;
        throw EndingEvent{*ending};
    }
    bool resized = false;
    for (;;) {
        DWORD waiting = 0;
        if (!GetNumberOfConsoleInputEvents(input_, &waiting)) {
            failWithLastError("cannot read the console's input");
        }
        if (waiting == 0) {
            break;
        }
        std::array<INPUT_RECORD, 64> records{};
        DWORD read = 0;
        if (!ReadConsoleInputW(input_, records.data(), static_cast<DWORD>(records.size()), &read)) {
            failWithLastError("cannot read the console's input");
        }
        for (std::size_t i = 0; i < read; ++i) {
            const INPUT_RECORD& record = records[i];
            if (record.EventType == KEY_EVENT) {
                const wincon::ConsoleKeyRecord key = keyRecordOf(record.Event.KeyEvent);
                if (const std::optional<console::KeyEvent> event = wincon::keyEventFor(key)) {
                    keys_.insert(keys_.end(), std::max<std::uint16_t>(key.repeatCount, 1), *event);
                }
            } else if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
                resized = true;
            }
        }
    }
    if (resized && positioned_) {
        // The window may have moved in the buffer as it was resized: the game is drawn whole
        // again from its top-left corner as it is now.
        takeWindowPlace();
        picture_.forgetShown();
        drawAgain();
    }
}

void ConsoleWindow::sleepUntil(std::optional<Clock::time_point> deadline) {
    std::optional<Clock::time_point> wakeUp = deadline;
    const bool blinking = positioned_ && picture_.blinks();
    if (blinking) {
        wakeUp = wakeUp ? std::min(*wakeUp, nextBlinkTurn()) : nextBlinkTurn();
    }
    DWORD timeout = INFINITE;
    if (wakeUp) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*wakeUp - Clock::now());
        timeout = static_cast<DWORD>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }
    const std::array<HANDLE, 2> handles = {input_, events_.signalled()};
    if (WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE,
                               timeout) == WAIT_FAILED) {
        failWithLastError("cannot wait for the console's input");
    }
    if (blinking && blinkShown() != drawnBlinkShown_) {
        drawAgain();
    }
}

void ConsoleWindow::drawAgain() {
    drawnBlinkShown_ = blinkShown();
    draw(picture_.showAgain(windowSize(), drawnBlinkShown_));
}

void ConsoleWindow::draw(const wincon::PictureChanges& changes) {
    // From the bottom row up. Wine's console host, which draws the console on a Unix terminal,
    // takes the terminal's cursor, wherever the shell left it, for the console's top-left corner
    // until it first moves to another row: a picture drawn from the top would start on the
    // shell's last line, and its second row would scroll the terminal. Drawn from the bottom, the
    // first move goes to a row by its number, and every row lands where it belongs.
    for (auto run = changes.runs.rbegin(); run != changes.runs.rend(); ++run) {
        if (!writeRun(*run)) {
            failWithLastError("cannot write to the console");
        }
    }
    placeCursor(changes.cursor);
}

// Text written before the first clear goes out at the console's cursor, as a command's output
// does, in the screen's colours.
void ConsoleWindow::writeStream(const TextScreen& screen) {
    for (const wincon::StreamPiece& piece : stream_.newPieces(screen)) {
        std::u16string text;
        switch (piece.kind) {
            case wincon::StreamPiece::Kind::text:
                SetConsoleTextAttribute(output_, piece.attributes);
                text = piece.text;
                break;
            case wincon::StreamPiece::Kind::newLine:
                SetConsoleTextAttribute(output_, modes_.ownAttributes());
                text = u"\r\n";
                break;
            case wincon::StreamPiece::Kind::back:
                text = u"\b";
                break;
            case wincon::StreamPiece::Kind::backToRowAbove: {
                CONSOLE_SCREEN_BUFFER_INFO now{};
                if (GetConsoleScreenBufferInfo(output_, &now) && now.dwCursorPosition.Y > 0) {
                    SetConsoleCursorPosition(output_,
                                             COORD{static_cast<SHORT>(now.dwCursorPosition.X +
                                                                      TextScreen::columnCount - 1),
                                                   static_cast<SHORT>(now.dwCursorPosition.Y - 1)});
                }
                break;
            }
        }
        DWORD written = 0;
        if (!text.empty() && !WriteConsoleW(output_, text.data(), static_cast<DWORD>(text.size()),
                                            &written, nullptr)) {
            failWithLastError("cannot write to the console");
        }
    }
    SetConsoleTextAttribute(output_, modes_.ownAttributes());
    CONSOLE_CURSOR_INFO cursor = modes_.ownCursor();
    cursor.bVisible = screen.cursorVisible() ? TRUE : FALSE;
    SetConsoleCursorInfo(output_, &cursor);
}

bool ConsoleWindow::writeRun(const wincon::CellRun& run) {
    std::vector<CHAR_INFO> cells(run.cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i].Char.UnicodeChar = static_cast<WCHAR>(run.cells[i].character);
        cells[i].Attributes = run.cells[i].attributes;
    }
    const auto left = static_cast<SHORT>(origin_.X + run.column);
    const auto top = static_cast<SHORT>(origin_.Y + run.row);
    SMALL_RECT area{left, top, static_cast<SHORT>(left + static_cast<SHORT>(cells.size()) - 1),
                    top};
    return WriteConsoleOutputW(output_, cells.data(), COORD{static_cast<SHORT>(cells.size()), 1},
                               COORD{0, 0}, &area) != FALSE;
}

void ConsoleWindow::placeCursor(const wincon::ConsoleCursor& cursor) {
    CONSOLE_CURSOR_INFO info = modes_.ownCursor();
    info.bVisible = cursor.visible ? TRUE : FALSE;
    SetConsoleCursorInfo(output_, &info);
    if (cursor.visible) {
        SetConsoleCursorPosition(output_, COORD{static_cast<SHORT>(origin_.X + cursor.column),
                                                static_cast<SHORT>(origin_.Y + cursor.row)});
    }
}

void ConsoleWindow::takeWindowPlace() {
    CONSOLE_SCREEN_BUFFER_INFO now{};
    if (!GetConsoleScreenBufferInfo(output_, &now)) {
        failWithLastError("cannot read the console's window");
    }
    origin_ = COORD{now.srWindow.Left, now.srWindow.Top};
}

terminal::WindowSize ConsoleWindow::windowSize() const {
    CONSOLE_SCREEN_BUFFER_INFO now{};
    if (!GetConsoleScreenBufferInfo(output_, &now)) {
        failWithLastError("cannot read the console's window");
    }
    // The picture starts at origin_: what of the buffer lies from there to the window's end.
    return terminal::WindowSize{
        std::max(0, now.srWindow.Bottom - origin_.Y + 1),
        std::max(0, now.srWindow.Right - origin_.X + 1),
    };
}

bool ConsoleWindow::blinkShown() const {
    return (Clock::now() - start_) / blinkHalf % 2 == 0;
}

ConsoleWindow::Clock::time_point ConsoleWindow::nextBlinkTurn() const {
    return start_ + ((Clock::now() - start_) / blinkHalf + 1) * blinkHalf;
}

void ConsoleWindow::handBack() {
    if (positioned_) {
        const wincon::PictureClosing closing = picture_.closing(closingCursor_);
        // Handing back can only do its best: a console that takes no more has nothing to show.
        for (const wincon::CellRun& run : closing.runs) {
            writeRun(run);
        }
        CONSOLE_SCREEN_BUFFER_INFO now{};
        GetConsoleScreenBufferInfo(output_, &now);
        const int lastRow = now.dwSize.Y - 1;
        int row = origin_.Y + closing.cursor.row;
        bool endLine = closing.endLine;
        if (row > lastRow) {
            // The row below the buffer's last: the line ended there scrolls it into place.
            row = lastRow;
            endLine = true;
        }
        SetConsoleCursorPosition(
            output_,
            COORD{static_cast<SHORT>(origin_.X + closing.cursor.column), static_cast<SHORT>(row)});
        SetConsoleTextAttribute(output_, modes_.ownAttributes());
        if (endLine) {
            DWORD written = 0;
            WriteConsoleW(output_, u"\r\n", 2, &written, nullptr);
        }
    } else {
        // A report written at start: the shell's prompt comes on the line below it.
        CONSOLE_SCREEN_BUFFER_INFO now{};
        if (GetConsoleScreenBufferInfo(output_, &now) && now.dwCursorPosition.X != 0) {
            DWORD written = 0;
            WriteConsoleW(output_, u"\r\n", 2, &written, nullptr);
        }
    }
    CONSOLE_CURSOR_INFO cursor = modes_.ownCursor();
    cursor.bVisible = TRUE;
    SetConsoleCursorInfo(output_, &cursor);
}

}  // namespace quirlane::windows
