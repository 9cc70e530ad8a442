#pragma once

#include <string_view>

#include "console/display.h"
#include "platform/raw_mode.h"
#include "platform/screen_renderer.h"
#include "platform/terminal_keys.h"

namespace quirlane::platform {

// The terminal the game is played in: keys come from `input`, which is put in raw mode, and the
// text screen is drawn on `output`. When it is destroyed the terminal is handed back as the
// player left the game: the screen stays, the cursor stands where the game's cursor stood and is
// shown, the colours are reset and the terminal's settings are those it had before.
class Terminal final : public console::Display {
public:
    Terminal(int input, int output, ColourMode mode);
    ~Terminal() override;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // The terminal of standard input and output, in the colours it announces.
    static Terminal forStandardStreams();

    // Sends what changed since the last present in one write.
    void present(const console::TextScreen& screen) override;

    // The keys typed on the terminal.
    console::KeySource& keys() { return keys_; }

private:
    void send(std::string_view bytes);

    int output_;
    RawMode rawMode_;
    ScreenRenderer renderer_;
    TerminalKeys keys_;
};

}  // namespace quirlane::platform
