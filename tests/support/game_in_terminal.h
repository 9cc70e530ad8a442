#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/word_list_file.h"
#include "support/game_process.h"
#include "support/pseudo_terminal.h"
#include "support/temporary_directory.h"
#include "support/virtual_terminal.h"

namespace quirlane::testing {

// What a player has: a folder of their own to start the game in, where the test puts its
// list.qrl, and a terminal window of a chosen size that runs the built game (or another program
// of the build) and shows its screen, read back through libvterm. Test fixtures derive from it;
// a test that needs another game beside it holds one more.
class GameInTerminal {
public:
    static constexpr std::chrono::milliseconds defaultTimeout = std::chrono::seconds(5);

    // The folder the game starts in, empty until the test writes into it.
    const std::filesystem::path& folder() const { return folder_.path(); }
    std::filesystem::path listPath(std::string_view name = console::wordListFileName) const {
        return folder() / name;
    }
    void writeList(std::string_view bytes,
                   std::string_view name = console::wordListFileName) const {
        folder_.writeFile(name, bytes);
    }

    // Starts the built game in the folder, in a window of the options' size; what the test fed
    // the screen before stays on it, as a shell's prompt stays above the game it starts. A game
    // started before is ended first.
    void start(const StartOptions& options = {}) { start(builtGame(), options); }
    // The same with another program: an installed game, or a probe of the build.
    void start(const std::filesystem::path& program, const StartOptions& options = {});
    // Starts `program` with its standard output a pipe whose reader takes the first screen and
    // goes away, as `quirlane | head -c 100` does; the game's next write fails.
    void startWithAReaderThatGoes(const std::filesystem::path& program, StartOptions options = {});

    // Only once started.
    GameProcess& process();
    PseudoTerminal& terminal() { return process().terminal(); }
    VirtualTerminal& screen() { return screen_; }

    void type(std::string_view keys) { terminal().type(keys); }
    // Types `keys` while the screen takes in what the game writes meanwhile; see GameProcess.
    bool typeWhileReading(std::string_view keys, std::chrono::milliseconds timeout) {
        return process().typeWhileReading(keys, screen_, timeout);
    }

    // Reads the game's output into the screen until `shown` holds.
    ::testing::AssertionResult waitUntil(const std::function<bool()>& shown,
                                         std::chrono::milliseconds timeout = defaultTimeout);
    // The same, until `text` stands on `row` from `column` on.
    ::testing::AssertionResult waitForText(int row, int column, std::u32string_view text,
                                           std::chrono::milliseconds timeout = defaultTimeout);
    // Reads the game's output into the screen until nothing more comes for `quiet`, and returns
    // it.
    std::string readUntilQuiet(std::chrono::milliseconds quiet = std::chrono::milliseconds(100));

    // The wait status once the game has ended; nothing while it still runs after `timeout`.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout = defaultTimeout) {
        return process().waitForExit(timeout);
    }
    // Whether the game ends within `timeout` with exit status `code`.
    ::testing::AssertionResult endsWithStatus(int code,
                                              std::chrono::milliseconds timeout = defaultTimeout);
    // Whether it dies of signal `number` within `timeout`.
    ::testing::AssertionResult endsBySignal(int number,
                                            std::chrono::milliseconds timeout = defaultTimeout);

    // Whether the terminal has every one of its settings back as they were before the game
    // started; a failure names each field that differs.
    ::testing::AssertionResult settingsHandedBack();

private:
    // Whether the game ends within `timeout` with a wait status that `wanted` accepts.
    ::testing::AssertionResult endsAs(const std::function<bool(int)>& wanted,
                                      std::chrono::milliseconds timeout);

    TemporaryDirectory folder_;
    VirtualTerminal screen_;
    std::optional<GameProcess> process_;
};

}  // namespace quirlane::testing
