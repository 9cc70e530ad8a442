#pragma once

#include <chrono>
#include <string_view>

#include "console/player_terminal.h"
#include "posix/ending_signal.h"
#include "posix/raw_mode.h"
#include "posix/signal_bridge.h"
#include "posix/terminal_keys.h"
#include "terminal/screen_renderer.h"

namespace quirlane::posix {

// The terminal the game is played in: keys come from `input`, which is put in raw mode, and the
// text screen is drawn on `output`. When it is destroyed the terminal is handed back as the
// player left the game: the screen stays, the cursor stands where the game's cursor stood and is
// shown, the colours are reset and the terminal's settings are those it had before.
//
// It also attends to the signals the program receives, as the screen is presented, while the
// program waits for a key and while it sleeps: a resized window is drawn again whole from the
// screen last presented; a stop hands the terminal back, its cursor at the start of the line
// below the game's text, until the program goes on, then takes it again and draws it whole; a
// signal that ends the program throws EndingSignal, and the terminal is then handed back with
// its cursor there too. A terminal that takes no output holds neither up for more than about a
// second (handBackBefore). A signal that asks the program to end comes before anything else: a
// program stopped and then ended goes without touching the terminal again. In the background the
// terminal is another's: the program neither sets its modes nor draws on it, and waits, stopped,
// for the foreground before it takes the terminal, at the start as after a stop. The terminal's
// interrupt key (Ctrl-C) raises SIGINT, unless SIGINT stays ignored. A terminal that has hung up
// ends the program as the end of its keys does (console::ProgramEnd); nothing more is sent to it.
class Terminal final : public console::PlayerTerminal {
public:
    Terminal(int input, int output, terminal::ColourMode mode);
    ~Terminal() override;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // The terminal of standard input and output, in the colours it announces.
    static Terminal forStandardStreams();

    // Sends what changed since the last present in one write.
    void present(const console::TextScreen& screen) override;

    std::optional<console::KeyEvent> takeKey() override;
    void waitForKey() override;

    // Sleeps for `duration`, attending to signals as they come. Input that ends meanwhile with no
    // key left to take ends the program as the end of the keys does (console::ProgramEnd).
    void pause(std::chrono::nanoseconds duration) override;

private:
    void attendToSignals();
    void attendToRequests();
    // Hands the terminal back for a stop, as for an ending signal (handBackBefore), and stops
    // until the program goes on.
    void stopUntilContinued();
    // Waits for the foreground (an ending signal ends the program there), then takes the
    // terminal's modes again.
    void takeBack();
    // Returns once the program is in its terminal's foreground, or ends it by the signal that
    // asks it to end first.
    void waitForTheForeground();
    [[noreturn]] void endWithTheTerminalGone();
    [[noreturn]] void endBySignal(int number);
    // Writes `bytes` as the terminal takes them. False when a stop cut the write short: the
    // rest is dropped, and the window is drawn whole once the program goes on.
    [[nodiscard]] bool send(std::string_view bytes);
    // Hands the terminal back after a signal that ends the program, or for a stop: sends the
    // closing as the terminal takes it, until `deadline`, then drops what the terminal has not
    // taken and sends the closing alone.
    void handBackBefore(std::chrono::steady_clock::time_point deadline);

    // How long a terminal that takes no output is waited for as the program ends or stops:
    // about as long as a player waits before they think the program hangs.
    static constexpr std::chrono::seconds handBackWait{1};

    int output_;
    bool gone_ = false;
    bool endingSignal_ = false;  // the program is ending as a signal asked
    bool writeCut_ = false;      // a signal cut a write short
    bool handedBack_ = false;    // for a stop: the terminal is left to whoever has it
    SignalBridge signals_;  // first in, last out: handlers live as long as the terminal is held
    RawMode rawMode_;
    terminal::ScreenRenderer renderer_;
    TerminalKeys keys_;
};

}  // namespace quirlane::posix
