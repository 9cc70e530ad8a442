#pragma once

#include <windows.h>

#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "console/player_terminal.h"
#include "terminal/screen_renderer.h"
#include "wincon/console_picture.h"
#include "wincon/streamed_text.h"
#include "windows/console_state.h"
#include "windows/control_events.h"

namespace quirlane::windows {

// The Windows console the game is played in: its keys come from the console's input as key
// events, and the text screen is drawn in its screen buffer cell by cell, only the cells that
// changed, from the window's top-left corner as the screen is first cleared (before that, text
// is written at the console's own cursor). Blinking text blinks by being drawn shown and hidden
// in turn, half a second each, the program sleeping between. A resized window is drawn again
// whole, or shows the notice that asks for a larger one. Ctrl-C, Ctrl-Break and a closing window
// throw EndingEvent from the program's waits. When it is destroyed the console is handed back as
// the player left the game: the screen stays, the cursor stands where the game's cursor stood (or
// below the text, for a game cut short) and is shown, and the console's colours and modes are
// those it had before.
class ConsoleWindow final : public console::PlayerTerminal {
public:
    ConsoleWindow(HANDLE input, HANDLE output, const ControlEvents& events);
    ~ConsoleWindow() override;
    ConsoleWindow(const ConsoleWindow&) = delete;
    ConsoleWindow& operator=(const ConsoleWindow&) = delete;

    void present(const console::TextScreen& screen) override;
    std::optional<console::KeyEvent> takeKey() override;
    void waitForKey() override;
    void pause(std::chrono::nanoseconds duration) override;

private:
    using Clock = std::chrono::steady_clock;

    // Throws EndingEvent once a control event came; takes the keys and resizes that wait.
    void attend();
    // Sleeps until a key or a control event comes, or `deadline` passes, or the blinking text
    // turns; draws the blink's turn.
    void sleepUntil(std::optional<Clock::time_point> deadline);
    // Writes `changes` to the console.
    void draw(const wincon::PictureChanges& changes);
    // Draws the screen last presented again, in the window and the blink as they are now.
    void drawAgain();
    void writeStream(const console::TextScreen& screen);
    // False, with the system's error to tell, when the console takes none of it.
    bool writeRun(const wincon::CellRun& run);
    void placeCursor(const wincon::ConsoleCursor& cursor);
    void takeWindowPlace();
    terminal::WindowSize windowSize() const;
    bool blinkShown() const;
    Clock::time_point nextBlinkTurn() const;
    void handBack();

    HANDLE input_;
    HANDLE output_;
    const ControlEvents& events_;
    ConsoleModes modes_;
    wincon::ConsolePicture picture_;
    wincon::StreamedText stream_;
    bool positioned_ = false;                 // drawn from origin_ on
    COORD origin_{};                          // the window's top-left corner, in the buffer
    Clock::time_point start_ = Clock::now();  // the blink's time runs from here
    bool drawnBlinkShown_ = true;
    std::deque<console::KeyEvent> keys_;
    terminal::ClosingCursor closingCursor_ = terminal::ClosingCursor::whereTheScreenHasIt;
};

}  // namespace quirlane::windows
