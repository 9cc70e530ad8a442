#include "app/play_game.h"

#include <cstdint>

#include "console/keyboard_input.h"
#include "console/program_end.h"
#include "console/text_file_reader.h"
#include "console/text_screen.h"
#include "game/game_flow.h"

namespace quirlane::app {

namespace {

// The clock the game reads, which shows the player what the game has written before it waits:
// a new game's cleared screen while the draw waits for the next tick, as before a wait for a key.
class ShowingClock final : public console::Clock {
public:
    ShowingClock(console::Clock& clock, console::PlayerTerminal& terminal,
                 const console::TextScreen& screen)
        : clock_(clock), terminal_(terminal), screen_(screen) {}

    std::uint32_t ticksSinceMidnight() override { return clock_.ticksSinceMidnight(); }
    void waitForTickAfter(std::uint32_t tick) override {
        terminal_.present(screen_);
        clock_.waitForTickAfter(tick);
    }

private:
    console::Clock& clock_;
    console::PlayerTerminal& terminal_;
    const console::TextScreen& screen_;
};

}  // namespace

std::optional<console::EndingReport> playGame(console::PlayerTerminal& terminal,
                                              console::Clock& clock, console::FileSystem& files,
                                              console::FileSystem* installedData) {
    console::TextScreen screen;
    console::KeyboardInput keyboard(screen, terminal);
    console::TextFileReader reader(files, installedData);
    ShowingClock showingClock(clock, terminal, screen);
    try {
        game::GameFlow(screen, keyboard, reader, showingClock).run();
    } catch (const console::ProgramEnd& end) {
        // Quitting and the fatal report end here.
        reader.closeAll();
        terminal.present(screen);
        return end.report;
    }
    // The game's run never returns but by ending the program.
    return std::nullopt;
}

}  // namespace quirlane::app
